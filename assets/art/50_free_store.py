# Pictures of the free store ("res/freestore.csb", "res/btn_freestore.csb") and the icons of its prizes: every
# catalogue row of lock kind 3 (the prize pool), at the path the store shows it under (the folder of its mode,
# its category, "/icon/", its id's last two digits). An activity recipe that later draws a whole category's
# icons takes these over: list the category in TAKEN_OVER then, or make-art stops on the path declared twice.
import csv
import os

from artkit import box, colour, disc, draw_label, picture, star

box("res/ui/freestore/store_bg.png", 580, 840, "cream", border="purple", border_width=6, radius=40)
box("res/ui/freestore/title_bg.png", 300, 64, "rose", border="white", border_width=4, radius=32)
disc("res/ui/freestore/btn_close.png", 64, 64, "red", border="white", border_width=4, label="X",
     label_fill="white", label_size=34)
box("res/ui/freestore/countdown_bg.png", 320, 44, "purple", radius=22)
box("res/ui/freestore/row_bg.png", 540, 140, "light_pink", border="pink", border_width=4, radius=24)
box("res/ui/freestore/icon_frame.png", 120, 120, "white", border="lilac", border_width=4, radius=18)
# What a prize shows before anything could be drawn for it: it then gives 5 stars.
star("res/ui/freestore/icon_stars.png", 96, "gold", label="+5")
box("res/ui/freestore/bar_bg.png", 220, 26, "white", border="lilac", border_width=3, radius=13)
box("res/ui/freestore/bar.png", 212, 18, "rose", radius=9)
for name, fill, light, label in (("btn_watch", "rose", "pink", "看视频"),
                                 ("btn_watch_disabled", "grey", "stone", "看视频"),
                                 ("btn_get", "green", "light_green", "领取")):
    box("res/ui/freestore/%s.png" % name, 150, 64, fill, border="white", border_width=4, radius=18,
        highlight=light, highlight_rows=16, label=label, label_fill="white", label_size=28)
box("res/ui/freestore/btn_freestore.png", 120, 120, "rose", border="gold", border_width=6, radius=30,
    highlight="pink", highlight_rows=30, label="免费\n商店", label_fill="white", label_size=30)

# The prize pool's icons, in the colour of the activity they belong to: the category above, the number below.
# The dress-up's categories draw their whole grids (65_dress_up.py), prizes included.
DRESS_UP_MODE = "3"
DRESS_UP_MAKEUP_SORTS = {"eye", "headwear", "necklace", "earings"}
FOLDERS = {2: ("content/makeup/", "pink"), 3: ("content/dress/", "sky"), 4: ("content/nail/", "lilac")}
# Categories whose icons an activity's recipe draws: (mode, sort); the nail design screen's in 74_nail_design.py.
TAKEN_OVER = {(4, sort) for sort in ("ring", "pure", "bling", "pattern", "sticker", "deco")} | {(2, sort) for sort in (
    "h_eyebrow", "eye", "blush_brush", "eye_shadow", "lip", "eyeliner", "eyelash", "bling_eye_shadow", "bling_lip",
    "hair_style", "headwear", "earings", "necklace")}  # the make-up's: 60_makeup_icons.py
CATALOGUE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "configs", "Quorva_0002_CN_KVR.csv")


def item_icon(path, fill, sort, number):
    def draw_icon(image, draw):
        w, h = image.size
        draw.rounded_rectangle((0, 0, w - 1, h - 1), radius=16, fill=colour("white"))
        draw.rounded_rectangle((3, 3, w - 4, h - 4), radius=13, fill=colour(fill))
        draw_label(image, draw, sort.replace("_", "\n"), (6, 6, w - 6, h * 0.5), "ink", 20)
        draw_label(image, draw, str(number), (6, h * 0.5, w - 6, h - 6), "white", 38)

    picture(path, 96, 96, draw_icon)


with open(CATALOGUE, encoding="utf-8") as table:
    for row in csv.DictReader(table):
        if (row["type"] != "3" or (int(row["mode"]), row["sort"]) in TAKEN_OVER
                or row["mode"] == DRESS_UP_MODE or row["sort"] in DRESS_UP_MAKEUP_SORTS):
            continue
        folder, fill = FOLDERS.get(int(row["mode"]), ("content/", "stone"))
        number = int(row["id"]) % 100
        item_icon("%s%s/icon/%d.png" % (folder, row["sort"], number), fill, row["sort"], number)
