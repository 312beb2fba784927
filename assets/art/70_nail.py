# The nail salon's finger and nails ("content/nail/finger.png", the five shape folders
# "content/nail/nail/<shape>/", each with its stencil 1.png, base 2.png and top 3.png), the polish brush
# "content/brush/solid_brush_96.png" and the twelve glitter stamps "content/nail/bling/<n>.png".
#
# Geometry the finger layer relies on: every shape's pictures are 220 x 400 (the nail container takes that
# size from shape 1), the nail stands in columns 40 to 180 with its cuticle end 40 rows above the bottom, and
# its tip 30 rows below the top margin of the shape's sticker area (70, 50, 90, 75, 125 for shapes 1 to 5).
# The finger's axis is 26 columns left of the picture's middle, under the nail container.
import math
import random

from PIL import Image, ImageDraw

from artkit import colour, picture

NAIL_W, NAIL_H = 220, 400
LEFT, RIGHT = 40, 180          # the nail's columns
CUTICLE = NAIL_H - 40          # the nail's lowest row (rows counted from the top)
TOP_MARGINS = {1: 70, 2: 50, 3: 90, 4: 75, 5: 125}
SUPER = 4                      # outlines are drawn 4 times larger and scaled down, for smooth edges

NAIL_FILL = (250, 222, 222, 255)
NAIL_EDGE = (205, 140, 150, 255)


