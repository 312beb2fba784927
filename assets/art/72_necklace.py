# The necklace designer's pictures: the workshop background "bg/necklace_bg.png", the grid's table
# "ui/necklace/table.png" and its selection mark "ui/public/icon_select2.png", the display bust
# "content/necklace/bg_1.png" (and "bg_2.png" of the pre-load), the chains, the side charms (pendant_3,
# pendant_2) and the big pendants (pendant_1, three pictures each: rim, paintable inside, bail), the colour
# swatches, the glitter brushes (items 1 to 12) and glitter pictures (13 to 16), the stickers, every
# category's grid icons, the bar's back, done, map and next buttons under res/assets_ld, the painter's
# invisible picture "tool_clear.png" and the paint particle's picture.
#
# Geometry the armature "animation/necklace/necklace.ExportJson" relies on (armature space, origin at the
# bust's bottom middle): the bust is 600 x 720 at (0, 360); a chain is 460 x 320 at (0, 570), a half
# ellipse hanging from (+-230, 730) down to (0, 410); the pendant_3 charms (70 x 90) hang at (+-195, 520),
# the pendant_2 charms (80 x 100) at (+-140, 445); the pendant_1 pictures are 500 x 760, shown at scale 0.3
# at (0, 300), their bail at the top middle.
import math
import random

from PIL import Image, ImageDraw

from artkit import box, colour, disc, draw_label, glow, picture

SUPER = 4
ROOT = "content/necklace/"
ICON = 120

METALS = [(255, 200, 40), (205, 210, 220), (235, 160, 120), (255, 215, 90), (190, 190, 200), (240, 180, 60),
          (220, 220, 235), (250, 190, 140), (255, 205, 70), (200, 205, 215)]
GEMS = [(215, 80, 130), (70, 120, 210), (60, 170, 80), (140, 90, 150), (200, 70, 70), (120, 220, 230),
        (240, 150, 40), (250, 120, 190), (90, 90, 200), (40, 160, 150)]


def smooth_mask(size, draw_shape):
    """An antialiased L mask of `size`, drawn 4 times larger by draw_shape(ImageDraw, scale)."""
    w, h = size
    big = Image.new("L", (w * SUPER, h * SUPER), 0)
    draw_shape(ImageDraw.Draw(big), SUPER)
    return big.resize((w, h), Image.LANCZOS)


