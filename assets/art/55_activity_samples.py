# Pictures of the sample activities the base layers' tests play: the models' parts
# (animation/sample/activity_models.ExportJson, animation/sample/dress_skeleton.*), their tools, and the item
# pictures and grid icons under the sample roots "content/sample/makeup" and "content/sample/dress", laid out
# as the game's own roots are. Item pictures are plain blocks of the item's colour with a small label in the
# middle, so a test reads the colour away from the label.
from artkit import box, disc, sheet

MODELS = "animation/sample/models/"
MAKEUP = "content/sample/makeup/"
DRESS = "content/sample/dress/"

# The make-up model: a face with an eye-shadow layer, a mask, two earrings; the dress model: a body and a
# top in two parts.
box(MODELS + "face.png", 160, 200, "skin", radius=40, label="face", label_size=18)
box(MODELS + "eye_shadow.png", 120, 40, "light_pink", label="shadow", label_size=10)
box(MODELS + "mask.png", 80, 30, "lilac", label="mask", label_size=10)
box(MODELS + "earing.png", 24, 40, "grey", label="ear", label_size=8)
box(MODELS + "body.png", 120, 120, "cream", label="body", label_size=14)
box(MODELS + "top_1.png", 100, 50, "grey", label="top 1", label_size=10)
box(MODELS + "top_2.png", 100, 40, "dark_grey", label="top 2", label_size=10)
sheet("animation/sample/dress_skeleton.png", 128, 128, [
    (0, 0, 64, 64, "cream"),      # body
    (64, 0, 64, 32, "grey"),      # top_1
    (64, 32, 64, 32, "dark_grey"),  # top_2
    (0, 64, 64, 64, "skin"),      # make_up, the face
])

# Tools (a picture at rest on the shelf and a working picture each) and the brush.
for name, fill in (("eye", "blue"), ("earings", "gold"), ("comb", "brown"), ("cream", "light_green"),
                   ("mud", "brown"), ("towel", "sky")):
    box("content/sample/tools/%s.png" % name, 80, 80, fill, border="ink", border_width=3, radius=12,
        label=name, label_size=16)
    disc("content/sample/tools/%s_use.png" % name, 40, 40, fill, border="ink", border_width=2)
disc("content/sample/brush.png", 16, 16, "white")

# Spa treatments the spa sample's painting tools reveal.
box("content/sample/spa/cream.png", 120, 40, "light_green", label="cream", label_size=10)
box("content/sample/spa/mud.png", 80, 30, "brown", label="mud", label_size=10, label_fill="white")

# Make-up items. Eye shadows 1, 2, 4 and 5 (3 is missing on purpose: its icon folder holds a note in its
# place), earrings 1 to 3 (item 3 in two parts, item 2 one picture for both ears, item 1 no picture).
EYES = {1: "blue", 2: "green", 4: "purple", 5: "rose"}
for n, fill in EYES.items():
    box(MAKEUP + "eye/%d.png" % n, 120, 40, fill, label="eye %d" % n, label_size=10)
    box(MAKEUP + "eye/icon/%d.png" % n, 90, 90, fill, border="ink", border_width=3, radius=10,
        label="eye %d" % n, label_size=16)
for n, fill in ((1, "grey"), (2, "pink"), (3, "gold")):
    box(MAKEUP + "earings/icon/%d.png" % n, 90, 90, fill, border="ink", border_width=3, radius=10,
        label="ear %d" % n, label_size=16)
box(MAKEUP + "earings/3_1.png", 24, 40, "gold", label="3L", label_size=8)
box(MAKEUP + "earings/3_2.png", 24, 40, "orange", label="3R", label_size=8)
box(MAKEUP + "earings/2.png", 24, 40, "pink", label="2", label_size=8)

# Dress items: tops 1 to 5 (no icon 3), item 1 in two parts, item 4 only its first part, item 5 one picture.
TOPS = {1: "light_blue", 2: "yellow", 4: "red", 5: "green"}
for n, fill in TOPS.items():
    box(DRESS + "top/icon/%d.png" % n, 90, 90, fill, border="ink", border_width=3, radius=10,
        label="top %d" % n, label_size=16)
box(DRESS + "top/1_1.png", 100, 50, "light_blue", label="1 up", label_size=10)
box(DRESS + "top/1_2.png", 100, 40, "sky", label="1 down", label_size=10)
box(DRESS + "top/4_1.png", 100, 50, "red", label="4 up", label_size=10)
box(DRESS + "top/5.png", 100, 50, "green", label="5", label_size=10)
