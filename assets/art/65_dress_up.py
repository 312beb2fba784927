# Pictures of the dress-up scene ("res/dress.csb"): its background, the category tabs, the grid's frame and
# its button; the princess's skeleton page ("animation/dress/skeleton.png": her body, her five faces by mode
# id, her brows and the eye shape the eye slots are cut to); and every item of the thirteen categories: the
# picture that goes on her slot (drawn at the slot's size, so it sits on her body as the skeleton places it)
# and its grid icon. Roots: "content/dress" for most categories, "content/makeup" for eye, headwear, necklace
# and earings (the dress-up takes those from the make-up's folder; the make-up's own eye 1 is drawn by
# 62_activity_frame.py). The free store's prize icons of these categories are drawn here too.
#
# Body coordinates are the skeleton's (origin between her feet, y up, her middle at x = 25); the sizes and
# centres below are those of animation/dress/skeleton.json, and docs/game/dress-up.md lists them.
from PIL import Image, ImageDraw

from artkit import box, colour, declared, draw_label, picture, star_points

DRESS = "content/dress/"
MAKEUP = "content/makeup/"

# Category -> (root, item count, the slot quads (name suffix, width, height, centre x, centre y)).
CATEGORIES = {
    "hair_style": (DRESS, 16, [("_1", 130, 80, 25, 750), ("_2", 150, 230, 25, 655)]),
    "top": (DRESS, 16, [("", 110, 150, 25, 550)]),
    "coat": (DRESS, 12, [("", 150, 230, 25, 520)]),
    "bottoms": (DRESS, 16, [("", 120, 400, 25, 280)]),
    "dress": (DRESS, 20, [("", 150, 400, 25, 425)]),
    "socks": (DRESS, 10, [("", 110, 130, 25, 95)]),
    "handbag": (DRESS, 12, [("", 80, 90, 200, 390)]),
    "necklace": (MAKEUP, 16, [("", 70, 50, 25, 600)]),
    "shoes": (DRESS, 16, [("", 56, 36, 25, 22)]),
    "headwear": (MAKEUP, 16, [("", 90, 60, 25, 800)]),
    "bracelet": (DRESS, 12, [("", 36, 20, -100, 410)]),
    "earings": (MAKEUP, 16, [("_1", 20, 36, -25, 660), ("_2", 20, 36, 75, 660)]),
    "eye": (MAKEUP, 12, [("", 44, 44, 25, 700)]),
}
LABELS = {
    "hair_style": "发型", "top": "上衣", "coat": "外套", "bottoms": "下装", "dress": "连衣裙", "socks": "袜子",
    "handbag": "手袋", "necklace": "项链", "shoes": "鞋子", "headwear": "头饰", "bracelet": "手镯",
    "earings": "耳环", "eye": "眼睛",
}
# The colours items take in turn; each category starts elsewhere in the list.
COLOURS = ["rose", "sky", "gold", "lilac", "light_green", "orange", "pink", "blue", "purple", "red", "yellow",
           "green", "light_blue", "brown", "light_pink", "grass", "dark_grey", "light_red", "cream", "stone"]
HAIR_COLOURS = ["brown", "dark_brown", "gold", "orange", "ink", "purple", "pink", "red", "light_blue", "stone"]


EYE_COLOURS = ["blue", "green", "brown", "purple", "sky", "grass", "gold", "rose", "dark_grey", "lilac",
               "orange", "light_blue"]


def item_colour(category, n):
    if category == "eye":  # eye 1 is the make-up's blue
        return colour(EYE_COLOURS[(n - 1) % len(EYE_COLOURS)])
    start = sorted(CATEGORIES).index(category) * 3
    return colour(COLOURS[(start + n - 1) % len(COLOURS)])


def darker(c, f=0.7):
    return (int(c[0] * f), int(c[1] * f), int(c[2] * f), c[3])


def lighter(c, f=0.5):
    return (int(c[0] + (255 - c[0]) * f), int(c[1] + (255 - c[1]) * f), int(c[2] + (255 - c[2]) * f), c[3])


