"""Drawing kit for the asset pack's placeholder art.

Recipes in assets/art/*.py call the functions below to declare pictures and fonts; scripts/make-art.py
runs every recipe and writes the results into assets/. Every picture is drawn from what its recipe says
(sizes, shapes, colours, a label), so anyone can read and change it. Output is deterministic: the same
recipes give the same bytes.

Colours are (r, g, b) or (r, g, b, a) tuples, or a name from PALETTE. Sizes are in pixels.
"""

import math
import os

from PIL import Image, ImageDraw, ImageFont

# The pack's small palette: every recipe picks from it so the placeholder art reads as one set.
PALETTE = {
    "clear": (0, 0, 0, 0),
    "white": (255, 255, 255, 255),
    "black": (0, 0, 0, 255),
    "ink": (30, 30, 30, 255),
    "grey": (150, 150, 150, 255),
    "dark_grey": (110, 110, 110, 255),
    "red": (200, 70, 70, 255),
    "light_red": (240, 110, 110, 255),
    "green": (60, 170, 80, 255),
    "light_green": (100, 210, 120, 255),
    "blue": (70, 120, 210, 255),
    "light_blue": (150, 190, 245, 255),
    "sky": (175, 215, 245, 255),
    "pink": (240, 140, 185, 255),
    "light_pink": (250, 205, 225, 255),
    "rose": (215, 80, 130, 255),
    "purple": (140, 90, 150, 255),
    "lilac": (200, 170, 230, 255),
    "cream": (250, 235, 245, 255),
    "gold": (255, 200, 40, 255),
    "yellow": (255, 230, 90, 255),
    "orange": (240, 150, 40, 255),
    "brown": (120, 80, 50, 255),
    "dark_brown": (60, 40, 20, 255),
    "skin": (250, 215, 190, 255),
    "grass": (120, 190, 90, 255),
    "stone": (205, 195, 185, 255),
}

# The font used for labels: Debian's WenQuanYi Zen Hei covers Latin and Chinese.
LABEL_FONT = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"

_pictures = {}  # relative path -> callable drawing an Image
_fonts = {}  # relative path -> source font file
_current_recipe = [None]


def colour(c):
    """A palette name or a tuple, as an RGBA tuple."""
    if isinstance(c, str):
        if c not in PALETTE:
            raise ValueError("unknown palette colour '%s'" % c)
        return PALETTE[c]
    if len(c) == 3:
        return (c[0], c[1], c[2], 255)
    return tuple(c)


def _declare(table, path, value):
    if path in table:
        raise ValueError("%s is declared twice (again in %s)" % (path, _current_recipe[0]))
    table[path] = value


def declared(path):
    """Whether a recipe run before (or this one) already declares the picture at `path`."""
    return path in _pictures


def picture(path, width, height, draw):
    """Declares a picture drawn by `draw(image, ImageDraw)` on a clear RGBA canvas."""

    def render():
        image = Image.new("RGBA", (width, height), (0, 0, 0, 0))
        draw(image, ImageDraw.Draw(image))
        return image

    _declare(_pictures, path, render)


def font_file(path, source=LABEL_FONT):
    """Declares a font placed at `path`, copied from a font of the system."""
    _declare(_fonts, path, source)


def _font(size):
    return ImageFont.truetype(LABEL_FONT, max(6, int(size)))


def draw_label(image, draw, text, box=None, fill="ink", size=None):
    """Writes `text` centred in `box` (x0, y0, x1, y1; the whole picture by default), shrunk to fit."""
    if not text:
        return
    x0, y0, x1, y1 = box if box else (0, 0, image.width, image.height)
    size = size or max(8, min((y1 - y0) * 0.5, (x1 - x0) * 0.9 / max(1, len(text)) * 1.6))
    font = _font(size)
    while size > 6:
        left, top, right, bottom = draw.multiline_textbbox((0, 0), text, font=font, align="center")
        if right - left <= (x1 - x0) - 2 and bottom - top <= (y1 - y0) - 2:
            break
        size -= 1
        font = _font(size)
    left, top, right, bottom = draw.multiline_textbbox((0, 0), text, font=font, align="center")
    x = x0 + ((x1 - x0) - (right - left)) / 2 - left
    y = y0 + ((y1 - y0) - (bottom - top)) / 2 - top
    draw.multiline_text((x, y), text, font=font, fill=colour(fill), align="center")


