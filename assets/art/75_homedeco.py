# Pictures of the dormitory: the room armature's page "animation/homedeco/home0.png" (ceiling and skirting),
# the 61 decorations, each in the folder of its room part ("content/homedeco/<part>/<id>.png", drawn at the
# part's size), their list icons ("content/homedeco/icon/<id>.png", 150 by 200: icon 6 sets the list's row)
# and large pictures for the gift popup ("res/assets_ld/homedeco/icon/<id>.png"), the table under the list,
# the gift box and the gift popup's panel and button.
from PIL import Image, ImageDraw

from artkit import box, colour, draw_label, draw_present, picture

# The parts in the room's order with their picture sizes (the room armature's bones show them at these
# sizes) and the default decoration of each.
PARTS = [
    ("bed", (340, 240), 2),
    ("cabinet", (170, 280), 1),
    ("carpet", (340, 130), 38),
    ("curtain", (300, 330), 3),
    ("floor", (640, 380), 4),
    ("painting", (130, 160), 46),
    ("wall_paper", (640, 560), 5),
]
NAMES = {"bed": "床", "cabinet": "柜子", "carpet": "地毯", "curtain": "窗帘", "floor": "地板", "painting": "挂画",
         "wall_paper": "墙纸"}
TONES = ["rose", "sky", "gold", "light_green", "lilac", "orange", "pink", "light_blue", "purple", "yellow", "red",
         "green", "cream", "blue"]


def part_of_each():
    """Decoration id -> part name: the defaults on their parts, the others dealt out in part order."""
    parts = {}
    for name, _size, default in PARTS:
        parts[default] = name
    others = [i for i in range(1, 62) if i not in parts]
    for n, deco in enumerate(others):
        parts[deco] = PARTS[n % len(PARTS)][0]
    return parts


PART_OF = part_of_each()
SIZE_OF = {name: size for name, size, _default in PARTS}


def tone_of(deco):
    return colour(TONES[deco % len(TONES)])


def lighter(c, amount=0.45):
    return tuple(int(v + (255 - v) * amount) for v in c[:3]) + (255,)


def darker(c, amount=0.35):
    return tuple(int(v * (1 - amount)) for v in c[:3]) + (255,)


def draw_bed(d, w, h, c):
    d.rounded_rectangle((10, 0, 90, h - 30), radius=20, fill=darker(c), outline=colour("ink"), width=3)
    d.rounded_rectangle((10, h - 110, w - 11, h - 31), radius=14, fill=lighter(c), outline=colour("ink"), width=3)
    d.rounded_rectangle((70, h - 130, w - 11, h - 70), radius=16, fill=c, outline=colour("ink"), width=3)
    d.ellipse((30, h - 150, 110, h - 100), fill=colour("white"), outline=colour("ink"), width=2)
    for x in (20, w - 30):
        d.rectangle((x, h - 32, x + 10, h - 1), fill=colour("brown"))


def draw_cabinet(d, w, h, c):
    d.rectangle((6, 10, w - 7, h - 16), fill=c, outline=colour("ink"), width=3)
    d.rectangle((0, 0, w - 1, 16), fill=darker(c), outline=colour("ink"), width=2)
    for top in (30, 110, 190):
        d.rectangle((18, top, w - 19, top + 64), fill=lighter(c), outline=colour("ink"), width=2)
        d.ellipse((w / 2 - 7, top + 26, w / 2 + 7, top + 40), fill=colour("gold"))
    for x in (12, w - 24):
        d.rectangle((x, h - 16, x + 12, h - 1), fill=colour("dark_brown"))


def draw_carpet(d, w, h, c):
    d.ellipse((0, 0, w - 1, h - 1), fill=c, outline=darker(c), width=6)
    d.ellipse((30, 18, w - 31, h - 19), outline=lighter(c), width=8)
    d.ellipse((80, 36, w - 81, h - 37), fill=lighter(c, 0.25))


def draw_curtain(d, w, h, c):
    d.rectangle((40, 30, w - 41, h - 40), fill=colour("sky"), outline=colour("white"), width=10)
    d.line((w / 2, 30, w / 2, h - 40), fill=colour("white"), width=8)
    d.rectangle((0, 10, w - 1, 26), fill=colour("brown"))
    for left in (True, False):
        x0, x1 = (8, 110) if left else (w - 111, w - 9)
        d.polygon([(x0, 20), (x1, 20), ((x0 + x1) / 2 + (30 if left else -30), h / 2), (x1, h - 10), (x0, h - 10)],
                  fill=c, outline=darker(c))
        for k in range(1, 4):
            x = x0 + (x1 - x0) * k / 4
            d.line((x, 24, x, h - 14), fill=darker(c, 0.15), width=3)


