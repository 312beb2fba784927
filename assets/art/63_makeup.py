# Pictures of the make-up scene: the face armature's pictures ("animation/makeup/make_up0.png", the bare face;
# "make_up1.png", the towel over the hair; "replace/model1/h_model_make.png", the face this scene gives it),
# the eye colours of the models ("content/makeup/h_eye/"), the pictures the painting tools reveal (per item,
# under "content/makeup/<category>/"), the eyelash styles and colours, the worn items (eye colours, hair
# styles, headwear, earrings, necklaces: the dress-up wears them too), the blusher tool's pictures per item,
# the cotton pad, the two step hints and the shelf's tools ("content/makeup/tools/"). The eyes' painted
# layers cover both eyes in one picture, 100 apart like the shared eye whites; each iris is a bone and a
# picture of its own (an eye colour's second iris is "<n>_2.png").
import colorsys

from artkit import box, colour, disc, draw_label, picture, star_points

ROOT = "content/makeup/"
EYE_GAP = 50  # each eye's centre from the middle


def hue(n, count, saturation=0.6, value=0.9, offset=0.0, alpha=255):
    r, g, b = colorsys.hsv_to_rgb(((n - 1) / count + offset) % 1.0, saturation, value)
    return (int(r * 255), int(g * 255), int(b * 255), alpha)


# --- the face -----------------------------------------------------------------------------------------------


def face(neck):
    def draw_face(image, draw):
        w, h = image.size
        cx = w / 2
        # Neck and shoulders, then the face; the eyes, brows, lids and lips are bones of their own.
        draw.rectangle((cx - 55, h - 150, cx + 55, h - 40), fill=colour(neck))
        draw.rounded_rectangle((cx - 190, h - 60, cx + 190, h - 1), radius=40, fill=colour(neck))
        draw.ellipse((cx - 190, 20, cx + 190, h - 90), fill=colour("skin"))
        draw.ellipse((cx - 200, 230, cx - 170, 300), fill=colour("skin"))
        draw.ellipse((cx + 170, 230, cx + 200, 300), fill=colour("skin"))
        # The nose.
        draw.arc((cx - 16, 300, cx + 16, 340), 20, 160, fill=(215, 160, 140, 255), width=4)

    return draw_face


picture("animation/makeup/make_up0.png", 400, 560, face("skin"))
picture("animation/makeup/replace/model1/h_model_make.png", 400, 560, face((245, 205, 180, 255)))


def draw_towel(image, draw):
    w, h = image.size
    draw.rounded_rectangle((0, 20, w - 1, h - 1), radius=60, fill=colour("white"))
    draw.rounded_rectangle((40, 0, w - 41, h - 40), radius=60, fill=(245, 245, 250, 255))
    for y in range(40, h - 40, 24):
        draw.line((60, y, w - 60, y), fill=colour("light_blue"), width=3)


picture("animation/makeup/make_up1.png", 420, 150, draw_towel)


def iris(fill):
    def draw_iris(image, draw):
        w, h = image.size
        draw.ellipse((0, 0, w - 1, h - 1), fill=colour("ink"))
        draw.ellipse((3, 3, w - 4, h - 4), fill=fill)
        draw.ellipse((w / 2 - 8, h / 2 - 8, w / 2 + 8, h / 2 + 8), fill=colour("ink"))
        draw.ellipse((w / 2 + 3, 8, w / 2 + 11, 16), fill=colour("white"))

    return draw_iris


EYE_COLOURS = {1: "blue", 3: "green", 4: "brown", 5: "purple", 6: "rose"}
for n, fill in EYE_COLOURS.items():
    picture(ROOT + "h_eye/%d.png" % n, 44, 44, iris(colour(fill)))
# Eye colour 1's first iris is the frame recipe's "content/makeup/eye/1.png" (the spa wears it too).
picture(ROOT + "eye/1_2.png", 44, 44, iris(colour("blue")))
for n in range(2, 13):
    picture(ROOT + "eye/%d.png" % n, 44, 44, iris(hue(n, 12, 0.7, 0.85)))
    picture(ROOT + "eye/%d_2.png" % n, 44, 44, iris(hue(n, 12, 0.7, 0.85)))

# --- what the painting tools reveal (each picture the size of its canvas) -----------------------------------


def pair(shape):
    """A picture with the same shape over each eye (or cheek), `shape(draw, cx, h)`."""

    def draw_pair(image, draw):
        w, h = image.size
        gap = EYE_GAP if w < 320 else 110
        for side, cx in ((-1, w / 2 - gap), (1, w / 2 + gap)):
            shape(draw, cx, h, side)

    return draw_pair


def brow(fill, thickness):
    def shape(draw, cx, h, side):
        draw.arc((cx - 40, 8, cx + 40, h * 2), 200 if side < 0 else 210, 330 if side < 0 else 340, fill=fill,
                 width=thickness)

    return pair(shape)


for n in range(1, 9):
    picture(ROOT + "h_eyebrow/%d.png" % n, 220, 50, brow(hue(n, 8, 0.6, 0.45, 0.05), 6 + n % 4 * 2))
