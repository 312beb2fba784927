# Pictures of the activity scenes' frame: the three backgrounds (make-up "bg/make.jpg", spa "bg/spa_bg.jpg",
# back spa "bg/backspa.png"), the shelf's table and page dots ("content/public/"), the make-up's grid
# backdrop ("ui/makeup/") and remover table, and the level-lock badge. Also what several activities share,
# drawn here once: the sparkle and star particles' pictures, the round solid brush, the eye colour 1 of the
# make-up and the spa model's eyelid and eye white.
from artkit import box, colour, disc, draw_label, glow, picture, star, star_points


def gradient(draw, w, top, height, first, last):
    a, b = colour(first), colour(last)
    for row in range(height):
        t = row / max(1, height - 1)
        draw.line((0, top + row, w - 1, top + row), fill=tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(4)))


def tiles(draw, w, top, bottom, size, first, second):
    for row, y in enumerate(range(top, bottom, size)):
        for col, x in enumerate(range(0, w, size)):
            fill = first if (row + col) % 2 == 0 else second
            draw.rectangle((x, y, x + size - 1, min(bottom, y + size) - 1), fill=colour(fill))


# --- backgrounds (640 by 960, shown at the design centre) ------------------------------------------------


def draw_make(image, draw):
    w, h = image.size
    gradient(draw, w, 0, 620, "light_pink", "cream")
    # Striped wallpaper, a mirror with its bulbs, the dressing table.
    for x in range(0, w, 64):
        draw.rectangle((x, 0, x + 20, 619), fill=(250, 215, 230, 255))
    draw.rounded_rectangle((110, 90, 530, 560), radius=200, fill=colour("gold"))
    draw.rounded_rectangle((126, 106, 514, 544), radius=190, fill=colour("sky"))
    for i in range(9):
        cx = 140 + i * 45
        draw.ellipse((cx - 11, 62, cx + 11, 84), fill=colour("yellow"), outline=colour("orange"), width=2)
    draw.rectangle((0, 620, w - 1, h - 1), fill=colour("brown"))
    draw.rectangle((0, 620, w - 1, 650), fill=(150, 105, 70, 255))
    draw_label(image, draw, "化妆间", (0, 575, w, 615), "rose", 30)


def draw_spa(image, draw):
    w, h = image.size
    tiles(draw, w, 0, 640, 80, "sky", "white")
    draw.rectangle((0, 640, w - 1, h - 1), fill=colour("stone"))
    # A window with a plant, towels on a rail, candles.
    draw.rounded_rectangle((380, 90, 590, 330), radius=16, fill=colour("white"))
    draw.rectangle((394, 104, 576, 316), fill=colour("light_blue"))
    draw.line((485, 104, 485, 316), fill=colour("white"), width=8)
    draw.ellipse((410, 270, 470, 330), fill=colour("green"))
    draw.rectangle((40, 180, 300, 190), fill=colour("grey"))
    for i, fill in enumerate(("pink", "lilac", "light_green")):
        draw.rounded_rectangle((60 + i * 80, 190, 120 + i * 80, 320), radius=10, fill=colour(fill))
    for x in (60, 110, 160):
        draw.rectangle((x, 560, x + 24, 620), fill=colour("cream"))
        draw.ellipse((x + 6, 540, x + 18, 560), fill=colour("orange"))
    draw_label(image, draw, "水疗中心", (0, 590, w, 630), "blue", 30)


def draw_backspa(image, draw):
    w, h = image.size
    gradient(draw, w, 0, 700, "lilac", "light_pink")
    draw.rectangle((0, 700, w - 1, h - 1), fill=(170, 130, 100, 255))
    # The massage bed under the model, stones and a bowl of oil.
    draw.rounded_rectangle((40, 560, 600, 660), radius=30, fill=colour("white"))
    draw.rectangle((80, 660, 110, 760), fill=colour("brown"))
    draw.rectangle((530, 660, 560, 760), fill=colour("brown"))
    for i in range(4):
        draw.ellipse((430 + i * 36, 90, 466 + i * 36, 118), fill=colour("dark_grey"))
    draw.ellipse((70, 80, 170, 130), fill=colour("gold"), outline=colour("orange"), width=4)
    draw_label(image, draw, "背部按摩", (0, 150, w, 190), "purple", 30)