def draw_floor(d, w, h, c):
    d.rectangle((0, 0, w - 1, h - 1), fill=c)
    for row, y in enumerate(range(0, h, 48)):
        d.line((0, y, w, y), fill=darker(c, 0.2), width=3)
        shift = 0 if row % 2 == 0 else 80
        for x in range(shift, w, 160):
            d.line((x, y, x, y + 48), fill=darker(c, 0.2), width=3)


def draw_painting(d, w, h, c):
    d.rectangle((0, 0, w - 1, h - 1), fill=colour("gold"), outline=colour("brown"), width=4)
    d.rectangle((14, 14, w - 15, h - 15), fill=lighter(c, 0.6))
    d.polygon([(20, h - 20), (w / 2 - 10, h / 2), (w - 20, h - 20)], fill=c)
    d.ellipse((w - 50, 24, w - 24, 50), fill=colour("orange"))


def draw_wall_paper(d, w, h, c):
    d.rectangle((0, 0, w - 1, h - 1), fill=lighter(c, 0.55))
    for x in range(0, w, 64):
        d.rectangle((x, 0, x + 24, h - 1), fill=lighter(c, 0.35))
    for y in range(40, h, 120):
        for x in range(32, w, 128):
            d.ellipse((x - 8, y - 8, x + 8, y + 8), fill=lighter(c, 0.1))


DRAWERS = {"bed": draw_bed, "cabinet": draw_cabinet, "carpet": draw_carpet, "curtain": draw_curtain,
           "floor": draw_floor, "painting": draw_painting, "wall_paper": draw_wall_paper}


def part_picture(deco):
    """Decoration `deco` at its part's size, its id written small in a corner."""
    part = PART_OF[deco]
    w, h = SIZE_OF[part]
    image = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(image)
    DRAWERS[part](d, w, h, tone_of(deco))
    draw_label(image, d, str(deco), (w - 46, h - 34, w - 4, h - 4), "ink", 18)
    return image


def thumbnail_card(deco, w, h, label_size):
    """A card showing the decoration shrunk to fit, with its part's name and its id under it."""
    def draw(image, d):
        d.rounded_rectangle((0, 0, w - 1, h - 1), radius=18, fill=colour("white"), outline=colour("lilac"), width=4)
        thumb = part_picture(deco)
        room = (w - 20, h - 30 - label_size * 2)
        scale = min(room[0] / thumb.width, room[1] / thumb.height)
        thumb = thumb.resize((max(1, int(thumb.width * scale)), max(1, int(thumb.height * scale))), Image.LANCZOS)
        image.alpha_composite(thumb, (int((w - thumb.width) / 2), int(12 + (room[1] - thumb.height) / 2)))
        draw_label(image, d, "%s %d" % (NAMES[PART_OF[deco]], deco), (8, h - 14 - label_size * 1.6, w - 8, h - 8),
                   "purple", label_size)
    return draw


def decoration(deco):
    def draw(image, _d):
        image.alpha_composite(part_picture(deco))
    return draw


for deco in range(1, 62):
    part = PART_OF[deco]
    w, h = SIZE_OF[part]
    picture("content/homedeco/%s/%d.png" % (part, deco), w, h, decoration(deco))
    picture("content/homedeco/icon/%d.png" % deco, 150, 200, thumbnail_card(deco, 150, 200, 20))
    picture("res/assets_ld/homedeco/icon/%d.png" % deco, 300, 300, thumbnail_card(deco, 300, 300, 30))


def draw_room_frame(image, d):
    """The armature's own page: the ceiling's moulding and the skirting board; the parts fill the rest."""
    w, h = image.size
    d.rectangle((0, 0, w - 1, 50), fill=colour("cream"))
    d.rectangle((0, 50, w - 1, 62), fill=colour("gold"))
    d.rectangle((0, 580, w - 1, 604), fill=colour("brown"))


picture("animation/homedeco/home0.png", 640, 960, draw_room_frame)


def draw_table(image, d):
    w, h = image.size
    d.rounded_rectangle((0, 20, w - 1, h - 1), radius=24, fill=colour("brown"))
    d.rounded_rectangle((6, 0, w - 7, 40), radius=14, fill=(170, 120, 80, 255), outline=colour("dark_brown"), width=3)
    d.rectangle((20, 60, w - 21, h - 12), fill=(150, 100, 65, 255))


picture("content/homedeco/homedeco_table.png", 640, 250, draw_table)
picture("res/assets_ld/homedeco/gift/gift.png", 300, 300,
        lambda image, d: draw_present(image, d, (10, 10, 290, 290), "礼物", 56))
box("res/ui/homedeco/gift_popup_bg.png", 460, 560, "cream", border="rose", border_width=6, radius=36,
    highlight="white", highlight_rows=30)
box("res/ui/homedeco/btn_get.png", 200, 76, "rose", border="ink", border_width=3, radius=20, highlight="pink",
    highlight_rows=20, label="收下", label_fill="white", label_size=34)
