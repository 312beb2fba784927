# Pictures of the back massage: the model's two armature pages ("animation/backspa/backspa0.png" with the
# back and the oil spreads, "backspa1.png" with the small parts; their frames are listed in the pages'
# plists beside them), the oil skeleton's page, the five tools on the shelf, the sprites the steps put on the
# screen (pus, sticker, stone, tip-dot ring, oil glow) and the particles' pictures. The frame rectangles
# below must match the plists and the atlas.
from artkit import box, colour, disc, draw_label, glow, picture

BACK = (0, 0, 420, 560)
SPREAD = (420, 0, 180, 300)
ACNE = (0, 0, 24, 24)
MARK = (24, 0, 40, 40)
SUNBURN = (64, 0, 80, 56)
STICKER_SPOT = (144, 0, 60, 60)
STONE_SPOT = (0, 60, 70, 50)


def inside(rect, margin=0):
    x, y, w, h = rect
    return (x + margin, y + margin, x + w - 1 - margin, y + h - 1 - margin)


def draw_page0(image, draw):
    # The back: shoulders at the top, the spine down the middle, a towel at the bottom.
    x, y, w, h = BACK
    draw.rounded_rectangle((x + 10, y + 40, x + w - 11, y + h - 1), radius=90, fill=colour("skin"))
    draw.ellipse((x + 150, y, x + 270, y + 90), fill=colour("brown"))  # the hair bun
    draw.line((x + w // 2, y + 110, x + w // 2, y + h - 120), fill=(225, 185, 160, 255), width=6)
    for side in (-1, 1):
        cx = x + w // 2 + side * 95
        draw.arc((cx - 70, y + 90, cx + 70, y + 200), 200 if side < 0 else 270, 270 if side < 0 else 340,
                 fill=(225, 185, 160, 255), width=4)
    draw.rectangle((x + 10, y + h - 110, x + w - 11, y + h - 1), fill=colour("white"))
    draw.rectangle((x + 10, y + h - 110, x + w - 11, y + h - 96), fill=colour("sky"))
    # An oil spread: a glossy golden sheen.
    sx, sy, sw, sh = SPREAD
    draw.rounded_rectangle(inside(SPREAD, 4), radius=60, fill=(255, 215, 110, 150))
    draw.ellipse((sx + 40, sy + 40, sx + 90, sy + 150), fill=(255, 245, 200, 170))


def draw_page1(image, draw):
    draw.ellipse(inside(ACNE, 2), fill=colour("light_red"), outline=colour("red"), width=2)
    draw.ellipse((ACNE[0] + 8, ACNE[1] + 7, ACNE[0] + 14, ACNE[1] + 13), fill=colour("yellow"))
    draw.ellipse(inside(MARK), fill=(235, 150, 140, 200))
    draw.ellipse(inside(SUNBURN), fill=(235, 110, 90, 190))
    draw.rounded_rectangle(inside(STICKER_SPOT, 4), radius=10, fill=(255, 255, 255, 120),
                           outline=colour("light_pink"), width=3)
    draw.ellipse(inside(STONE_SPOT), fill=(240, 170, 130, 200), outline=colour("orange"), width=3)


picture("animation/backspa/backspa0.png", 600, 560, draw_page0)
picture("animation/backspa/backspa1.png", 256, 128, draw_page1)


# The oil skeleton's page: the sheen over the back (drawn larger), the bottle and a drop.
def draw_oil_page(image, draw):
    # Regions: sheen (0, 0, 128, 160), bottle (136, 0, 64, 128), drop (208, 8, 24, 32).
    draw.rounded_rectangle((2, 2, 125, 157), radius=40, fill=(255, 210, 90, 170))
    draw.ellipse((20, 20, 60, 90), fill=(255, 245, 200, 200))
    draw.rounded_rectangle((138, 34, 197, 125), radius=10, fill=colour("gold"), outline=colour("orange"), width=3)
    draw.rectangle((158, 2, 177, 34), fill=colour("brown"))
    draw_label(image, draw, "OIL", (138, 60, 198, 100), "brown", 14)
    draw.ellipse((210, 12, 229, 38), fill=colour("yellow"))


picture("animation/backspa/oil/skeleton.png", 256, 160, draw_oil_page)

# The tools on the shelf: a slot at rest, the tool itself shown on it and under the finger.
for name, fill, border in (("pimple", "white", "rose"), ("sticker", "light_pink", "rose"), ("spray", "sky", "blue"),
                           ("oil", "yellow", "orange"), ("stone", "stone", "dark_grey")):
    box("content/backspa/tools/%s.png" % name, 90, 90, fill, border=border, border_width=4, radius=18)
box("content/backspa/tools/pimple_u.png", 30, 110, "grey", border="dark_grey", border_width=3, radius=8)
box("content/backspa/tools/sticker_u.png", 64, 64, "pink", border="white", border_width=3, radius=12,
    label="贴纸", label_fill="white", label_size=18)
box("content/backspa/tools/spray_u.png", 50, 110, "white", border="blue", border_width=3, radius=10,
    label="SPF", label_size=12)
box("content/backspa/tools/oil_u.png", 56, 100, "gold", border="orange", border_width=3, radius=12,
    label="OIL", label_size=12)
disc("content/backspa/tools/stone_u.png", 70, 50, "dark_grey", border="ink", border_width=3)

# What the steps put on the screen.
glow("content/backspa/oil/oil_u2.png", 120, "gold", core=0.4)
disc("content/backspa/pus.png", 30, 26, "yellow", border=(230, 200, 120, 255), border_width=2)


def draw_sticker(image, draw, curled):
    w, h = image.size
    draw.rounded_rectangle((2, 2, w - 3, h - 3), radius=12, fill=colour("pink"), outline=colour("white"), width=4)
    draw_label(image, draw, "贴", (0, 0, w, h), "white", 26)
    if curled:
        draw.polygon([(w - 3, h - 28), (w - 3, h - 3), (w - 28, h - 3)], fill=colour("light_pink"))
        draw.line((w - 28, h - 3, w - 3, h - 28), fill=colour("rose"), width=3)


picture("content/backspa/sticker_u1.png", 64, 64, lambda image, draw: draw_sticker(image, draw, False))
picture("content/backspa/sticker_u2.png", 64, 64, lambda image, draw: draw_sticker(image, draw, True))


def draw_stone(image, draw):
    w, h = image.size
    draw.ellipse((1, 1, w - 2, h - 2), fill=colour("ink"), outline=colour("dark_grey"), width=3)
    draw.ellipse((14, 8, 34, 18), fill=(90, 90, 90, 255))


picture("content/backspa/stone_u.png", 70, 50, draw_stone)


def draw_ring(image, draw):
    w, h = image.size
    draw.ellipse((3, 3, w - 4, h - 4), outline=colour("orange"), width=5)


picture("content/backspa/dot_ring.png", 60, 60, draw_ring)

# The particles' pictures.
glow("particle/spray_water.png", 24, "light_blue", core=0.5)
glow("particle/backspa_hot.png", 32, (255, 240, 230, 255), core=0.2)
glow("particle/back_spa_done.png", 36, "gold", core=0.5)
