# Pictures of the academy map: the campus skeleton's page (animation/map/skeleton.atlas names its regions),
# the building titles and unicorn buttons (res/assets_ld/map/), the hand prompt, the gift bag, the diploma,
# the unicorn of each level (animation/public/unicorn/<n>/) and the map's falling petals.
import random

from artkit import box, colour, draw_label, draw_present, glow, picture, star_points

# --- the campus ------------------------------------------------------------------------------------------
MAP_W, MAP_H = 1340, 2050  # the map skeleton's grounds, in points
GROUND_W, GROUND_H = 660, 1020  # its picture on the page, stretched over them

# Building: the centre of its tap area in the skeleton's space (origin in the map's middle, y up), the
# colours of its walls and roof, its atlas cell (from the top left of the page) and what its sign shows.
BUILDINGS = [
    ("necklace", (-96.4, -632.6), "lilac", "purple", (680, 0), "gem"),
    ("spa", (395.8, -365.0), "light_blue", "blue", (950, 0), "drop"),
    ("makeup", (-359.0, -294.1), "light_pink", "rose", (1220, 0), "castle"),
    ("dress", (212.1, 576.5), "pink", "rose", (1490, 0), "dress"),
    ("contest", (372.8, 63.3), "yellow", "orange", (1760, 0), "dome"),
    ("nail", (-188.3, 123.2), "lilac", "rose", (680, 270), "bottle"),
    ("dormitory", (-430.9, 435.7), "cream", "orange", (950, 270), "house"),
]
CELL = 260


def ground_point(x, y):
    """A point of the skeleton's space on the ground picture (rows from the top)."""
    return ((x + MAP_W / 2) * GROUND_W / MAP_W, (MAP_H / 2 - y) * GROUND_H / MAP_H)


def draw_ground(draw):
    draw.rectangle((0, 0, GROUND_W - 1, GROUND_H - 1), fill=colour("grass"))
    # A lake and the paths from the central square to every building.
    draw.ellipse((430, 560, 640, 700), fill=colour("sky"), outline=colour("light_blue"), width=6)
    square = ground_point(0, -150)
    for _, (x, y), *_ in BUILDINGS:
        draw.line((square, ground_point(x, y)), fill=colour("stone"), width=26)
    draw.ellipse((square[0] - 50, square[1] - 50, square[0] + 50, square[1] + 50), fill=colour("stone"))
    draw.ellipse((square[0] - 22, square[1] - 22, square[0] + 22, square[1] + 22), fill=colour("light_blue"))
    # Trees and flower beds, scattered from a fixed seed so the picture is the same at every run.
    scatter = random.Random(20)
    for i in range(70):
        tx, ty = scatter.randint(20, GROUND_W - 20), scatter.randint(20, GROUND_H - 20)
        if any(abs(tx - ground_point(x, y)[0]) < 90 and abs(ty - ground_point(x, y)[1]) < 90
               for _, (x, y), *_ in BUILDINGS + [("square", (0, -150))]):
            continue
        if i % 3 == 0:
            for dx, fill in ((-8, "pink"), (0, "yellow"), (8, "rose")):
                draw.ellipse((tx + dx - 5, ty - 5, tx + dx + 5, ty + 5), fill=colour(fill))
        else:
            draw.ellipse((tx - 16, ty - 16, tx + 16, ty + 16), fill=(70, 140, 60, 255))
            draw.ellipse((tx - 10, ty - 14, tx + 6, ty + 2), fill=(100, 175, 80, 255))
    draw.rectangle((0, 0, GROUND_W - 1, GROUND_H - 1), outline=colour("brown"), width=8)


def draw_sign(draw, kind, cx, cy, fill):
    """The small emblem on a building's front that tells its activity."""
    if kind == "gem":
        draw.polygon([(cx, cy - 24), (cx + 20, cy - 6), (cx, cy + 24), (cx - 20, cy - 6)], fill=colour(fill))
    elif kind == "drop":
        draw.ellipse((cx - 16, cy - 6, cx + 16, cy + 26), fill=colour(fill))
        draw.polygon([(cx, cy - 26), (cx + 14, cy + 2), (cx - 14, cy + 2)], fill=colour(fill))
    elif kind == "dress":
        draw.polygon([(cx - 10, cy - 24), (cx + 10, cy - 24), (cx + 26, cy + 24), (cx - 26, cy + 24)],
                     fill=colour(fill))
    elif kind == "bottle":
        draw.rectangle((cx - 14, cy - 4, cx + 14, cy + 24), fill=colour(fill))
        draw.rectangle((cx - 6, cy - 24, cx + 6, cy - 4), fill=colour("dark_brown"))
    else:
        draw.polygon(star_points(cx, cy, 24, 10), fill=colour(fill))