class Canvas:
    """A picture of a slot quad drawn in body coordinates: `p(x, y)` is the pixel of a body point."""

    def __init__(self, w, h, cx, cy):
        self.image = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.image)
        self.x0 = cx - w / 2.0
        self.y1 = cy + h / 2.0

    def p(self, x, y):
        return (x - self.x0, self.y1 - y)

    def poly(self, points, fill, outline=None, width=2):
        self.draw.polygon([self.p(x, y) for x, y in points], fill=fill, outline=outline, width=width)

    def ellipse(self, x0, y0, x1, y1, fill, outline=None, width=2):
        a, b = self.p(x0, y1), self.p(x1, y0)
        self.draw.ellipse((a[0], a[1], b[0], b[1]), fill=fill, outline=outline, width=width)

    def rect(self, x0, y0, x1, y1, fill, outline=None, width=2, radius=0):
        a, b = self.p(x0, y1), self.p(x1, y0)
        self.draw.rounded_rectangle((a[0], a[1], b[0], b[1]), radius=radius, fill=fill, outline=outline,
                                    width=width)

    def label(self, text, x0, y0, x1, y1, fill="white", size=None):
        a, b = self.p(x0, y1), self.p(x1, y0)
        draw_label(self.image, self.draw, text, (a[0], a[1], b[0], b[1]), fill, size)


def quad_canvas(quad):
    _, w, h, cx, cy = quad
    return Canvas(w, h, cx, cy)


# --- the items, one drawing per category: (canvas, n, colour) on the category's quad ----------------------


def pattern(c, n, x0, y0, x1, y1, fill):
    """Stripes, dots or a star on a garment, by the item's number."""
    kind = n % 3
    light = lighter(fill, 0.55)
    if kind == 1:
        for y in range(int(y0) + 10, int(y1) - 4, 18):
            c.rect(x0 + 6, y, x1 - 6, y + 5, light, width=0)
    elif kind == 2:
        for y in range(int(y0) + 12, int(y1) - 6, 22):
            for x in range(int(x0) + 10, int(x1) - 6, 20):
                c.ellipse(x, y, x + 7, y + 7, light, width=0)


def draw_hair_front(c, n, fill):
    hair = colour(HAIR_COLOURS[(n - 1) % len(HAIR_COLOURS)])
    line = darker(hair)
    c.ellipse(-35, 712, 85, 800, hair, line, 3)
    # The fringe: three locks over the forehead, shorter or longer by the style.
    depth = (712, 724, 700, 716)[n % 4]
    for x0, x1 in ((-32, 8), (2, 48), (42, 82)):
        c.poly([(x0, 760), (x1, 760), ((x0 + x1) / 2 + (n % 2) * 6, depth)], hair, line, 2)
    if n % 5 == 0:  # a braid across the head
        c.rect(-30, 752, 80, 762, lighter(hair, 0.3), line, 1, radius=5)


def draw_hair_back(c, n, fill):
    hair = colour(HAIR_COLOURS[(n - 1) % len(HAIR_COLOURS)])
    line = darker(hair)
    style = n % 4
    if style == 1:  # long and straight, down past the shoulders
        c.rect(-48, 545, 98, 768, hair, line, 3, radius=40)
    elif style == 2:  # a bob to the chin
        c.ellipse(-45, 640, 95, 770, hair, line, 3)
    elif style == 3:  # a ponytail to the right
        c.ellipse(-38, 660, 88, 770, hair, line, 3)
        c.poly([(70, 740), (98, 720), (92, 560), (62, 600)], hair, line, 3)
    else:  # curls: a cloud of rings
        for x, y in ((-30, 700), (0, 740), (50, 740), (80, 700), (-35, 620), (85, 620), (-20, 570), (70, 570)):
            c.ellipse(x - 24, y - 30, x + 24, y + 30, hair, line, 2)
    c.label(str(n), -46, 548, -14, 580, "white", 18)


def draw_top(c, n, fill):
    line = darker(fill)
    c.poly([(-22, 602), (-34, 570), (-20, 560), (-14, 520), (-12, 478), (62, 478), (64, 520), (70, 560),
            (84, 570), (72, 602), (44, 606), (25, 590), (6, 606)], fill, line, 3)
    pattern(c, n, -10, 480, 60, 590, fill)
    c.label(str(n), 0, 490, 50, 530, "white", 20)


def draw_coat(c, n, fill):
    line = darker(fill)
    for side in (-1, 1):
        x_in = 25 + side * 8
        x_out = 25 + side * 64
        c.poly([(x_in, 600), (25 + side * 42, 630), (25 + side * 52, 604), (x_out, 560), (x_out + side * 8, 410),
                (x_in, 410)], fill, line, 3)
        c.poly([(x_in, 600), (25 + side * 40, 628), (25 + side * 26, 560)], lighter(fill, 0.4), line, 2)
    for y in (560, 520, 480):
        c.ellipse(12, y - 4, 20, y + 4, colour("gold"), width=0)
    c.label(str(n), 38, 440, 80, 480, "white", 20)