def fill(image, rgba, mask):
    """Lays the colour `rgba` over `image` wherever the L mask `mask` is set (its value times the colour's
    alpha), blending as a painter would."""
    rgba = colour(rgba)
    layer = Image.new("RGBA", image.size, rgba[:3] + (0,))
    layer.putalpha(mask.point(lambda v: v * rgba[3] // 255))
    image.alpha_composite(layer)


def nail_outline(shape):
    """The nail's outline for `shape`, as points in picture coordinates (x right, y down): the cuticle's
    shallow arc from the left corner to the right one, then the tip from right to left."""
    tip = TOP_MARGINS[shape] + 30
    mid = (LEFT + RIGHT) / 2.0
    half = (RIGHT - LEFT) / 2.0
    bottom = [(mid - half * math.cos(math.pi * i / 20.0), CUTICLE - 18 + 18 * math.sin(math.pi * i / 20.0))
              for i in range(21)]
    top = []  # left to right
    if shape == 1:  # round: straight sides, a half-circle tip
        for i in range(31):
            a = math.pi * i / 30.0
            top.append((mid - half * math.cos(a), tip + half - half * math.sin(a)))
    elif shape == 2:  # stiletto: the sides meet in a point
        for i in range(31):
            t = i / 30.0
            top.append((LEFT + (RIGHT - LEFT) * t, tip + abs(t - 0.5) * 2 * half * 2.2))
    elif shape == 4:  # almond: a tall half-ellipse tip
        for i in range(31):
            a = math.pi * i / 30.0
            top.append((mid - half * math.cos(a), tip + half * 1.8 - half * 1.8 * math.sin(a)))
    else:  # square (3) and short squoval (5): a flat tip with rounded corners
        r = 14 if shape == 3 else 36
        for i in range(11):
            a = math.pi / 2 * i / 10.0
            top.append((LEFT + r - r * math.cos(a), tip + r - r * math.sin(a)))
        for i in range(11):
            a = math.pi / 2 + math.pi / 2 * i / 10.0
            top.append((RIGHT - r - r * math.cos(a), tip + r - r * math.sin(a)))
    return bottom + list(reversed(top))


def nail_mask(shape):
    """The nail's shape as an antialiased mask of the picture's size."""
    big = Image.new("L", (NAIL_W * SUPER, NAIL_H * SUPER), 0)
    ImageDraw.Draw(big).polygon([(x * SUPER, y * SUPER) for x, y in nail_outline(shape)], fill=255)
    return big.resize((NAIL_W, NAIL_H), Image.LANCZOS)


def stencil(shape):
    def draw(image, _draw):
        mask = nail_mask(shape)
        fill(image, "white", mask)
    return draw


def base(shape):
    def draw(image, _draw):
        mask = nail_mask(shape)
        fill(image, NAIL_EDGE, mask)
        inner = Image.new("L", (NAIL_W * SUPER, NAIL_H * SUPER), 0)
        ImageDraw.Draw(inner).polygon([(x * SUPER, y * SUPER) for x, y in nail_outline(shape)], fill=255)
        inner = inner.resize((NAIL_W, NAIL_H), Image.LANCZOS).point(lambda v: 255 if v == 255 else 0)
        shrunk = Image.new("L", image.size, 0)
        # Keep a 3-pixel edge: a pixel is inside when its neighbours 3 away are inside too.
        src = inner.load()
        dst = shrunk.load()
        for y in range(3, NAIL_H - 3):
            for x in range(3, NAIL_W - 3):
                if src[x, y] and src[x - 3, y] and src[x + 3, y] and src[x, y - 3] and src[x, y + 3]:
                    dst[x, y] = 255
        fill(image, NAIL_FILL, shrunk)
        # The lunula: a paler half-moon above the cuticle.
        moon = Image.new("L", image.size, 0)
        ImageDraw.Draw(moon).ellipse((LEFT + 30, CUTICLE - 70, RIGHT - 30, CUTICLE + 10), fill=255)
        moon = Image.composite(moon, Image.new("L", image.size, 0), shrunk)
        fill(image, (255, 240, 240, 255), moon)
    return draw


def top(shape):
    def draw(image, _draw):
        mask = nail_mask(shape)
        # A translucent gloss streak down the left of the nail, inside the shape.
        gloss = Image.new("L", image.size, 0)
        tip = TOP_MARGINS[shape] + 30
        ImageDraw.Draw(gloss).rounded_rectangle((LEFT + 22, tip + 40, LEFT + 40, CUTICLE - 50), radius=9,
                                                fill=120)
        gloss = Image.composite(gloss, Image.new("L", image.size, 0), mask)
        fill(image, "white", gloss)
    return draw


for n in TOP_MARGINS:
    folder = "content/nail/nail/%d/" % n
    picture(folder + "1.png", NAIL_W, NAIL_H, stencil(n))
    picture(folder + "2.png", NAIL_W, NAIL_H, base(n))
    picture(folder + "3.png", NAIL_W, NAIL_H, top(n))


# The finger: a column of skin 200 wide with a round tip at the top, its axis at column 124.
FINGER_W, FINGER_H = 300, 740
AXIS = FINGER_W / 2 - 26


def finger(image, _draw):
    big = Image.new("L", (FINGER_W * SUPER, FINGER_H * SUPER), 0)
    d = ImageDraw.Draw(big)
    half = 100
    d.rounded_rectangle(((AXIS - half) * SUPER, 0, (AXIS + half) * SUPER, (FINGER_H + half) * SUPER),
                        radius=half * SUPER, fill=255)
    mask = big.resize((FINGER_W, FINGER_H), Image.LANCZOS)
    fill(image, (215, 160, 135, 255), mask)
    inner = Image.new("L", (FINGER_W * SUPER, FINGER_H * SUPER), 0)
    ImageDraw.Draw(inner).rounded_rectangle(((AXIS - half + 4) * SUPER, 4 * SUPER, (AXIS + half - 4) * SUPER,
                                             (FINGER_H + half) * SUPER), radius=(half - 4) * SUPER, fill=255)
    fill(image, "skin", inner.resize((FINGER_W, FINGER_H), Image.LANCZOS))
    draw = ImageDraw.Draw(image)
    # Two knuckle creases.
    for y in (470, 500, 640):
        draw.arc((AXIS - 60, y - 12, AXIS + 60, y + 12), 20, 160, fill=(215, 160, 135, 255), width=3)


picture("content/nail/finger.png", FINGER_W, FINGER_H, finger)


def solid_brush(image, _draw):
    big = Image.new("L", (96 * SUPER, 96 * SUPER), 0)
    ImageDraw.Draw(big).ellipse((0, 0, 96 * SUPER - 1, 96 * SUPER - 1), fill=255)
    fill(image, "white", big.resize((96, 96), Image.LANCZOS))


picture("content/brush/solid_brush_96.png", 96, 96, solid_brush)


# Glitter stamps: a few sparkles of one colour each on a clear 24 x 24 picture, placed by a fixed seed.
BLING = [(255, 215, 0), (255, 255, 255), (255, 120, 200), (120, 200, 255), (180, 120, 255), (255, 90, 90),
         (90, 220, 140), (255, 170, 60), (230, 230, 255), (255, 200, 230), (120, 255, 240), (255, 240, 140)]


def bling(n, rgb):
    def draw(image, d):
        rng = random.Random(n)
        for _ in range(5):
            x, y = rng.uniform(4, 20), rng.uniform(4, 20)
            r = rng.uniform(1.5, 3.5)
            d.polygon([(x, y - r * 1.8), (x + r * 0.5, y - r * 0.5), (x + r * 1.8, y), (x + r * 0.5, y + r * 0.5),
                       (x, y + r * 1.8), (x - r * 0.5, y + r * 0.5), (x - r * 1.8, y), (x - r * 0.5, y - r * 0.5)],
                      fill=rgb + (255,))
        for _ in range(6):
            x, y = rng.uniform(2, 22), rng.uniform(2, 22)
            d.ellipse((x - 1, y - 1, x + 1, y + 1), fill=rgb + (200,))
    return draw


for n, rgb in enumerate(BLING, start=1):
    picture("content/nail/bling/%d.png" % n, 24, 24, bling(n, rgb))