def lay(image, rgba, mask):
    rgba = colour(rgba)
    layer = Image.new("RGBA", image.size, rgba[:3] + (0,))
    layer.putalpha(mask.point(lambda v: v * rgba[3] // 255))
    image.alpha_composite(layer)


def icon_of(draw_item, item_w, item_h, backdrop="cream"):
    """A grid icon: the item drawn at its own size, fitted into a rounded cream tile."""
    def draw(image, d):
        d.rounded_rectangle((2, 2, ICON - 3, ICON - 3), radius=20, fill=colour(backdrop),
                            outline=colour("lilac"), width=4)
        item = Image.new("RGBA", (item_w, item_h), (0, 0, 0, 0))
        draw_item(item, ImageDraw.Draw(item))
        item.thumbnail((ICON - 24, ICON - 24), Image.LANCZOS)
        image.alpha_composite(item, ((ICON - item.width) // 2, (ICON - item.height) // 2))
    return draw


def item(category, n, w, h, draw_item):
    picture(ROOT + "%s/%d.png" % (category, n), w, h, draw_item)
    picture(ROOT + "%s/icon/%d.png" % (category, n), ICON, ICON, icon_of(draw_item, w, h))


# --- the workshop, the table, the bust ----------------------------------------------------------------


def draw_workshop(image, d):
    w, h = image.size
    for row in range(h):
        t = row / (h - 1)
        d.line((0, row, w, row), fill=(int(235 - 40 * t), int(215 - 50 * t), int(245 - 25 * t), 255))
    for y in (180, 330):
        d.rectangle((30, y, 160, y + 12), fill=colour("brown"))
        d.rectangle((480, y, 610, y + 12), fill=colour("brown"))
        for i in range(3):
            d.ellipse((40 + i * 40, y - 26, 66 + i * 40, y), fill=colour(GEMS[i + (y // 180)] + (255,)))
            d.ellipse((490 + i * 40, y - 26, 516 + i * 40, y), fill=colour(GEMS[i + 4] + (255,)))
    d.rectangle((0, h - 200, w, h), fill=(170, 120, 170, 255))
    draw_label(image, d, "项链工坊", (0, 40, w, 100), "purple", 36)


picture("bg/necklace_bg.png", 640, 960, draw_workshop)


def draw_table(image, d):
    w, h = image.size
    d.rounded_rectangle((0, 0, w - 1, h + 30), radius=30, fill=colour("cream"), outline=colour("purple"),
                        width=6)
    d.rectangle((6, 14, w - 7, 20), fill=colour("lilac"))


picture("ui/necklace/table.png", 640, 170, draw_table)


def draw_mark(image, d):
    w, h = image.size
    d.rounded_rectangle((0, 0, w - 1, h - 1), radius=22, fill=colour("rose"))
    d.rounded_rectangle((6, 6, w - 7, h - 7), radius=16, fill=(250, 205, 225, 120))


picture("ui/public/icon_select2.png", 96, 96, draw_mark)


def draw_bust(image, _d):
    """A velvet display bust: a slender neck on sloping shoulders, cut flat at the top and the bottom."""
    w, h = image.size

    def shape(d, s):
        d.ellipse((0, 470 * s, w * s, 980 * s), fill=255)                      # the shoulders
        d.polygon([(215 * s, 80 * s), (385 * s, 80 * s), (410 * s, 560 * s), (190 * s, 560 * s)], fill=255)
        d.ellipse((215 * s, 45 * s, 385 * s, 115 * s), fill=255)                # the neck's cut top
        d.rectangle((0, 720 * s, w * s, 980 * s), fill=0)                       # the flat base

    velvet = smooth_mask((w, h), shape)
    lay(image, (235, 222, 236, 255), velvet)
    shade = smooth_mask((w, h), lambda d, s: (d.ellipse((30 * s, 500 * s, 570 * s, 1000 * s), fill=60),
                                              d.rectangle((0, 720 * s, w * s, 1000 * s), fill=0)))
    lay(image, (150, 110, 160, 255), Image.composite(shade, Image.new("L", (w, h), 0), velvet))
    top = smooth_mask((w, h), lambda d, s: d.ellipse((225 * s, 52 * s, 375 * s, 108 * s), fill=255))
    lay(image, (205, 185, 215, 255), top)
    sheen = smooth_mask((w, h), lambda d, s: d.ellipse((245 * s, 130 * s, 275 * s, 470 * s), fill=120))
    lay(image, "white", sheen)


picture(ROOT + "bg_1.png", 600, 720, draw_bust)
picture(ROOT + "bg_2.png", 64, 64, lambda image, d: d.ellipse((4, 4, 59, 59), fill=colour("lilac")))

# --- chains -----------------------------------------------------------------------------------------


def chain(n):
    metal = METALS[n - 1]

    def draw(image, d):
        w, h = image.size
        links = 26 + n
        for i in range(links + 1):
            a = math.pi * i / links
            x = w / 2 - (w / 2 - 12) * math.cos(a)
            y = (h - 14) * math.sin(a)
            r = 7 + (n % 3) * 2
            if n % 2:
                d.ellipse((x - r, y - r * 0.7, x + r, y + r * 0.7), outline=metal + (255,), width=4)
            else:
                d.ellipse((x - r, y - r, x + r, y + r), fill=metal + (255,), outline=(120, 90, 40, 255))
        if n > 6:  # beads between the links
            for i in range(1, links, 3):
                a = math.pi * i / links
                x = w / 2 - (w / 2 - 12) * math.cos(a)
                y = (h - 14) * math.sin(a)
                d.ellipse((x - 6, y - 6, x + 6, y + 6), fill=GEMS[n - 1] + (255,))
    return draw


for n in range(1, 11):
    item("chain", n, 460, 320, chain(n))

# --- the side charms ----------------------------------------------------------------------------------


def charm(n, w, h, kind):
    gem = GEMS[(n + kind) % 10]
    metal = METALS[n - 1]

    def draw(image, _d):
        def shape(d, s):
            d.ellipse(((w / 2 - 8) * s, 0, (w / 2 + 8) * s, 16 * s), fill=255)
            cx, cy, r = w / 2, h / 2 + 8, min(w, h - 16) / 2 - 2
            if n % 3 == 0:
                d.polygon([((cx) * s, (cy - r) * s), ((cx + r) * s, cy * s), (cx * s, (cy + r) * s),
                           ((cx - r) * s, cy * s)], fill=255)
            elif n % 3 == 1:
                d.ellipse(((cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s), fill=255)
            else:
                d.polygon([((cx - r * 0.6) * s, (cy - r) * s), ((cx + r * 0.6) * s, (cy - r) * s),
                           ((cx + r) * s, (cy - r * 0.2) * s), (cx * s, (cy + r) * s),
                           ((cx - r) * s, (cy - r * 0.2) * s)], fill=255)
        outer = smooth_mask((w, h), shape)
        lay(image, metal + (255,), outer)
        inner = smooth_mask((w, h), lambda d, s: d.ellipse(((w / 2 - w / 4) * s, (h / 2 - h / 6 + 8) * s,
                                                            (w / 2 + w / 4) * s, (h / 2 + h / 6 + 8) * s),
                                                           fill=255))
        lay(image, gem + (255,), inner)
    return draw


for n in range(1, 11):
    item("pendant_3", n, 70, 90, charm(n, 70, 90, 3))
    item("pendant_2", n, 80, 100, charm(n, 80, 100, 5))

# --- the big pendants: rim (_1), paintable inside (_2, also the stencil), bail and gloss (_3) ---------

PW, PH = 500, 760
SHAPES = ["oval", "heart", "drop", "circle", "shield"]


def outline(shape, inset):
    """The pendant's outline below its bail, as points in picture coordinates."""
    cx, top, bottom, half = PW / 2, 110 + inset, PH - 20 - inset, PW / 2 - 20 - inset
    mid = (top + bottom) / 2
    pts = []
    for i in range(120):
        a = 2 * math.pi * i / 120
        sx, sy = math.sin(a), -math.cos(a)
        if shape == "oval":
            x, y = cx + half * sx, mid + (bottom - top) / 2 * sy
        elif shape == "circle":
            r = min(half, (bottom - top) / 2)
            x, y = cx + r * sx, mid + r * sy
        elif shape == "heart":
            t = a
            hx = 16 * math.sin(t) ** 3
            hy = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
            x, y = cx + hx * half / 16, mid - 40 - hy * (bottom - top) / 30
        elif shape == "drop":
            r = half
            cy = bottom - r
            if sy < 0:  # the upper half narrows to a point at the top
                x = cx + r * sx * (1 + sy)
                y = cy + (cy - top) * sy
            else:
                x, y = cx + r * sx, cy + r * sy
        else:  # shield
            if sy < 0:
                x, y = cx + half * (1 if sx > 0 else -1) * min(1, abs(sx) * 1.6), mid + (mid - top) * sy
            else:
                x, y = cx + half * sx * (1 - sy * 0.35), mid + (bottom - mid) * sy
        pts.append((x, y))
    return pts


def pendant_mask(shape, inset):
    return smooth_mask((PW, PH), lambda d, s: d.polygon([(x * s, y * s) for x, y in outline(shape, inset)],
                                                        fill=255))


def pendant_part(n, part):
    shape = SHAPES[(n - 1) % 5]
    metal = METALS[n - 1]

    def draw(image, d):
        if part == 1:
            lay(image, metal + (255,), pendant_mask(shape, 0))
        elif part == 2:
            lay(image, (250, 245, 250, 255), pendant_mask(shape, 34))
        else:
            # The bail at the top and a gem on the rim's top, a gloss streak on the inside's left.
            d.ellipse((PW / 2 - 60, 0, PW / 2 + 60, 120), outline=metal + (255,), width=26)
            d.ellipse((PW / 2 - 34, 100, PW / 2 + 34, 168), fill=GEMS[n - 1] + (255,), outline=(255, 255, 255, 255),
                      width=6)
            gloss = smooth_mask((PW, PH), lambda dd, s: dd.ellipse((120 * s, 300 * s, 170 * s, 520 * s), fill=90))
            inside = pendant_mask(shape, 34)
            lay(image, "white", Image.composite(gloss, Image.new("L", (PW, PH), 0), inside))
    return draw


def pendant_icon(n):
    def draw(image, d):
        for part in (1, 2, 3):
            pendant_part(n, part)(image, d)
    return draw


for n in range(1, 11):
    for part in (1, 2, 3):
        picture(ROOT + "pendant_1/%d_%d.png" % (n, part), PW, PH, pendant_part(n, part))
    picture(ROOT + "pendant_1/icon/%d.png" % n, ICON, ICON, icon_of(pendant_icon(n), PW, PH))

# --- paint: colours, glitter brushes and glitter pictures ----------------------------------------------

COLOURS = [(240, 140, 185), (215, 80, 130), (200, 70, 70), (240, 150, 40), (255, 230, 90), (120, 190, 90),
           (60, 170, 80), (120, 220, 230), (70, 120, 210), (150, 190, 245), (140, 90, 150), (200, 170, 230),
           (250, 250, 250), (60, 40, 20), (255, 200, 40), (30, 30, 30)]

for n, rgb in enumerate(COLOURS, start=1):
    picture(ROOT + "color/icon/%d.png" % n, ICON, ICON, icon_of(
        lambda image, d, rgb=rgb: d.ellipse((6, 6, 93, 93), fill=rgb + (255,), outline=(255, 255, 255, 255),
                                            width=5), 100, 100))

GLITTER = [(255, 215, 0), (255, 255, 255), (255, 120, 200), (120, 200, 255), (180, 120, 255), (255, 90, 90),
           (90, 220, 140), (255, 170, 60), (230, 230, 255), (255, 200, 230), (120, 255, 240), (255, 240, 140),
           (250, 150, 200), (150, 200, 255), (255, 220, 120), (200, 160, 255)]


def sparkles(d, rng, w, h, rgb, count, size):
    for _ in range(count):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        r = rng.uniform(size * 0.4, size)
        shade = tuple(min(255, c + rng.randint(-30, 40)) for c in rgb) + (255,)
        d.polygon([(x, y - r * 1.8), (x + r * 0.45, y - r * 0.45), (x + r * 1.8, y), (x + r * 0.45, y + r * 0.45),
                   (x, y + r * 1.8), (x - r * 0.45, y + r * 0.45), (x - r * 1.8, y), (x - r * 0.45, y - r * 0.45)],
                  fill=shade)


def glitter_brush(n, rgb):
    """A round stamp of glitter: a soft disc of the colour strewn with sparkles (items 1 to 12)."""
    def draw(image, _d):
        disc_mask = smooth_mask((64, 64), lambda d, s: d.ellipse((2 * s, 2 * s, 61 * s, 61 * s), fill=255))
        lay(image, rgb + (200,), disc_mask)
        layer = Image.new("RGBA", (64, 64), (0, 0, 0, 0))
        sparkles(ImageDraw.Draw(layer), random.Random(n), 64, 64, (255, 255, 255), 6, 4)
        clipped = Image.new("RGBA", (64, 64), (0, 0, 0, 0))
        clipped.paste(layer, (0, 0), disc_mask)
        image.alpha_composite(clipped)
    return draw


def glitter_picture(n, rgb):
    """A whole pendant's worth of glitter (items 13 on): revealed where the brush passes."""
    def draw(image, d):
        d.rectangle((0, 0, PW, PH), fill=tuple(int(c * 0.8) for c in rgb) + (255,))
        sparkles(d, random.Random(n), PW, PH, rgb, 420, 9)
        sparkles(d, random.Random(n + 100), PW, PH, (255, 255, 255), 90, 6)
    return draw


for n, rgb in enumerate(GLITTER, start=1):
    if n <= 12:
        item("bling_color", n, 64, 64, glitter_brush(n, rgb))
    else:
        item("bling_color", n, PW, PH, glitter_picture(n, rgb))

# --- stickers -----------------------------------------------------------------------------------------

STICKER_KINDS = ["heart", "star", "flower", "gem", "moon"]


def sticker(n):
    kind = STICKER_KINDS[(n - 1) % 5]
    fill = GEMS[(n * 3) % 10] + (255,)

    def draw(image, d):
        w, h = image.size
        c = w / 2
        if kind == "heart":
            pts = [(c + 16 * math.sin(t) ** 3 * 3.6,
                    c - 6 - (13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)) * 3.6)
                   for t in [2 * math.pi * i / 60 for i in range(60)]]
            d.polygon(pts, fill=fill, outline=(255, 255, 255, 255))
        elif kind == "star":
            pts = []
            for i in range(10):
                r = 62 if i % 2 == 0 else 26
                a = -math.pi / 2 + math.pi * i / 5
                pts.append((c + r * math.cos(a), c + r * math.sin(a)))
            d.polygon(pts, fill=fill, outline=(255, 255, 255, 255))
        elif kind == "flower":
            for i in range(6):
                a = math.pi * i / 3
                x, y = c + 34 * math.cos(a), c + 34 * math.sin(a)
                d.ellipse((x - 26, y - 26, x + 26, y + 26), fill=fill)
            d.ellipse((c - 20, c - 20, c + 20, c + 20), fill=colour("yellow"))
        elif kind == "gem":
            d.polygon([(c - 50, c - 20), (c - 25, c - 50), (c + 25, c - 50), (c + 50, c - 20), (c, c + 60)],
                      fill=fill, outline=(255, 255, 255, 255))
            d.line((c - 50, c - 20, c + 50, c - 20), fill=(255, 255, 255, 255), width=3)
        else:
            d.ellipse((c - 60, c - 60, c + 60, c + 60), fill=fill)
            d.ellipse((c - 30, c - 70, c + 80, c + 40), fill=(0, 0, 0, 0))
    return draw


for n in range(1, 21):
    item("neck_sticker", n, 140, 140, sticker(n))

# --- the bar's buttons under res/assets_ld, the invisible painter, the paint particle ------------------


def round_button(path, label, fill):
    disc(path, 84, 84, fill, border="white", border_width=5, label=label, label_fill="white")


round_button("res/assets_ld/public/button/btn_back.png", "返回", "blue")
round_button("res/assets_ld/public/button/btn_done.png", "完成", "green")
round_button("res/assets_ld/public/button/btn_map.png", "地图", "blue")
round_button("res/assets_ld/public/button/btn_next.png", "下一步", "green")
picture("tool_clear.png", 40, 40, lambda image, d: None)
glow("particle/paint_1.png", 32, "white")