def draw_bottoms(c, n, fill):
    line = darker(fill)
    if n % 2 == 1:  # a skirt to the knee
        c.poly([(-12, 480), (62, 480), (84, 300), (-34, 300)], fill, line, 3)
        pattern(c, n, -28, 304, 78, 470, fill)
        c.label(str(n), 5, 320, 45, 360, "white", 22)
    else:  # trousers to the ankle
        c.poly([(-14, 480), (64, 480), (62, 92), (30, 92), (25, 400), (20, 92), (-12, 92)], fill, line, 3)
        c.rect(-14, 462, 64, 480, darker(fill, 0.85), line, 2)
        c.label(str(n), -8, 330, 20, 370, "white", 18)


def draw_dress(c, n, fill):
    line = darker(fill)
    # Straps, the bodice, the waist and a skirt that flares out below the knee.
    c.rect(-14, 590, -4, 624, fill, line, 2)
    c.rect(54, 590, 64, 624, fill, line, 2)
    flare = 42 + (n % 3) * 4
    c.poly([(-16, 600), (66, 600), (62, 484), (25 + flare + 30, 232), (25 - flare - 30, 232), (-12, 484)],
           fill, line, 3)
    c.rect(-14, 478, 64, 492, darker(fill, 0.8), line, 2)
    pattern(c, n, -40, 240, 90, 470, fill)
    if n % 4 == 0:
        c.draw.polygon(star_points(*c.p(25, 545), 14, 6), fill=colour("gold"))
    c.label(str(n), 5, 300, 45, 340, "white", 24)


def draw_socks(c, n, fill):
    line = darker(fill)
    height = (150, 110, 80)[n % 3]
    for x0 in (-10, 30):
        c.rect(x0, 36, x0 + 30, height, fill, line, 2, radius=6)
        c.rect(x0, height - 12, x0 + 30, height, lighter(fill, 0.5), line, 1)
    c.label(str(n), -10, 40, 60, 70, "ink", 16)


def draw_shoe(image, draw, n, fill):
    w, h = image.size
    line = darker(fill)
    heel = n % 2 == 0
    draw.rounded_rectangle((2, h * 0.35, w - 3, h - 4), radius=10, fill=fill, outline=line, width=2)
    draw.rectangle((4, h - 8, w - 5, h - 3), fill=darker(fill, 0.5))
    if heel:
        draw.rectangle((w - 14, h - 12, w - 8, h - 1), fill=darker(fill, 0.5))
    draw.ellipse((w * 0.35, h * 0.3, w * 0.6, h * 0.55), fill=lighter(fill, 0.6))


def draw_handbag(c, n, fill):
    line = darker(fill)
    c.draw.arc((*c.p(176, 448), *c.p(224, 404)), 180, 360, fill=line, width=5)
    c.rect(162, 348, 238, 420, fill, line, 3, radius=10)
    c.rect(166, 400, 234, 416, lighter(fill, 0.4), line, 1, radius=6)
    c.label(str(n), 170, 352, 230, 396, "white", 24)


def draw_necklace(c, n, fill):
    chain = colour("gold") if n % 2 else colour("stone")
    c.draw.arc((*c.p(-6, 626), *c.p(56, 584)), 0, 180, fill=chain, width=3)
    gem = fill
    if n % 3 == 0:
        c.draw.polygon(star_points(*c.p(25, 588), 12, 5), fill=gem, outline=darker(gem))
    else:
        c.ellipse(15, 576, 35, 596, gem, darker(gem), 2)


def draw_bracelet(c, n, fill):
    c.ellipse(-117, 401, -83, 419, fill, darker(fill), 3)
    c.ellipse(-108, 406, -92, 414, (0, 0, 0, 0), width=0)


def draw_headwear(c, n, fill):
    line = darker(fill)
    kind = n % 3
    if kind == 1:  # a crown
        c.poly([(-15, 772), (65, 772), (70, 815), (52, 795), (40, 826), (25, 798), (10, 826), (-2, 795),
                (-20, 815)], colour("gold"), darker(colour("gold")), 2)
        c.ellipse(18, 780, 32, 794, fill, line, 1)
    elif kind == 2:  # a bow
        c.poly([(25, 800), (-12, 822), (-12, 778)], fill, line, 2)
        c.poly([(25, 800), (62, 822), (62, 778)], fill, line, 2)
        c.ellipse(17, 792, 33, 808, darker(fill, 0.85), line, 2)
    else:  # a little hat
        c.ellipse(-18, 772, 68, 790, fill, line, 2)
        c.rect(0, 782, 50, 826, fill, line, 2, radius=6)
        c.rect(0, 786, 50, 794, lighter(fill, 0.5), line, 1)


