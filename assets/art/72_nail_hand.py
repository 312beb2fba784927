# Pictures of the nail salon's hand screen: the salon's background "bg/nail.png", the hand armature's
# pictures (animation/nail/hand/hand.ExportJson: the hand "hand0.png", the blank nail "nail.png"), the rings
# the hand wears ("content/nail/ring/<n>.png") and the grid icons of the rings and the five nail shapes, the
# shelf's ring boxes and nail files, the grid panel of "res/nail.csb" with its six pattern colour boxes, and
# the finger prompt of "res/prompt.csb". The ring icons are all drawn here (the free store's recipe leaves
# this category to this one).
import math

from PIL import Image, ImageDraw

from artkit import box, colour, disc, draw_label, picture

SUPER = 4


def gradient(draw, w, top, height, first, last):
    a, b = colour(first), colour(last)
    for row in range(height):
        t = row / max(1, height - 1)
        draw.line((0, top + row, w - 1, top + row), fill=tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(4)))


def draw_salon(image, draw):
    w, h = image.size
    gradient(draw, w, 0, 700, "lilac", "light_pink")
    # Shelves of polish bottles on the wall, a mirror, the counter under the hand.
    for shelf_y in (140, 260):
        draw.rectangle((30, shelf_y, 250, shelf_y + 10), fill=colour("brown"))
        for i, fill in enumerate(("rose", "gold", "sky", "purple", "light_green", "red")):
            x = 40 + i * 35
            draw.rounded_rectangle((x, shelf_y - 46, x + 22, shelf_y - 2), radius=6, fill=colour(fill))
            draw.rectangle((x + 7, shelf_y - 60, x + 15, shelf_y - 46), fill=colour("ink"))
    draw.ellipse((420, 60, 600, 300), fill=colour("gold"))
    draw.ellipse((432, 72, 588, 288), fill=colour("sky"))
    draw.rectangle((0, 700, w - 1, h - 1), fill=colour("cream"))
    draw.rectangle((0, 700, w - 1, 716), fill=colour("pink"))
    draw_label(image, draw, "美甲中心", (0, 320, w, 360), "purple", 30)


picture("bg/nail.png", 640, 960, draw_salon)

# --- the hand (armature space: x right, y up; the picture's pixel (310, 430) is the armature's origin) ------

HAND_W, HAND_H = 620, 660
ORIGIN = (310, 430)
# Each finger: its base on the palm and the centre of its nail, in armature space; finger 4 wears the ring.
FINGERS = {
    1: ((120, 10), (232, 170)),
    2: ((80, 90), (124, 318)),
    3: ((0, 110), (4, 384)),
    4: ((-85, 95), (-138, 333)),
    5: ((-135, 5), (-242, 100)),
}
FINGER_WIDTH = 70
SKIN_EDGE = (215, 160, 135, 255)


def to_pixel(point, scale=1):
    return ((ORIGIN[0] + point[0]) * scale, (ORIGIN[1] - point[1]) * scale)


def hand_mask(inset):
    big = Image.new("L", (HAND_W * SUPER, HAND_H * SUPER), 0)
    d = ImageDraw.Draw(big)
    # The palm and the wrist.
    d.ellipse((to_pixel((-155 + inset, 105 - inset), SUPER) + to_pixel((155 - inset, -225 + inset), SUPER)),
              fill=255)
    d.rectangle((to_pixel((-95 + inset, -120), SUPER) + to_pixel((95 - inset, -230), SUPER)), fill=255)
    width = (FINGER_WIDTH - 2 * inset) * SUPER
    for base, tip in FINGERS.values():
        dx, dy = tip[0] - base[0], tip[1] - base[1]
        length = math.hypot(dx, dy)
        end = (tip[0] + dx / length * 30, tip[1] + dy / length * 30)
        d.line(to_pixel(base, SUPER) + to_pixel(end, SUPER), fill=255, width=int(width))
        r = width / 2
        cx, cy = to_pixel(end, SUPER)
        d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=255)
    return big.resize((HAND_W, HAND_H), Image.LANCZOS)


def draw_hand(image, _draw):
    image.paste(Image.new("RGBA", image.size, SKIN_EDGE), (0, 0), hand_mask(0))
    image.paste(Image.new("RGBA", image.size, colour("skin")), (0, 0), hand_mask(4))
    draw = ImageDraw.Draw(image)
    # Knuckle creases across each finger, halfway up.
    for base, tip in FINGERS.values():
        mx, my = to_pixel(((base[0] + tip[0]) / 2, (base[1] + tip[1]) / 2))
        angle = math.degrees(math.atan2(-(tip[1] - base[1]), tip[0] - base[0]))
        draw.arc((mx - 22, my - 10, mx + 22, my + 10), angle + 200, angle + 340, fill=SKIN_EDGE, width=3)