picture(ROOT + "eyebrow.png", 220, 50, brow((110, 75, 50, 255), 7))


def liner(fill):
    def shape(draw, cx, h, side):
        draw.arc((cx - 42, 4, cx + 42, h * 2), 190, 350, fill=fill, width=5)
        tip = cx + side * 42
        draw.line((tip, h / 2, tip + side * 14, 4), fill=fill, width=4)

    return pair(shape)


for n in range(1, 11):
    picture(ROOT + "eyeliner/%d.png" % n, 220, 30, liner(hue(n, 10, 0.7, 0.35)))


def shadow(fill, sparkle):
    def shape(draw, cx, h, side):
        draw.chord((cx - 44, 4, cx + 44, h * 2 - 8), 180, 360, fill=fill)
        if sparkle:
            for i, dx in enumerate((-30, -10, 10, 30)):
                draw.polygon(star_points(cx + dx, 14 + (i % 2) * 14, 7, 3), fill=colour("white"))

    return pair(shape)


for n in range(1, 21):
    picture(ROOT + "eye_shadow/%d.png" % n, 220, 60, shadow(hue(n, 20, 0.55, 0.9, alpha=170), False))
for n in range(1, 13):
    picture(ROOT + "bling_eye_shadow/%d.png" % n, 220, 60, shadow(hue(n, 12, 0.35, 1.0, 0.1, 140), True))


def cheeks(fill):
    def shape(draw, cx, h, side):
        draw.ellipse((cx - 48, 6, cx + 48, h - 6), fill=fill)

    return pair(shape)


for n in range(1, 21):
    picture(ROOT + "blush_brush/%d.png" % n, 330, 80, cheeks(hue(n, 20, 0.45, 0.95, 0.9, 150)))


def lips(fill, sparkle):
    def draw_lips(image, draw):
        w, h = image.size
        draw.chord((6, 4, w - 7, h - 4), 0, 180, fill=fill)
        draw.chord((6, 6, w - 7, h - 10), 180, 360, fill=fill)
        if sparkle:
            for dx in (-30, 0, 30):
                draw.polygon(star_points(w / 2 + dx, h / 2, 7, 3), fill=colour("white"))

    return draw_lips


for n in range(1, 21):
    picture(ROOT + "lip/%d.png" % n, 120, 50, lips(hue(n, 20, 0.75, 0.85, 0.9), False))
for n in range(1, 13):
    picture(ROOT + "bling_lip/%d.png" % n, 120, 50, lips(hue(n, 12, 0.4, 1.0, 0.9, 170), True))


def lashes(fill, count, length):
    def shape(draw, cx, h, side):
        for i in range(count):
            x = cx - 38 + 76 * i / max(1, count - 1)
            draw.line((x, h - 6, x + side * 6, h - 6 - length), fill=fill, width=3)
        draw.line((cx - 40, h - 5, cx + 40, h - 5), fill=fill, width=4)

    return pair(shape)


# Eyelash styles (page 5 draws style n whole) and each style's colours (page 6 paints them).
STYLES = {1: (7, 18), 2: (10, 26), 3: (13, 36)}
for style, (count, length) in STYLES.items():
    picture(ROOT + "eyelashes/%d/1.png" % style, 220, 50, lashes(colour("ink"), count, length))
    for m in range(1, 6):
        picture(ROOT + "eyelash/%d/%d.png" % (style, m), 220, 50, lashes(hue(m, 5, 0.7, 0.6, 0.6), count, length))

# --- what the model wears (hair, headwear, earrings, necklace) ------------------------------------------------


def hair_front(fill):
    def draw_hair(image, draw):
        w, h = image.size
        draw.chord((0, 0, w - 1, h * 1.6), 180, 360, fill=fill)
        draw.pieslice((40, 60, w / 2 + 20, h + 40), 180, 300, fill=fill)
        draw.pieslice((w / 2 - 20, 60, w - 41, h + 40), 240, 360, fill=fill)

    return draw_hair


def hair_back(fill):
    def draw_hair(image, draw):
        w, h = image.size
        draw.rounded_rectangle((0, 0, w - 1, h - 1), radius=200, fill=fill)

    return draw_hair


for n in range(1, 17):
    fill = hue(n, 16, 0.55, 0.55, 0.05)
    picture(ROOT + "hair_style/%d_1.png" % n, 460, 200, hair_front(fill))
    if n > 3 and n != 11:
        picture(ROOT + "hair_style/%d_2.png" % n, 500, 520, hair_back(fill))


def crown(fill, number):
    def draw_crown(image, draw):
        w, h = image.size
        draw.polygon([(10, h - 10), (10, 30), (w * 0.3, 60), (w / 2, 6), (w * 0.7, 60), (w - 11, 30),
                      (w - 11, h - 10)], fill=fill)
        draw.rectangle((10, h - 30, w - 11, h - 10), fill=colour("gold"))
        draw_label(image, draw, str(number), (0, h - 34, w, h - 6), "white", 18)

    return draw_crown