def draw_present(image, draw, box, label, label_size):
    """A wrapped present with a gold ribbon and bow inside `box` (x0, y0, x1, y1), its label on the front."""
    x0, y0, x1, y1 = box
    mid = (x0 + x1) / 2
    draw.rounded_rectangle((x0 + 8, y0 + 34, x1 - 9, y1 - 9), radius=10, fill=colour("rose"))
    draw.rounded_rectangle((x0 + 2, y0 + 22, x1 - 3, y0 + 46), radius=8, fill=colour("pink"))
    draw.rectangle((mid - 9, y0 + 22, mid + 9, y1 - 9), fill=colour("gold"))
    draw.polygon([(mid, y0 + 24), (mid - 30, y0 + 2), (mid - 34, y0 + 24)], fill=colour("gold"))
    draw.polygon([(mid, y0 + 24), (mid + 30, y0 + 2), (mid + 34, y0 + 24)], fill=colour("gold"))
    draw_label(image, draw, label, (x0 + 8, y0 + 52, x1 - 8, y1 - 12), "white", label_size)


def solid(path, width, height, fill):
    """A picture of one colour."""
    picture(path, width, height, lambda image, draw: draw.rectangle((0, 0, width - 1, height - 1), fill=colour(fill)))


def box(path, width, height, fill, border=None, border_width=0, radius=0, highlight=None, highlight_rows=0,
        label=None, label_fill="ink", label_size=None):
    """A (rounded) box with an optional border, a lighter band along its top and a centred label.

    Buttons, panels, bars, badges and item icons are all boxes; the label says what the picture is."""

    def draw_box(image, draw):
        rect = (0, 0, width - 1, height - 1)
        if border and border_width > 0:
            draw.rounded_rectangle(rect, radius=radius, fill=colour(border))
            inner = (border_width, border_width, width - 1 - border_width, height - 1 - border_width)
            inner_radius = max(0, radius - border_width)
        else:
            inner, inner_radius = rect, radius
        draw.rounded_rectangle(inner, radius=inner_radius, fill=colour(fill))
        if highlight and highlight_rows > 0:
            band = Image.new("RGBA", (width, height), (0, 0, 0, 0))
            ImageDraw.Draw(band).rounded_rectangle(inner, radius=inner_radius, fill=colour(highlight))
            mask = Image.new("L", (width, height), 0)
            ImageDraw.Draw(mask).rectangle((0, inner[1], width, inner[1] + highlight_rows - 1), fill=255)
            image.paste(band, (0, 0), mask)
        draw_label(image, draw, label, inner, label_fill, label_size)

    picture(path, width, height, draw_box)


def disc(path, width, height, fill, border=None, border_width=0, label=None, label_fill="ink", label_size=None):
    """An ellipse filling the picture, with an optional border and label."""

    def draw_disc(image, draw):
        rect = (0, 0, width - 1, height - 1)
        if border and border_width > 0:
            draw.ellipse(rect, fill=colour(border))
            rect = (border_width, border_width, width - 1 - border_width, height - 1 - border_width)
        draw.ellipse(rect, fill=colour(fill))
        draw_label(image, draw, label, rect, label_fill, label_size)

    picture(path, width, height, draw_disc)


def star_points(cx, cy, outer, inner, points=5, turn=-90.0):
    result = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180.0 / points)
        result.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return result


def star(path, size, fill, label=None, label_fill="ink"):
    """A five-pointed star."""

    def draw_star(image, draw):
        draw.polygon(star_points(size / 2, size * 0.53, size * 0.47, size * 0.2), fill=colour(fill))
        draw_label(image, draw, label, (size * 0.3, size * 0.35, size * 0.7, size * 0.7), label_fill)

    picture(path, size, size, draw_star)


def glow(path, size, fill="white", core=0.3):
    """A round soft spot: full colour inside `core` of the radius, fading out to the edge (particles)."""

    def draw_glow(image, draw):
        r, g, b, a = colour(fill)
        centre = (size - 1) / 2.0
        radius = size / 2.0
        px = image.load()
        for y in range(size):
            for x in range(size):
                d = math.hypot(x - centre, y - centre) / radius
                t = 1.0 if d <= core else max(0.0, 1.0 - (d - core) / (1.0 - core))
                px[x, y] = (r, g, b, int(round(a * t * t)))

    picture(path, size, size, draw_glow)


def sheet(path, width, height, blocks):
    """An atlas page of solid blocks: `blocks` is a list of (x, y, w, h, colour) from the top left."""

    def draw_sheet(image, draw):
        for x, y, w, h, fill in blocks:
            draw.rectangle((x, y, x + w - 1, y + h - 1), fill=colour(fill))

    picture(path, width, height, draw_sheet)


def cross(path, size, fill, thickness):
    """A tick-like cross mark on a clear picture (check boxes)."""

    def draw_cross(image, draw):
        m = size * 0.2
        draw.line((m, m, size - m, size - m), fill=colour(fill), width=thickness)
        draw.line((m, size - m, size - m, m), fill=colour(fill), width=thickness)

    picture(path, size, size, draw_cross)


def recipes():
    return _pictures, _fonts


def begin_recipe(name):
    _current_recipe[0] = name


def render(path):
    return _pictures[path]()


def font_source(path):
    return os.path.realpath(_fonts[path])
