# Pictures of the nail design screen: the polish and glitter bottles of its shelf ("content/nail/tools/bottle*")
# with their overlays ("content/nail/pure_color/" and "bling_color/": 1 the glass's shine, 2 the liquid, 4 the
# brush's tip, 5 the cap, 6 the cap's shine; 2, 4 and 5 are drawn red or gold and recoloured by the game), the
# pattern, sticker and decoration boxes, the remover and its cotton, the grid icons of the five categories
# (the free store's recipe leaves them to this one) and the pictures they put on the nail (patterns in white
# and greys, so that a check box's tint shows), the pattern icons' backdrop and light, the apply-to-all button
# and the zoom prompt of "res/zoom.csb". The polish icons take the colours of "content/nail/pure/rgba.csv".
import csv
import math
import os

from artkit import box, colour, disc, draw_label, picture, star_points

HERE = os.path.dirname(os.path.abspath(__file__))
BOTTLE_W, BOTTLE_H = 90, 150
LIQUID = {"pure_color": (230, 40, 70, 255), "bling_color": (255, 200, 40, 255)}
GLASS = (235, 240, 250, 150)
EDGE = (90, 90, 110, 255)


def draw_bottle(image, d):
    d.rounded_rectangle((8, 50, BOTTLE_W - 9, BOTTLE_H - 2), radius=18, fill=GLASS, outline=EDGE, width=3)
    d.rectangle((30, 34, BOTTLE_W - 31, 52), fill=GLASS, outline=EDGE, width=3)


def draw_shine(image, d):
    d.rounded_rectangle((16, 62, 26, BOTTLE_H - 20), radius=5, fill=(255, 255, 255, 170))


def liquid(rgba):
    def draw(image, d):
        d.rounded_rectangle((12, 78, BOTTLE_W - 13, BOTTLE_H - 6), radius=14, fill=rgba)
    return draw


def cap(rgba):
    def draw(image, d):
        d.rounded_rectangle((26, 2, BOTTLE_W - 27, 40), radius=8, fill=rgba, outline=EDGE, width=2)
    return draw


def draw_cap_shine(image, d):
    d.rounded_rectangle((32, 6, 38, 34), radius=3, fill=(255, 255, 255, 160))


def draw_brush(image, d):
    d.rectangle((42, 30, 48, BOTTLE_H - 30), fill=(60, 60, 70, 255))


def brush_tip(rgba):
    def draw(image, d):
        d.polygon([(38, BOTTLE_H - 32), (52, BOTTLE_H - 32), (48, BOTTLE_H - 4), (42, BOTTLE_H - 4)], fill=rgba)
    return draw


picture("content/nail/tools/bottle.png", BOTTLE_W, BOTTLE_H, draw_bottle)
picture("content/nail/tools/bottle_cap.png", BOTTLE_W, BOTTLE_H, cap((60, 60, 70, 255)))
picture("content/nail/tools/bottle_brush.png", BOTTLE_W, BOTTLE_H, draw_brush)
for folder, rgba in LIQUID.items():
    base = "content/nail/%s/" % folder
    picture(base + "1.png", BOTTLE_W, BOTTLE_H, draw_shine)
    picture(base + "2.png", BOTTLE_W, BOTTLE_H, liquid(rgba))
    picture(base + "4.png", BOTTLE_W, BOTTLE_H, brush_tip(rgba))
    picture(base + "5.png", BOTTLE_W, BOTTLE_H, cap(rgba))
    picture(base + "6.png", BOTTLE_W, BOTTLE_H, draw_cap_shine)

for name, fill, label in (("pattern", "sky", "图案"), ("sticker", "pink", "贴纸"), ("deco", "gold", "饰品")):
    box("content/nail/tools/%s.png" % name, 90, 90, fill, border="ink", border_width=3, radius=16,
        highlight="white", highlight_rows=10, label=label, label_size=22)
    disc("content/nail/tools/%s_use.png" % name, 50, 50, fill, border="ink", border_width=2)

# --- the remover --------------------------------------------------------------------------------------------


def draw_remover(image, d):
    w, h = image.size
    d.rounded_rectangle((6, 30, w - 7, h - 2), radius=14, fill=(200, 235, 250, 230), outline=EDGE, width=3)
    d.rectangle((24, 6, w - 25, 32), fill=colour("white"), outline=EDGE, width=3)
    draw_label(image, d, "卸甲", (6, 50, w - 6, h - 10), "blue", 20)


def cotton(stain):
    def draw(image, d):
        w, h = image.size
        d.ellipse((2, 2, w - 3, h - 3), fill=colour("white"), outline=colour("stone"), width=2)
        if stain:
            d.ellipse((w * 0.3, h * 0.3, w * 0.7, h * 0.7), fill=(240, 150, 180, 200))
    return draw