def draw_earing(image, draw, n, fill):
    w, h = image.size
    draw.arc((w * 0.3, 0, w * 0.7, h * 0.3), 180, 360, fill=colour("gold"), width=2)
    draw.line((w / 2, h * 0.15, w / 2, h * 0.45), fill=colour("gold"), width=2)
    if n % 2:
        draw.ellipse((2, h * 0.45, w - 3, h - 2), fill=fill, outline=darker(fill))
    else:
        draw.polygon([(w / 2, h * 0.42), (w - 2, h * 0.7), (w / 2, h - 1), (1, h * 0.7)], fill=fill,
                     outline=darker(fill))


def draw_eye(image, draw, n, fill):
    w, h = image.size
    draw.ellipse((0, 0, w - 1, h - 1), fill=fill, outline=colour("ink"), width=3)
    draw.ellipse((w * 0.3, h * 0.3, w * 0.7, h * 0.7), fill=colour("ink"))
    draw.ellipse((w * 0.2, h * 0.15, w * 0.4, h * 0.35), fill=colour("white"))


def plain(draw_fn):
    """A drawing on the bare picture (image, draw) rather than in body coordinates."""

    def on(c, n, fill):
        draw_fn(c.image, c.draw, n, fill)

    return on


DRAWINGS = {
    "hair_style_1": draw_hair_front, "hair_style_2": draw_hair_back, "top": draw_top, "coat": draw_coat,
    "bottoms": draw_bottoms, "dress": draw_dress, "socks": draw_socks, "handbag": draw_handbag,
    "necklace": draw_necklace, "shoes": plain(draw_shoe), "headwear": draw_headwear,
    "bracelet": draw_bracelet, "earings_1": plain(draw_earing), "earings_2": plain(draw_earing),
    "eye": plain(draw_eye),
}


def item_part(category, quad, n):
    c = quad_canvas(quad)
    DRAWINGS.get(category + quad[0], DRAWINGS.get(category))(c, n, item_colour(category, n))
    return c.image


def declare_part(path, category, quad, n):
    picture(path, quad[1], quad[2], lambda image, draw: image.alpha_composite(item_part(category, quad, n)))


# --- the grid icons: the item on a card, its number in the corner -----------------------------------------

ICON = 110


def icon_art(category, n):
    """The item as the icon shows it: all its parts where they sit on her, with her head under hair."""
    root, _, quads = CATEGORIES[category]
    if category in ("shoes", "earings"):  # a pair side by side
        part = item_part(category, quads[0], n)
        pair = Image.new("RGBA", (part.width * 2 + 8, part.height), (0, 0, 0, 0))
        pair.alpha_composite(part, (0, 0))
        pair.alpha_composite(part.transpose(Image.FLIP_LEFT_RIGHT), (part.width + 8, 0))
        return pair
    x0 = min(q[3] - q[1] / 2.0 for q in quads)
    x1 = max(q[3] + q[1] / 2.0 for q in quads)
    y0 = min(q[4] - q[2] / 2.0 for q in quads)
    y1 = max(q[4] + q[2] / 2.0 for q in quads)
    art = Image.new("RGBA", (int(x1 - x0), int(y1 - y0)), (0, 0, 0, 0))

    def put(image, cx, cy):
        art.alpha_composite(image, (int(cx - image.width / 2.0 - x0), int(y1 - cy - image.height / 2.0)))

    ordered = sorted(quads, key=lambda q: q[0], reverse=True)  # a back part (_2) under the front one (_1)
    for i, quad in enumerate(ordered):
        put(item_part(category, quad, n), quad[3], quad[4])
        if category == "hair_style" and i == 0:
            face = Canvas(100, 130, 25, 700)
            face.ellipse(-25, 635, 75, 765, colour("skin"), colour("brown"), 2)
            put(face.image, 25, 700)
    return art


