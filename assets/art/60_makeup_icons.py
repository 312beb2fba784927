# Icons of the make-up scene's item grids, every category whole: "content/makeup/<category>/icon/<n>.png" for
# n = 1 to the category's size in the catalogue (the grid loads 1 to the folder's file count, so a folder
# holds nothing else). Each shows the item's colour, the category's name and the number. The eye, headwear,
# necklace, earring and hair-style icons serve the dress-up too.
import colorsys

from artkit import colour, draw_label, picture

CATEGORIES = (
    ("h_eyebrow", "眉毛", 8), ("eye", "美瞳", 12), ("blush_brush", "腮红", 20), ("eye_shadow", "眼影", 20),
    ("lip", "口红", 20), ("eyeliner", "眼线", 10), ("eyelash", "睫毛", 10), ("bling_eye_shadow", "闪粉", 12),
    ("bling_lip", "唇彩", 12), ("hair_style", "发型", 16), ("headwear", "头饰", 16), ("earings", "耳环", 16),
    ("necklace", "项链", 16),
)


def item_colour(n, count, offset=0.0):
    """The n-th of `count` colours around the colour wheel (1-based), light enough for a label."""
    r, g, b = colorsys.hsv_to_rgb(((n - 1) / count + offset) % 1.0, 0.55, 0.95)
    return (int(r * 255), int(g * 255), int(b * 255), 255)


def icon(path, fill, label, number):
    def draw_icon(image, draw):
        w, h = image.size
        draw.rounded_rectangle((0, 0, w - 1, h - 1), radius=18, fill=colour("white"))
        draw.rounded_rectangle((4, 4, w - 5, h - 5), radius=15, fill=fill)
        draw_label(image, draw, label, (6, 8, w - 6, h * 0.45), "ink", 22)
        draw_label(image, draw, str(number), (6, h * 0.45, w - 6, h - 8), "white", 36)

    picture(path, 100, 100, draw_icon)


for category, label, count in CATEGORIES:
    for n in range(1, count + 1):
        icon("content/makeup/%s/icon/%d.png" % (category, n), item_colour(n, count), label, n)