picture("content/nail/nail_remover_d.png", 80, 110, draw_remover)
picture("content/nail/nail_remover_cotton_d.png", 56, 44, cotton(False))
picture("content/nail/nail_remover_cotton_s.png", 56, 44, cotton(True))

# --- grid icons and the pictures on the nail ------------------------------------------------------------------


def card(d, w, h, fill="white"):
    d.rounded_rectangle((0, 0, w - 1, h - 1), radius=16, fill=colour("white"))
    d.rounded_rectangle((3, 3, w - 4, h - 4), radius=13, fill=colour(fill))


with open(os.path.join(HERE, "..", "content", "nail", "pure", "rgba.csv"), encoding="utf-8") as table:
    POLISH = [(int(r["r"]), int(r["g"]), int(r["b"]), 255) for r in csv.DictReader(table)]


def polish_icon(rgba, n):
    def draw(image, d):
        card(d, 96, 96, "cream")
        d.rounded_rectangle((30, 34, 66, 88), radius=10, fill=rgba, outline=EDGE, width=2)
        d.rectangle((38, 10, 58, 34), fill=(60, 60, 70, 255))
        draw_label(image, d, str(n), (4, 66, 28, 92), "ink", 16)
    return draw


for n, rgba in enumerate(POLISH, start=1):
    picture("content/nail/pure/icon/%d.png" % n, 96, 96, polish_icon(rgba, n))

BLING = [(255, 215, 0), (255, 255, 255), (255, 120, 200), (120, 200, 255), (180, 120, 255), (255, 90, 90),
         (90, 220, 140), (255, 170, 60), (230, 230, 255), (255, 200, 230), (120, 255, 240), (255, 240, 140)]


def bling_icon(rgb, n):
    def draw(image, d):
        card(d, 96, 96, "purple")
        for i in range(7):
            a = i * 2 * math.pi / 7
            x, y = 48 + 24 * math.cos(a), 44 + 24 * math.sin(a)
            d.polygon(star_points(x, y, 9, 3, points=4), fill=rgb + (255,))
        d.polygon(star_points(48, 44, 13, 4, points=4), fill=rgb + (255,))
        draw_label(image, d, str(n), (4, 70, 92, 94), "white", 16)
    return draw


for n, rgb in enumerate(BLING, start=1):
    picture("content/nail/bling/icon/%d.png" % n, 96, 96, bling_icon(rgb, n))

LIGHT, MID = (255, 255, 255, 255), (200, 200, 200, 255)


