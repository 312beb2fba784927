# Pictures of the economy's screens: the star counter ("res/star.csb") with its digit atlas (20 by 30 cells
# from '0'), the amount popup ("res/get.csb"), the level badge with its fly-in, the diamond page
# ("res/grade.csb") and the level-up popup ("res/upgrade.csb").
import math

from artkit import box, colour, disc, draw_label, picture, star

# The star counter.
box("res/ui/star/star_bg.png", 190, 56, "cream", border="gold", border_width=4, radius=28)
star("res/ui/star/star.png", 52, "gold")


def draw_star_digits(image, draw):
    for index, digit in enumerate("0123456789"):
        draw_label(image, draw, digit, (index * 20, 0, index * 20 + 20, 30), "orange", 28)


picture("res/ui/star/star_digit.png", 200, 30, draw_star_digits)

# The amount popup: a panel with a star beside the amount.
box("res/ui/star/get_bg.png", 220, 96, (250, 235, 245, 230), border="gold", border_width=4, radius=30)

# The level badge ("btn_lv" of the button bars): its round background, the ring of seven diamond marks (each
# mark a full-ring picture with its gem at its own place, so all seven sit at the ring's middle), the
# task-progress ring, the portrait and the level plate.
BADGE = 104
GEM_COLOURS = ("pink", "sky", "lilac", "rose", "orange", "gold", "green")

box("res/assets_ld/public/button/btn_schedule/btn_schedule_bg.png", BADGE, BADGE, "cream", border="purple",
    border_width=5, radius=BADGE // 2)
box("ui/public/button/btn_schedule/btn_schedule_module_bg.png", BADGE, BADGE, (0, 0, 0, 0), border="lilac",
    border_width=8, radius=BADGE // 2)


def gem(draw, cx, cy, r, fill, outline="white"):
    points = [(cx, cy - r), (cx + r * 0.8, cy - r * 0.2), (cx, cy + r), (cx - r * 0.8, cy - r * 0.2)]
    draw.polygon(points, fill=colour(fill), outline=colour(outline))
    draw.line((cx - r * 0.8, cy - r * 0.2, cx + r * 0.8, cy - r * 0.2), fill=colour(outline), width=1)


def ring_mark(index):
    def draw_mark(image, draw):
        angle = math.radians(-90 + index * 360 / 7)
        cx = BADGE / 2 + math.cos(angle) * (BADGE / 2 - 8)
        cy = BADGE / 2 + math.sin(angle) * (BADGE / 2 - 8)
        gem(draw, cx, cy, 8, GEM_COLOURS[index])
    return draw_mark


for i in range(7):
    picture("ui/public/button/btn_schedule/btn_schedule_%d.png" % (i + 1), BADGE, BADGE, ring_mark(i))


def draw_progress_ring(image, draw):
    draw.ellipse((2, 2, BADGE - 3, BADGE - 3), outline=colour("green"), width=8)


picture("res/assets_ld/public/button/btn_schedule/btn_schedule_main.png", BADGE, BADGE, draw_progress_ring)
disc("ui/public/levelmodel/1.png", 76, 76, "skin", border="rose", border_width=4, label="公主", label_fill="rose")
box("res/assets_ld/public/button/btn_schedule/btn_schedule_lv.png", BADGE, 30, "purple", border="white",
    border_width=2, radius=14)

# The module diamonds: won ("_f", shown on the diamond page, flown into the badge) and still open ("_n").
for i, fill in enumerate(GEM_COLOURS):
    picture("res/assets_ld/grade/diamond/%d_f.png" % (i + 1), 96, 96,
            lambda image, draw, fill=fill: gem(draw, 48, 48, 44, fill, "white"))
    picture("res/assets_ld/grade/diamond/%d_n.png" % (i + 1), 96, 96,
            lambda image, draw: gem(draw, 48, 48, 44, (205, 195, 185, 150), "grey"))


def draw_selected(image, draw):
    draw.ellipse((2, 2, 101, 101), outline=colour("rose"), width=6)


picture("res/assets_ld/grade/diamond/selected.png", 104, 104, draw_selected)

# The fly-in's gift and star.
box("res/assets_ld/pk/popup/victory/v_gift.png", 64, 64, "rose", border="gold", border_width=4, radius=8,
    label="礼物", label_fill="white")
star("res/assets_ld/pk/popup/victory/v_star.png", 48, "gold")

# The diamond page ("res/grade.csb"): its panel, the hint pictures of the seven activities in the page's
# order, the page buttons, the close and go buttons.
ACTIVITIES = ("项链设计", "水疗", "美甲", "化妆", "换装", "选美比赛", "宿舍")
box("res/assets_ld/grade/grade_bg.png", 560, 720, "cream", border="purple", border_width=8, radius=40,
    highlight="light_pink", highlight_rows=90)
for i, name in enumerate(ACTIVITIES):
    box("res/assets_ld/grade/reminder/%d.png" % (i + 1), 300, 80, GEM_COLOURS[i], border="white",
        border_width=4, radius=24, label=name, label_fill="ink")
box("res/assets_ld/grade/btn_go.png", 170, 64, "green", border="white", border_width=4, radius=18,
    highlight="light_green", highlight_rows=16, label="前往", label_fill="white")
box("res/assets_ld/grade/btn_previouspage.png", 56, 90, "purple", border="white", border_width=3, radius=14,
    label="<", label_fill="white")
box("res/assets_ld/grade/btn_nextpage.png", 56, 90, "purple", border="white", border_width=3, radius=14,
    label=">", label_fill="white")
disc("res/assets_ld/grade/btn_close.png", 64, 64, "red", border="white", border_width=4, label="X",
     label_fill="white")

# The level-up popup ("res/upgrade.csb").
# A frame with a clear window, through which the unicorns behind the panel show.
def draw_upgrade_panel(image, draw):
    w, h = image.size
    draw.rounded_rectangle((0, 0, w - 1, h - 1), radius=40, fill=colour("gold"))
    draw.rounded_rectangle((8, 8, w - 9, h - 9), radius=34, fill=colour("cream"))
    draw.rounded_rectangle((8, 8, w - 9, 90), radius=34, fill=colour("yellow"))
    draw.rounded_rectangle((30, 110, w - 31, h - 230), radius=24, fill=colour("gold"))
    draw.rounded_rectangle((38, 118, w - 39, h - 238), radius=18, fill=(0, 0, 0, 0))


picture("res/assets_ld/upgrade/upgrade_panel.png", 500, 640, draw_upgrade_panel)
box("res/assets_ld/upgrade/btn_ok.png", 170, 64, "green", border="white", border_width=4, radius=18,
    highlight="light_green", highlight_rows=16, label="好的", label_fill="white")

# The end-of-module reward popup ("res/award.csb"): its panel, the stars, the doubling badge and the three
# buttons.
box("res/ui/award/award_bg.png", 480, 500, "cream", border="gold", border_width=8, radius=44,
    highlight="yellow", highlight_rows=90)
star("res/ui/award/award_star.png", 150, "gold")
disc("res/ui/award/award_double.png", 110, 110, "rose", border="white", border_width=5, label="x2",
     label_fill="white")
box("res/ui/award/btn_get.png", 200, 76, "green", border="white", border_width=4, radius=22,
    highlight="light_green", highlight_rows=18, label="领取", label_fill="white")
box("res/ui/award/btn_getfree.png", 210, 76, "rose", border="white", border_width=4, radius=22,
    highlight="pink", highlight_rows=18, label="看视频翻倍", label_fill="white")