def draw_building(draw, x0, y0, walls, roof, kind):
    w = CELL
    draw.ellipse((x0 + 20, y0 + 214, x0 + w - 20, y0 + 254), fill=(60, 110, 50, 120))  # shadow
    if kind == "castle":
        for tx in (x0 + 20, x0 + w - 70):
            draw.rectangle((tx, y0 + 70, tx + 50, y0 + 230), fill=colour(walls), outline=colour(roof), width=4)
            draw.polygon([(tx - 8, y0 + 74), (tx + 25, y0 + 6), (tx + 58, y0 + 74)], fill=colour(roof))
        draw.rectangle((x0 + 60, y0 + 110, x0 + w - 60, y0 + 230), fill=colour(walls), outline=colour(roof),
                       width=4)
    elif kind == "dome":
        draw.rectangle((x0 + 24, y0 + 120, x0 + w - 24, y0 + 230), fill=colour(walls), outline=colour(roof),
                       width=4)
        draw.pieslice((x0 + 24, y0 + 30, x0 + w - 24, y0 + 210), 180, 360, fill=colour(roof))
    else:
        draw.rectangle((x0 + 30, y0 + 100, x0 + w - 30, y0 + 230), fill=colour(walls), outline=colour(roof),
                       width=4)
        draw.polygon([(x0 + 14, y0 + 104), (x0 + w / 2, y0 + 20), (x0 + w - 14, y0 + 104)], fill=colour(roof))
    for wx in (x0 + 62, x0 + w - 92):
        draw.rectangle((wx, y0 + 130, wx + 30, y0 + 160), fill=colour("sky"), outline=colour("white"), width=3)
    draw.rounded_rectangle((x0 + w / 2 - 22, y0 + 178, x0 + w / 2 + 22, y0 + 230), radius=14,
                           fill=colour("brown"))
    draw_sign(draw, kind, x0 + w / 2, y0 + 145, roof)


def draw_cloud(draw, x0, y0):
    for cx, cy, r in ((60, 64, 40), (115, 48, 48), (175, 64, 40), (118, 78, 36)):
        draw.ellipse((x0 + cx - r, y0 + cy - r, x0 + cx + r, y0 + cy + r), fill=(255, 255, 255, 220))


def draw_campus(image, draw):
    draw_ground(draw)
    for _, _, walls, roof, (x0, y0), kind in BUILDINGS:
        draw_building(draw, x0, y0, walls, roof, kind)
    draw.rounded_rectangle((1220, 270, 1439, 339), radius=18, fill=colour("cream"), outline=colour("brown"),
                           width=4)
    draw_cloud(draw, 1220, 350)


picture("animation/map/skeleton.png", 2048, 1024, draw_campus)

# --- the building titles, on the skeleton's slots ---------------------------------------------------------
for name, label, fill in (("Dormitory", "宿舍", "orange"), ("camapeting", "竞技场", "gold"),
                          ("dress", "服装楼", "rose"), ("makeup", "美妆城堡", "pink"),
                          ("necklace", "项链工坊", "purple"), ("nail", "美甲中心", "lilac"),
                          ("spa", "水疗中心", "blue")):
    box("res/assets_ld/map/%s.png" % name, 220, 70, "cream", border=fill, border_width=6, radius=20,
        label=label, label_fill=fill, label_size=34)


# --- the unicorn of each level: the bar's button and the level-up skeleton's page ---------------------------
LEVEL_COLOURS = {1: "lilac", 2: "pink", 3: "light_blue", 4: "gold", 5: "rose"}