for n in range(1, 17):
    picture(ROOT + "headwear/%d.png" % n, 220, 110, crown(hue(n, 16, 0.6, 0.95), n))


def earring(fill):
    def draw_earring(image, draw):
        w, h = image.size
        draw.ellipse((w / 2 - 6, 0, w / 2 + 6, 12), fill=colour("gold"))
        draw.line((w / 2, 10, w / 2, 30), fill=colour("gold"), width=3)
        draw.ellipse((2, 28, w - 3, h - 2), fill=fill, outline=colour("white"), width=3)

    return draw_earring


def necklace(fill, number):
    def draw_necklace(image, draw):
        w, h = image.size
        draw.arc((10, -h, w - 11, h - 20), 20, 160, fill=colour("gold"), width=5)
        draw.polygon([(w / 2, h - 2), (w / 2 - 18, h - 34), (w / 2 + 18, h - 34)], fill=fill)
        draw_label(image, draw, str(number), (w / 2 - 18, h - 36, w / 2 + 18, h - 14), "white", 14)

    return draw_necklace


for n in range(1, 17):
    fill = hue(n, 16, 0.7, 0.95, 0.3)
    picture(ROOT + "earings/%d_1.png" % n, 40, 70, earring(fill))
    picture(ROOT + "earings/%d_2.png" % n, 40, 70, earring(fill))
    picture(ROOT + "necklace/%d.png" % n, 200, 90, necklace(fill, n))

# --- tools: the blusher per item, the cotton pad, the shelf ---------------------------------------------------


def brush_tool(fill, label, tip_up):
    def draw_tool(image, draw):
        w, h = image.size
        draw.rounded_rectangle((w / 2 - 10, h * 0.35, w / 2 + 10, h - 4), radius=8, fill=colour("brown"))
        draw.rectangle((w / 2 - 14, h * 0.3, w / 2 + 14, h * 0.42), fill=colour("grey"))
        draw.ellipse((w / 2 - 26, 2, w / 2 + 26, h * 0.36), fill=fill)
        if label:
            draw_label(image, draw, label, (0, h * 0.55, w, h * 0.8), "white", 16)

    return draw_tool


for n in range(1, 21):
    fill = hue(n, 20, 0.45, 0.95, 0.9)
    picture(ROOT + "blusher_%d_d.png" % n, 90, 130, brush_tool(fill, str(n), True))
    picture(ROOT + "blusher_brush%d_s.png" % n, 90, 130, brush_tool(fill, None, True))


def draw_remover(image, draw):
    w, h = image.size
    draw.rounded_rectangle((8, 30, w - 9, h - 2), radius=14, fill=colour("light_blue"))
    draw.rectangle((w / 2 - 14, 4, w / 2 + 14, 32), fill=colour("white"))
    draw_label(image, draw, "卸妆", (8, 50, w - 8, h - 20), "blue", 18)


picture(ROOT + "makeup_remover_d.png", 70, 100, draw_remover)
disc(ROOT + "makeup_remover_cotton_d.png", 70, 70, "white", border="light_blue", border_width=4)
disc(ROOT + "makeup_remover_cotton_s.png", 80, 80, "white", border="sky", border_width=3)


def hint(label):
    def draw_hint(image, draw):
        w, h = image.size
        draw.rounded_rectangle((0, 0, w - 1, h - 1), radius=20, outline=colour("gold"), width=5)
        draw_label(image, draw, label, (10, 10, w - 10, h - 10), "rose", 22)

    return draw_hint


picture("ui/makeup/brow_indicate.png", 320, 80, hint("画这里"))
picture("ui/makeup/eyelash_indicate.png", 320, 80, hint("画这里"))

# The shelf's tools: a resting picture with the tool's name and a working picture whose tip is at its top.
TOOLS = (("eye", "美瞳", "blue"), ("brow", "眉笔", "brown"), ("brow_brush", "眉刷", "dark_brown"),
         ("eyeliner", "眼线", "ink"), ("eye_shadow", "眼影", "lilac"), ("bling_shadow", "闪粉", "gold"),
         ("lash_style", "睫毛", "ink"), ("curler", "睫毛夹", "grey"), ("lash", "睫毛膏", "purple"),
         ("lipstick", "口红", "red"), ("lip_gloss", "唇彩", "pink"), ("glitter", "亮片", "yellow"),
         ("lip_glitter", "唇亮片", "rose"), ("hair", "发型", "brown"), ("headwear", "头饰", "gold"),
         ("earings", "耳环", "orange"), ("necklace", "项链", "gold"), ("perfume", "香水", "light_pink"))
for tag, label, fill in TOOLS:
    box(ROOT + "tools/%s.png" % tag, 96, 110, fill, border="white", border_width=4, radius=20, label=label,
        label_fill="white", label_size=22)
    picture(ROOT + "tools/%s_use.png" % tag, 60, 120, brush_tool(colour(fill), None, True))
