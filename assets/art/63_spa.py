# Pictures of the spa: the model's parts (the armature "animation/spa/spa.ExportJson", its page "spa0.png"
# and the skins of model 1 under "animation/spa/replace/model1/"), the tools of "content/spa/SpaConfig.csv"
# with their working pictures, the foam they leave, the tweezers' two pinching pictures, the step hint and the
# cream particle's picture. The eyelid's first frame and the eye white are drawn with the activity frame.
from artkit import box, colour, disc, glow, picture

MODEL = "animation/spa/replace/model1/"

HAIR = (150, 95, 55, 255)
WET_HAIR = (95, 60, 35, 255)
DRY_HAIR = (185, 125, 70, 255)
WATER = (120, 190, 250, 170)


def hair_shape(draw, w, h, fill, fringe):
    """A head of hair seen from the front: a dome over the head and a fringe reaching down to `fringe`."""
    draw.ellipse((0, 0, w - 1, h * 1.5), fill=fill)
    draw.rectangle((0, h * 0.55, 26, h - 1), fill=fill)
    draw.rectangle((w - 27, h * 0.55, w - 1, h - 1), fill=fill)
    draw.rectangle((0, h - 1, w - 1, h - 1), fill=(0, 0, 0, 0))
    # The face shows through below the dome.
    draw.ellipse((34, fringe, w - 35, h * 2), fill=(0, 0, 0, 0))


# --- the model's page: shoulders in a bathrobe (the bone "body") ----------------------------------------


def draw_body(image, draw):
    w, h = image.size
    draw.rounded_rectangle((20, 70, w - 21, h + 80), radius=110, fill=colour("white"))
    draw.polygon([(w / 2 - 70, 70), (w / 2, h - 1), (w / 2 + 70, 70)], fill=colour("skin"))
    draw.rectangle((w / 2 - 40, 0, w / 2 + 40, 90), fill=colour("skin"))
    draw.line((w / 2 - 70, 70, w / 2, h - 1), fill=colour("light_pink"), width=10)
    draw.line((w / 2 + 70, 70, w / 2, h - 1), fill=colour("light_pink"), width=10)


picture("animation/spa/spa0.png", 440, 260, draw_body)

# --- the face and its parts ------------------------------------------------------------------------------


def draw_face(image, draw):
    w, h = image.size
    draw.ellipse((0, 0, w - 1, h - 1), fill=colour("skin"))
    # Ears, nose and mouth; the eyes, brows and hair are bones of their own.
    draw.ellipse((-6, h * 0.42, 22, h * 0.62), fill=colour("skin"))
    draw.ellipse((w - 23, h * 0.42, w + 5, h * 0.62), fill=colour("skin"))
    draw.arc((w / 2 - 10, h * 0.5, w / 2 + 10, h * 0.62), 0, 180, fill=(215, 160, 140, 255), width=3)
    draw.chord((w / 2 - 34, h * 0.66, w / 2 + 34, h * 0.8), 0, 180, fill=colour("rose"))
    draw.ellipse((36, h * 0.56, 76, h * 0.64), fill=(250, 185, 185, 255))
    draw.ellipse((w - 77, h * 0.56, w - 37, h * 0.64), fill=(250, 185, 185, 255))


picture(MODEL + "h_model_spa.png", 250, 300, draw_face)


def draw_brows(image, draw):
    w, h = image.size
    for x in (20, w - 90):
        draw.arc((x, 6, x + 70, 50), 200, 340, fill=colour("dark_brown"), width=7)


picture(MODEL + "h_eyebrow.png", 200, 30, draw_brows)


def stray_brow(mirror):
    def draw(image, d):
        w, h = image.size
        for i in range(3):
            x = 8 + i * 7
            d.line((x, h - 2, x + (6 if mirror else -6) + 6, 2), fill=colour("dark_brown"), width=2)

    return draw


picture(MODEL + "brow_1.png", 30, 20, stray_brow(False))
picture(MODEL + "brow_2.png", 30, 20, stray_brow(True))


def draw_lids(closed):
    """The eyelids over both eyes: `closed` of 0 (open, a lash line above each eye) to 1 (shut)."""

    def draw(image, d):
        w, h = image.size
        for x0 in (10, w - 90):
            lid = int(6 + (h - 12) * closed)
            d.chord((x0, -lid, x0 + 80, lid), 0, 180, fill=colour("skin"))
            d.arc((x0, -lid, x0 + 80, lid), 0, 180, fill=colour("dark_brown"), width=4)

    return draw