def pattern_motif(d, n, w, h, scale):
    """Pattern n drawn over w x h in white and grey."""
    kind = (n - 1) % 6
    step = 40 * scale
    if kind == 0:      # stripes
        for x in range(-int(h), int(w), int(step)):
            d.line((x, h, x + h, 0), fill=LIGHT, width=max(2, int(10 * scale)))
    elif kind == 1:    # dots
        for row, y in enumerate(range(0, int(h), int(step))):
            for x in range(int(step / 2 * (row % 2)), int(w), int(step)):
                r = 8 * scale
                d.ellipse((x - r, y - r, x + r, y + r), fill=LIGHT)
    elif kind == 2:    # checks
        for y in range(0, int(h), int(step)):
            for x in range(0, int(w), int(step)):
                if (x // int(step) + y // int(step)) % 2 == 0:
                    d.rectangle((x, y, x + step / 2, y + step / 2), fill=MID)
    elif kind == 3:    # stars
        for row, y in enumerate(range(int(step / 2), int(h), int(step))):
            for x in range(int(step / 2 + step / 2 * (row % 2)), int(w), int(step)):
                d.polygon(star_points(x, y, 12 * scale, 5 * scale), fill=LIGHT)
    elif kind == 4:    # waves
        for y in range(0, int(h), int(step)):
            points = [(x, y + 8 * scale * math.sin(x / (10 * scale))) for x in range(0, int(w) + 1, 2)]
            d.line(points, fill=LIGHT, width=max(2, int(6 * scale)))
    else:              # hearts
        for row, y in enumerate(range(int(step / 2), int(h), int(step))):
            for x in range(int(step / 2 + step / 2 * (row % 2)), int(w), int(step)):
                r = 7 * scale
                d.ellipse((x - 2 * r, y - r, x, y + r), fill=MID)
                d.ellipse((x, y - r, x + 2 * r, y + r), fill=MID)
                d.polygon([(x - 2 * r, y + r * 0.3), (x + 2 * r, y + r * 0.3), (x, y + 2.4 * r)], fill=MID)


def pattern_picture(n):
    def draw(image, d):
        w, h = image.size
        pattern_motif(d, n, w, h, 1.0 + 0.25 * ((n - 1) // 6))
    return draw


def pattern_icon(n):
    def draw(image, d):
        if n == 1:
            card(d, 80, 80, "grey")
        pattern_motif(d, n, 80, 80, 0.5)
        draw_label(image, d, str(n), (2, 58, 24, 80), "ink", 14)
    return draw


for n in range(1, 13):
    picture("content/nail/pattern/%d.png" % n, 220, 400, pattern_picture(n))
    picture("content/nail/pattern/icon/%d.png" % n, 80, 80, pattern_icon(n))
box("content/nail/pattern/pattern_bg.png", 96, 96, "dark_grey", border="white", border_width=3, radius=16)
picture("content/nail/pattern/pattern_light.png", 96, 96,
        lambda image, d: d.rounded_rectangle((8, 6, 88, 30), radius=12, fill=(255, 255, 255, 70)))

STICKER_FILLS = ["rose", "gold", "sky", "light_green", "purple", "pink", "orange", "blue", "red", "yellow",
                 "lilac", "white", "light_red", "green", "light_blue", "brown"]


def sticker_shape(d, n, w, h):
    fill = colour(STICKER_FILLS[n - 1])
    cx, cy, r = w / 2, h / 2, min(w, h) * 0.42
    kind = (n - 1) % 4
    if kind == 0:
        d.ellipse((cx - r, cy - r * 0.6, cx, cy + r * 0.4), fill=fill)
        d.ellipse((cx, cy - r * 0.6, cx + r, cy + r * 0.4), fill=fill)
        d.polygon([(cx - r, cy - r * 0.05), (cx + r, cy - r * 0.05), (cx, cy + r)], fill=fill)
    elif kind == 1:
        d.polygon(star_points(cx, cy, r, r * 0.45), fill=fill, outline=colour("ink"))
    elif kind == 2:
        for i in range(5):
            a = i * 2 * math.pi / 5
            x, y = cx + r * 0.5 * math.cos(a), cy + r * 0.5 * math.sin(a)
            d.ellipse((x - r * 0.45, y - r * 0.45, x + r * 0.45, y + r * 0.45), fill=fill)
        d.ellipse((cx - r * 0.3, cy - r * 0.3, cx + r * 0.3, cy + r * 0.3), fill=colour("yellow"))
    else:
        d.polygon([(cx, cy - r), (cx + r * 0.3, cy - r * 0.3), (cx + r, cy), (cx + r * 0.3, cy + r * 0.3),
                   (cx, cy + r), (cx - r * 0.3, cy + r * 0.3), (cx - r, cy), (cx - r * 0.3, cy - r * 0.3)],
                  fill=fill, outline=colour("ink"))


def deco_shape(d, n, w, h):
    fill = colour(STICKER_FILLS[(n + 5) % 16])
    cx, cy, r = w / 2, h / 2, min(w, h) * 0.4
    if n % 2:   # a pearl
        d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=fill, outline=colour("ink"), width=2)
        d.ellipse((cx - r * 0.5, cy - r * 0.6, cx - r * 0.1, cy - r * 0.2), fill=colour("white"))
    else:       # a gem
        d.polygon([(cx, cy - r), (cx + r, cy - r * 0.2), (cx + r * 0.6, cy + r), (cx - r * 0.6, cy + r),
                   (cx - r, cy - r * 0.2)], fill=fill, outline=colour("ink"))
        d.line((cx - r, cy - r * 0.2, cx + r, cy - r * 0.2), fill=colour("white"), width=2)


def on_card(shape, n, fill):
    def draw(image, d):
        card(d, 96, 96, fill)
        shape(d, n, 96, 96)
        draw_label(image, d, str(n), (2, 70, 26, 94), "ink", 14)
    return draw


for n in range(1, 17):
    picture("content/nail/sticker/%d.png" % n, 70, 70, lambda image, d, n=n: sticker_shape(d, n, 70, 70))
    picture("content/nail/sticker/icon/%d.png" % n, 96, 96, on_card(sticker_shape, n, "cream"))
    picture("content/nail/deco/%d.png" % n, 50, 50, lambda image, d, n=n: deco_shape(d, n, 50, 50))
    picture("content/nail/deco/icon/%d.png" % n, 96, 96, on_card(deco_shape, n, "light_pink"))

# --- the bar's apply-to-all button and the zoom prompt --------------------------------------------------------

disc("ui/public/btn_applyall.png", 84, 84, "orange", border="white", border_width=5, label="全部",
     label_fill="white")


def draw_zoom(image, d):
    w, h = image.size
    d.ellipse((4, 4, w - 5, h - 5), fill=(255, 255, 255, 200), outline=colour("rose"), width=4)
    for sx, sy in ((-1, -1), (1, 1)):
        x, y = w / 2 + sx * 26, h / 2 + sy * 26
        d.line((w / 2 + sx * 8, h / 2 + sy * 8, x, y), fill=colour("rose"), width=5)
        d.polygon([(x, y), (x - sx * 12, y), (x, y - sy * 12)], fill=colour("rose"))
    draw_label(image, d, "缩放", (0, h * 0.62, w, h - 8), "ink", 16)


picture("ui/nail/zoom_hand.png", 100, 100, draw_zoom)