def draw_icon(category, n):
    def draw(image, draw_):
        draw_.rounded_rectangle((0, 0, ICON - 1, ICON - 1), radius=18, fill=colour("rose"))
        draw_.rounded_rectangle((4, 4, ICON - 5, ICON - 5), radius=14, fill=colour("cream"))
        art = icon_art(category, n)
        art = art.crop(art.getbbox() or (0, 0, art.width, art.height))
        scale = min(88.0 / art.width, 80.0 / art.height)
        size = (max(1, int(art.width * scale)), max(1, int(art.height * scale)))
        art = art.resize(size, Image.LANCZOS)
        image.alpha_composite(art, ((ICON - size[0]) // 2, 8 + (80 - size[1]) // 2))
        draw_.ellipse((ICON - 38, ICON - 36, ICON - 8, ICON - 6), fill=colour("purple"))
        draw_label(image, draw_, str(n), (ICON - 38, ICON - 36, ICON - 8, ICON - 6), "white", 18)

    return draw


# The categories under content/makeup are the make-up's too: a picture its recipes draw already serves both.
for category, (root, count, quads) in sorted(CATEGORIES.items()):
    for n in range(1, count + 1):
        icon = "%s%s/icon/%d.png" % (root, category, n)
        if not declared(icon):
            picture(icon, ICON, ICON, draw_icon(category, n))
        if category == "eye" and n == 1:
            continue  # drawn by the activity frame, shared with the make-up and the spa
        for quad in quads:
            part = "%s%s/%d%s.png" % (root, category, n, quad[0])
            if not declared(part):
                declare_part(part, category, quad, n)

# --- the princess's skeleton page -------------------------------------------------------------------------
# Regions (x, y, w, h from the top left of the 1024 by 1024 page): body (0, 0, 340, 640); face_1 .. face_5
# (350 + 110 (k - 1), 0, 100, 130); brow (350, 140, 70, 12); eye (430, 140, 44, 44); blank (490, 140, 4, 4).
FACE_COLOURS = [("skin", "rose"), ((245, 205, 175), "red"), ((235, 190, 160), "light_red"),
                ((250, 225, 205), "pink"), ((225, 180, 150), "rose")]


def draw_body(page):
    c = Canvas(340, 640, 45, 320)  # body x -125 .. 215, y 0 .. 640
    skin = colour("skin")
    line = colour("brown")
    # Arms: the left one down to the bracelet's wrist, the right one out to the bag's handle.
    c.poly([(-22, 600), (-6, 588), (-92, 404), (-110, 414)], skin, line, 2)
    c.ellipse(-118, 386, -94, 412, skin, line, 2)
    c.poly([(60, 588), (76, 600), (182, 440), (166, 428)], skin, line, 2)
    c.ellipse(164, 414, 190, 440, skin, line, 2)
    # Legs and feet.
    for x0 in (-8, 32):
        c.rect(x0, 30, x0 + 26, 430, skin, line, 2, radius=10)
    c.ellipse(-28, 8, 20, 36, skin, line, 2)
    c.ellipse(32, 8, 80, 36, skin, line, 2)
    # The neck, the torso and a light slip, so that she is dressed with every garment taken off.
    c.rect(12, 590, 38, 640, skin, line, 2)
    c.poly([(-22, 602), (72, 602), (62, 480), (70, 420), (-20, 420), (-12, 480)], skin, line, 2)
    c.poly([(-14, 590), (64, 590), (60, 480), (66, 430), (-16, 430), (-10, 480)], colour("white"),
           colour("light_pink"), 3)
    page.alpha_composite(c.image, (0, 0))


def draw_face(page, k):
    c = Canvas(100, 130, 25, 700)
    tone, lips = FACE_COLOURS[k - 1]
    c.ellipse(-25, 636, 75, 764, colour(tone), colour("brown"), 2)
    c.ellipse(-14, 672, 4, 684, lighter(colour("pink"), 0.3), width=0)  # cheeks
    c.ellipse(46, 672, 64, 684, lighter(colour("pink"), 0.3), width=0)
    c.draw.line((*c.p(25, 694), *c.p(22, 682)), fill=colour("brown"), width=2)  # nose
    c.draw.arc((*c.p(12, 672), *c.p(38, 656)), 20, 160, fill=colour(lips), width=4)  # smile
    page.alpha_composite(c.image, (350 + 110 * (k - 1), 0))


def draw_page(image, draw):
    draw_body(image)
    for k in range(1, 6):
        draw_face(image, k)
    brow = Image.new("RGBA", (70, 12), (0, 0, 0, 0))
    d = ImageDraw.Draw(brow)
    d.arc((2, 2, 30, 22), 200, 340, fill=colour("brown"), width=3)
    d.arc((40, 2, 68, 22), 200, 340, fill=colour("brown"), width=3)
    image.alpha_composite(brow, (350, 140))
    eye = Image.new("RGBA", (44, 44), (0, 0, 0, 0))
    draw_eye(eye, ImageDraw.Draw(eye), 1, colour("dark_grey"))
    image.alpha_composite(eye, (430, 140))


picture("animation/dress/skeleton.png", 1024, 1024, draw_page)

# --- the scene's layout: background, category tabs, the grid's frame and its button -----------------------


def draw_background(image, draw):
    w, h = image.size
    for x in range(0, w, 80):  # striped wallpaper
        draw.rectangle((x, 0, x + 39, 700), fill=colour("light_pink"))
        draw.rectangle((x + 40, 0, x + 79, 700), fill=colour("cream"))
    draw.rectangle((0, 700, w - 1, h - 1), fill=(200, 160, 130, 255))  # the floor
    for y in range(720, h, 40):
        draw.line((0, y, w - 1, y), fill=(180, 140, 110, 255), width=2)
    # A wardrobe with its doors open and clothes hanging inside, a tall mirror, a rug.
    draw.rectangle((20, 140, 300, 700), fill=colour("brown"))
    draw.rectangle((36, 156, 284, 690), fill=(235, 215, 200, 255))
    draw.line((40, 200, 280, 200), fill=colour("dark_grey"), width=5)
    for i, fill in enumerate(("rose", "sky", "gold", "lilac", "light_green")):
        x = 54 + i * 46
        draw.line((x + 18, 200, x + 18, 214), fill=colour("dark_grey"), width=2)
        draw.polygon([(x, 214), (x + 36, 214), (x + 42, 360), (x - 6, 360)], fill=colour(fill))
    draw.rectangle((330, 160, 430, 640), fill=colour("gold"))
    draw.rectangle((342, 172, 418, 628), fill=colour("light_blue"))
    draw.line((356, 200, 396, 300), fill=colour("white"), width=6)
    draw.ellipse((60, 780, 580, 930), fill=colour("lilac"))
    draw.ellipse((90, 800, 550, 910), fill=colour("light_pink"))
    draw_label(image, draw, "更衣室", (440, 60, 630, 120), "rose", 40)


picture("bg/dress_bg.jpg", 640, 960, draw_background)

TAB = 72
for category in CATEGORIES:
    def draw_tab(image, draw, category=category):
        draw.rounded_rectangle((0, 0, TAB - 1, TAB - 1), radius=16, fill=colour("white"))
        draw.rounded_rectangle((3, 3, TAB - 4, TAB - 4), radius=13, fill=colour("light_pink"))
        art = icon_art(category, 1)
        art = art.crop(art.getbbox() or (0, 0, art.width, art.height))
        scale = min(52.0 / art.width, 40.0 / art.height)
        size = (max(1, int(art.width * scale)), max(1, int(art.height * scale)))
        image.alpha_composite(art.resize(size, Image.LANCZOS), ((TAB - size[0]) // 2, 4 + (40 - size[1]) // 2))
        draw_label(image, draw, LABELS[category], (4, 46, TAB - 4, TAB - 4), "rose", 16)

    picture("res/ui/dress/type_%s.png" % category, TAB, TAB, draw_tab)


def draw_tab_cross(image, draw):
    draw.rounded_rectangle((0, 0, TAB - 1, TAB - 1), radius=16, outline=colour("gold"), width=6)
    draw.polygon(star_points(TAB - 12, 12, 10, 4), fill=colour("gold"))


picture("res/ui/dress/type_cross.png", TAB, TAB, draw_tab_cross)
box("res/ui/dress/type_bar_bg.png", 84, 700, (255, 255, 255, 170), border="pink", border_width=4, radius=20)
box("res/ui/dress/table_bg.png", 180, 640, (255, 255, 255, 215), border="rose", border_width=6, radius=26)


def draw_table_back(image, draw):
    w, h = image.size
    draw.ellipse((0, 0, w - 1, h - 1), fill=colour("rose"))
    draw.ellipse((4, 4, w - 5, h - 5), fill=colour("pink"))
    draw.polygon([(w * 0.36, h * 0.25), (w * 0.68, h * 0.5), (w * 0.36, h * 0.75)], fill=colour("white"))


picture("res/ui/dress/btn_table_back.png", 56, 56, draw_table_back)