picture("bg/make.jpg", 640, 960, draw_make)
picture("bg/spa_bg.jpg", 640, 960, draw_spa)
picture("bg/backspa.png", 640, 960, draw_backspa)

# --- the shelf's table and its page dots ------------------------------------------------------------------


def draw_table(image, draw):
    w, h = image.size
    draw.rounded_rectangle((0, 20, w - 1, h - 1), radius=24, fill=(150, 105, 70, 255))
    draw.rounded_rectangle((0, 0, w - 1, 60), radius=24, fill=(190, 140, 95, 255))
    for y in (90, 150, 210):
        draw.line((30, y, w - 30, y), fill=(135, 92, 60, 255), width=3)


picture("content/public/table.png", 640, 260, draw_table)
disc("content/public/point_1.png", 16, 16, "grey", border="white", border_width=2)
disc("content/public/point_2.png", 16, 16, "gold", border="white", border_width=2)


def draw_table_sub(image, draw):
    w, h = image.size
    draw.rounded_rectangle((-30, 0, w - 1, h - 1), radius=30, fill=(190, 140, 95, 255))
    draw.rounded_rectangle((-30, 8, w - 9, h - 9), radius=24, fill=(150, 105, 70, 255))


picture("content/public/table_sub.png", 130, 300, draw_table_sub)

# --- the make-up's grid backdrop --------------------------------------------------------------------------

box("ui/makeup/make_popup_bg.png", 150, 560, (255, 255, 255, 220), border="rose", border_width=6, radius=26)


def draw_popup_top(image, draw):
    w, h = image.size
    draw.rounded_rectangle((0, 0, w - 1, h - 1), radius=26, outline=colour("pink"), width=10)
    for cy in (14, h - 15):
        draw.polygon(star_points(w / 2, cy, 14, 6), fill=colour("gold"))


picture("ui/makeup/make_popup_bg_top.png", 150, 560, draw_popup_top)

# --- the level-lock badge (its label "等级N" is drawn by the game at its centre + (0, 10)) ------------------


def draw_level_lock(image, draw):
    w, h = image.size
    draw.rounded_rectangle((0, 0, w - 1, h - 1), radius=14, fill=colour("white"))
    draw.rounded_rectangle((3, 3, w - 4, h - 4), radius=12, fill=colour("purple"))
    # The padlock in the lower half: the level's label stands in the upper half.
    draw.arc((w * 0.4, 36, w * 0.6, 52), 180, 360, fill=colour("white"), width=3)
    draw.rounded_rectangle((w * 0.34, 44, w * 0.66, 57), radius=3, fill=colour("white"))


picture("ui/public/lock_lv.png", 80, 64, draw_level_lock)

# --- shared by several activities ------------------------------------------------------------------------

# The sparkle of a chosen item and the stars of a chosen accessory.
star("particle/choose_bling.png", 32, "white")
star("particle/dressup_star.png", 40, "gold")
# The round brush of the painting tools and the remover: white, soft only at its rim.
glow("content/brush/solid_brush_48.png", 48, "white", core=0.85)
# Eye colour 1 of the make-up (the iris over the eye white).
disc("content/makeup/eye/1.png", 44, 44, "blue", border="ink", border_width=3)


def draw_eyelid(image, draw):
    # The spa model's eyelids open: a lash line above each of the two eyes (the later frames close them).
    w, h = image.size
    for x0 in (10, w - 90):
        draw.chord((x0, -6, x0 + 80, 6), 0, 180, fill=colour("skin"))
        draw.arc((x0, -6, x0 + 80, 6), 0, 180, fill=colour("dark_brown"), width=4)


def draw_white_eye(image, draw):
    # The whites of both eyes, 100 apart.
    w, h = image.size
    for x0 in (10, w - 90):
        draw.ellipse((x0, 4, x0 + 80, h - 5), fill=colour("white"), outline=colour("dark_grey"), width=2)


picture("animation/spa/replace/model1/h_eyelid1.png", 200, 56, draw_eyelid)
picture("animation/spa/replace/model1/h_white_eye.png", 200, 56, draw_white_eye)