picture("animation/nail/hand/hand0.png", HAND_W, HAND_H, draw_hand)
# The nail each finger bone shows before the salon's first render (the render's own size).
box("animation/nail/hand/nail.png", 220, 400, "light_pink", radius=60)

# The ring bone's picture before a ring is chosen: nothing to see.
picture("animation/nail/hand/ring0.png", 80, 36, lambda image, draw: None)

# --- rings and the grid's icons ----------------------------------------------------------------------------

RING_COLOURS = ["gold", "white", "rose", "sky", "light_green", "purple", "red", "orange", "blue", "pink",
                "yellow", "lilac"]
GEMS = ["red", "sky", "white", "gold", "rose", "light_blue", "green", "purple", "pink", "blue", "orange", "red"]


def ring(n):
    def draw(image, d):
        w, h = image.size
        band = colour(RING_COLOURS[n - 1])
        d.rounded_rectangle((0, h * 0.3, w - 1, h * 0.7), radius=8, fill=band, outline=colour("ink"), width=2)
        d.ellipse((w / 2 - 13, 2, w / 2 + 13, 28), fill=colour(GEMS[n - 1]), outline=colour("ink"), width=2)
    return draw


def ring_icon(n):
    def draw(image, d):
        w, h = image.size
        d.rounded_rectangle((0, 0, w - 1, h - 1), radius=16, fill=colour("white"))
        d.rounded_rectangle((3, 3, w - 4, h - 4), radius=13, fill=colour("lilac"))
        band = colour(RING_COLOURS[n - 1])
        d.ellipse((22, 34, 74, 86), outline=band, width=9)
        d.ellipse((36, 14, 60, 38), fill=colour(GEMS[n - 1]), outline=colour("ink"), width=2)
        draw_label(image, d, str(n), (6, 60, 28, 90), "ink", 18)
    return draw


for n in range(1, 13):
    picture("content/nail/ring/%d.png" % n, 80, 36, ring(n))
    picture("content/nail/ring/icon/%d.png" % n, 96, 96, ring_icon(n))

SHAPES = ["圆形", "尖形", "方形", "杏仁", "短甲"]


def shape_icon(n):
    def draw(image, d):
        w, h = image.size
        d.rounded_rectangle((0, 0, w - 1, h - 1), radius=16, fill=colour("white"))
        d.rounded_rectangle((3, 3, w - 4, h - 4), radius=13, fill=colour("light_pink"))
        top = {1: 14, 2: 8, 3: 18, 4: 10, 5: 34}[n]
        if n == 2:
            d.polygon([(48, top), (66, 46), (66, 70), (30, 70), (30, 46)], fill=colour("rose"))
        elif n == 3:
            d.rectangle((30, top, 66, 70), fill=colour("rose"))
        else:
            d.rounded_rectangle((30, top, 66, 70), radius=18 if n != 5 else 10, fill=colour("rose"))
        draw_label(image, d, SHAPES[n - 1], (4, 70, w - 4, h - 4), "ink", 16)
    return draw


for n in range(1, 6):
    picture("content/nail/nail/icon/%d.png" % n, 96, 96, shape_icon(n))

# --- the shelf's tools ---------------------------------------------------------------------------------------

for name, fill, label in (("ring_box", "gold", "戒指"), ("ring_box_rose", "rose", "戒指"),
                          ("file", "sky", "甲形"), ("file_green", "light_green", "甲形")):
    box("content/nail/tools/%s.png" % name, 90, 90, fill, border="ink", border_width=3, radius=16,
        highlight="white", highlight_rows=10, label=label, label_size=22)
    disc("content/nail/tools/%s_use.png" % name, 50, 50, fill, border="ink", border_width=2)

# --- the grid panel and the finger prompt ---------------------------------------------------------------------

box("ui/nail/make_nail_popup_bg2.png", 150, 540, "cream", border="lilac", border_width=6, radius=30)
disc("ui/nail/pattern_color.png", 50, 50, "white", border="lilac", border_width=4)
disc("ui/nail/pattern_color_on.png", 50, 50, "rose", border="white", border_width=4)


def draw_prompt(image, d):
    w, h = image.size
    d.ellipse((2, 2, w - 3, h - 3), outline=colour("white"), width=6)
    d.ellipse((16, 16, w - 17, h - 17), fill=(255, 255, 255, 120))


picture("ui/nail/prompt.png", 64, 64, draw_prompt)