picture(MODEL + "h_eyelid2.png", 200, 56, draw_lids(0.55))
picture(MODEL + "h_eyelid3.png", 200, 56, draw_lids(1.0))

# Dark circles under the eyes, spots of acne, and the painted layers of the face: scrub, mask, cream, powder.
picture(MODEL + "dark_circle.png", 70, 20,
        lambda image, d: d.ellipse((0, 0, 69, 19), fill=(120, 90, 140, 150)))
disc(MODEL + "acne.png", 14, 14, "red", border=(160, 40, 40, 255), border_width=2)


def face_layer(fill, dots=None, holes=False):
    def draw(image, d):
        w, h = image.size
        d.ellipse((0, 0, w - 1, h - 1), fill=fill)
        if holes:
            for x0 in (30, w - 110):
                d.ellipse((x0, h * 0.3, x0 + 80, h * 0.3 + 46), fill=(0, 0, 0, 0))
            d.ellipse((w / 2 - 36, h * 0.68, w / 2 + 36, h * 0.84), fill=(0, 0, 0, 0))
        if dots:
            for i in range(40):
                x = 30 + (i * 37) % (w - 60)
                y = 40 + (i * 53) % (h - 80)
                d.ellipse((x, y, x + 5, y + 5), fill=dots)

    return draw


picture(MODEL + "facial_scrub.png", 230, 280, face_layer((150, 210, 150, 200), dots=(90, 150, 90, 255)))
picture(MODEL + "facial_mask.png", 230, 280, face_layer((235, 250, 240, 235), holes=True))
picture(MODEL + "cream.png", 230, 280, face_layer((255, 240, 250, 150), dots=(255, 255, 255, 230)))


def draw_powder(image, d):
    w, h = image.size
    d.ellipse((0, 0, 70, h - 1), fill=(245, 150, 160, 170))
    d.ellipse((w - 71, 0, w - 1, h - 1), fill=(245, 150, 160, 170))


picture(MODEL + "powder.png", 200, 50, draw_powder)

# --- the hair: messy at the start, wet (two pictures that flutter under the drier), dry, conditioned, the
# towel, and the water running down it (six pictures) -----------------------------------------------------


def draw_mess(image, d):
    w, h = image.size
    hair_shape(d, w, h, HAIR, 150)
    for i in range(9):
        x = 20 + i * 36
        d.line((x, 30 + (i % 3) * 10, x + 30 - (i % 2) * 50, -4), fill=HAIR, width=9)
    d.line((60, 60, 280, 40), fill=(120, 75, 40, 255), width=4)


def draw_wet(step):
    def draw(image, d):
        w, h = image.size
        hair_shape(d, w, h, WET_HAIR, 150)
        for i in range(6):
            x = 40 + i * 50 + (8 if step == 2 else 0)
            y = 60 + (i % 3) * 25 + (10 if step == 2 else 0)
            d.ellipse((x, y, x + 10, y + 16), fill=WATER)

    return draw


def draw_dry(image, d):
    w, h = image.size
    hair_shape(d, w, h, DRY_HAIR, 150)
    for i in range(5):
        d.arc((30 + i * 56, 20, 90 + i * 56, 80), 200, 340, fill=(215, 160, 100, 255), width=5)


def draw_conditioner(image, d):
    w, h = image.size
    d.ellipse((10, 10, w - 11, h * 1.4), fill=(250, 250, 235, 210))
    d.ellipse((44, 140, w - 45, h * 2), fill=(0, 0, 0, 0))


def draw_towel(image, d):
    w, h = image.size
    d.ellipse((0, 0, w - 1, h * 1.3), fill=colour("light_pink"))
    d.ellipse((40, 150, w - 41, h * 2), fill=(0, 0, 0, 0))
    for y in (40, 80, 120):
        d.arc((20, y - 30, w - 21, y + 40), 200, 340, fill=colour("pink"), width=6)


def draw_water(step):
    def draw(image, d):
        w, h = image.size
        for i in range(7):
            x = 20 + i * 42
            top = (step * 14 + i * 23) % 60
            d.line((x, top, x + 4, top + 120), fill=WATER, width=6)
            d.ellipse((x - 4, top + 120, x + 10, top + 136), fill=WATER)

    return draw