def draw_unicorn(draw, x0, y0, size, fill, level):
    """A unicorn's head in profile with its horn, and the level on its cheek."""
    s = size / 180.0

    def p(x, y):
        return (x0 + x * s, y0 + y * s)

    draw.ellipse((*p(30, 60), *p(150, 170)), fill=colour(fill), outline=colour("white"), width=max(2, int(5 * s)))
    draw.polygon([p(70, 66), p(96, 4), p(110, 70)], fill=colour("gold"))  # the horn
    draw.polygon([p(42, 80), p(30, 30), p(70, 66)], fill=colour(fill))  # the ear
    draw.ellipse((*p(96, 92), *p(114, 110)), fill=colour("ink"))  # the eye
    draw.arc((*p(60, 120), *p(120, 150)), 20, 160, fill=colour("rose"), width=max(2, int(4 * s)))
    draw_label(None, draw, "Lv%d" % level, (*p(40, 96), *p(96, 130)), "purple", 30 * s)


def unicorn_button(level):
    def draw(image, draw_):
        draw_.ellipse((0, 0, 95, 95), fill=colour("white"))
        draw_.ellipse((4, 4, 91, 91), fill=colour("cream"))
        draw_unicorn(draw_, 6, 4, 84, LEVEL_COLOURS[level], level)

    return draw


def unicorn_page(level):
    def draw(image, draw_):
        draw_unicorn(draw_, 0, 0, 180, LEVEL_COLOURS[level], level)
        draw_.polygon(star_points(220, 30, 28, 12), fill=colour("gold"))

    return draw


for level in range(1, 6):
    picture("res/assets_ld/map/unicorn_%d.png" % level, 96, 96, unicorn_button(level))
    picture("animation/public/unicorn/%d/skeleton.png" % level, 256, 256, unicorn_page(level))


# --- the hand prompt, the gift bag, the diploma, the petals -----------------------------------------------
def draw_hand(image, draw):
    # A fist with its index finger pointing up and its thumb across the front.
    draw.rounded_rectangle((16, 4, 40, 78), radius=12, fill=colour("skin"), outline=colour("brown"), width=3)
    draw.rounded_rectangle((14, 54, 92, 116), radius=22, fill=colour("skin"), outline=colour("brown"), width=3)
    for y in (72, 88):
        draw.line((44, y, 84, y), fill=colour("brown"), width=2)
    draw.rounded_rectangle((20, 84, 64, 106), radius=11, fill=colour("skin"), outline=colour("brown"), width=3)


picture("res/ui/map/hand.png", 100, 120, draw_hand)


def draw_gift_bag(image, draw):
    w, h = image.size
    draw.ellipse((0, 0, w - 1, h - 1), fill=colour("white"))
    draw_present(image, draw, (14, 12, w - 14, h - 11), "免费", 26)


picture("res/ui/map/btn_gift.png", 120, 120, draw_gift_bag)


def draw_diploma(image, draw):
    w, h = image.size
    draw.rounded_rectangle((0, 0, w - 1, h - 1), radius=24, fill=colour("gold"))
    draw.rounded_rectangle((14, 14, w - 15, h - 15), radius=16, fill=colour("cream"))
    draw.rounded_rectangle((30, 30, w - 31, h - 31), radius=10, outline=colour("orange"), width=3)
    draw_label(image, draw, "毕业证书", (40, 60, w - 40, 140), "rose", 60)
    draw_label(image, draw, "Velmont 公主学院", (40, 150, w - 40, 200), "purple", 30)
    lines = "兹证明 Lysa\n完成了学院的全部课程\n获得真正的公主头衔"
    draw_label(image, draw, lines, (50, 240, w - 50, 420), "ink", 32)
    draw.line((110, h - 160, w - 110, h - 160), fill=colour("brown"), width=2)  # the date goes above
    draw.ellipse((w - 150, h - 140, w - 50, h - 40), fill=colour("red"))
    draw_label(image, draw, "学院", (w - 140, h - 120, w - 60, h - 60), "white", 26)


picture("res/ui/map/diploma.png", 520, 700, draw_diploma)


def draw_petal(image, draw):
    draw.ellipse((2, 6, 21, 17), fill=colour("light_pink"))
    draw.ellipse((6, 8, 16, 15), fill=colour("pink"))


picture("particle/map_petal.png", 24, 24, draw_petal)
glow("particle/map_choose_spark.png", 32, "yellow", core=0.25)