picture(MODEL + "mess_hair.png", 340, 200, draw_mess)
picture(MODEL + "wet_hair_1.png", 340, 200, draw_wet(1))
picture(MODEL + "wet_hair_2.png", 340, 200, draw_wet(2))
picture(MODEL + "dry_hair.png", 340, 200, draw_dry)
picture(MODEL + "conditioner_on_hair.png", 320, 190, draw_conditioner)
picture(MODEL + "towel_on_hair.png", 360, 230, draw_towel)
for n in range(1, 7):
    picture(MODEL + "water_run_%d.png" % n, 320, 200, draw_water(n))
picture(MODEL + "water_drop.png", 200, 60,
        lambda image, d: [d.ellipse((20 + i * 40, 10 + (i % 2) * 20, 34 + i * 40, 30 + (i % 2) * 20),
                                    fill=WATER) for i in range(4)])

# --- the tools: a picture at rest on the shelf and a working picture each ---------------------------------

TOOLS = (
    ("shampoo", "pink", "洗发水"),
    ("shower", "light_blue", "花洒"),
    ("conditioner", "lilac", "护发素"),
    ("drier", "orange", "吹风机"),
    ("towel", "light_pink", "毛巾"),
    ("cleanser", "light_green", "洗面奶"),
    ("scrub", "green", "磨砂"),
    ("sponge", "yellow", "海绵"),
    ("steamer", "sky", "蒸脸"),
    ("acne", "red", "祛痘"),
    ("fan", "light_blue", "冷风"),
    ("mask_brush", "white", "面膜"),
    ("eye_cream", "purple", "眼霜"),
    ("tweezers", "grey", "镊子"),
    ("cream", "cream", "面霜"),
    ("powder", "rose", "粉饼"),
)
for name, fill, label in TOOLS:
    box("content/spa/tools/%s.png" % name, 90, 90, fill, border="ink", border_width=3, radius=16,
        label=label, label_size=20)
    disc("content/spa/tools/%s_use.png" % name, 56, 56, fill, border="ink", border_width=3)

# The eye masks: a tray on the shelf; the mask itself is the select picture, carried in pairs.
box("content/spa/tools/eye_mask_tray.png", 110, 80, "white", border="sky", border_width=4, radius=20)


def draw_eye_mask(fill):
    def draw(image, d):
        w, h = image.size
        d.ellipse((0, 0, w - 1, h - 1), fill=colour(fill), outline=colour("ink"), width=3)
        d.arc((18, 10, w - 19, h - 12), 20, 160, fill=colour("white"), width=4)

    return draw


for n, fill in ((1, "light_green"), (2, "light_pink"), (3, "lilac")):
    picture("content/spa/tools/eye_mask_%d.png" % n, 90, 56, draw_eye_mask(fill))

# The tweezers' two pinching pictures (open, closed), its working picture and the cleared acne.


def tweezers(gap):
    def draw(image, d):
        w, h = image.size
        d.line((w / 2, h - 4, w / 2 - gap, 4), fill=colour("dark_grey"), width=6)
        d.line((w / 2, h - 4, w / 2 + gap, 4), fill=colour("dark_grey"), width=6)

    return draw


picture("content/spa/tweezers_u1.png", 56, 90, tweezers(18))
picture("content/spa/tweezers_u2.png", 56, 90, tweezers(3))

# The foam of the shampoo and the cleanser, which the shower heads wash away.
disc("content/spa/foam.png", 34, 34, (255, 255, 255, 230), border=(200, 225, 245, 255), border_width=3)
# The brush of the painting tools.
glow("content/spa/brush.png", 64, "white", core=0.8)

# The step hint of the dark-circle tool: an eye in a ring, blinking over the eyes.


def draw_indicate(image, d):
    w, h = image.size
    d.ellipse((2, 2, w - 3, h - 3), outline=colour("gold"), width=5)
    d.ellipse((w * 0.25, h * 0.35, w * 0.75, h * 0.65), fill=colour("white"), outline=colour("ink"), width=2)
    d.ellipse((w * 0.42, h * 0.4, w * 0.58, h * 0.6), fill=colour("purple"))


picture("ui/spa/eye_ball_indicate.png", 110, 80, draw_indicate)

# The cream particle's drop.
glow("particle/spa_cream.png", 32, (255, 230, 240, 255), core=0.5)
