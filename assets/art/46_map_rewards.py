# Pictures of the academy map's reward popups: the seven-day sign-in ("res/daliybonus.csb"), the count-down
# gift's button and bag ("res/countdown.csb", "res/quantity_countdown_bag.csb"), the rate-us popup
# ("res/reputation.csb") and the award popup ("res/award2.csb"). The stars beside the amounts are the star
# counter's own picture.
from artkit import box, colour, disc, draw_present, picture, star_points

# Shared by the three popups.
disc("res/ui/reward/btn_close.png", 64, 64, "rose", border="white", border_width=5, label="X", label_fill="white",
     label_size=30)

# The sign-in board, its day cards (claimed ones grey with a tick) and the get button.
box("res/ui/daily/board.png", 560, 720, "cream", border="rose", border_width=6, radius=40, highlight="light_pink",
    highlight_rows=100)


def claimed_card(fill, border):
    def draw_card(image, draw):
        w, h = image.size
        draw.rounded_rectangle((0, 0, w - 1, h - 1), radius=16, fill=colour(border))
        draw.rounded_rectangle((4, 4, w - 5, h - 5), radius=13, fill=colour(fill))
        draw.ellipse((w - 40, h - 40, w - 8, h - 8), fill=colour("green"))
        draw.line((w - 33, h - 24, w - 26, h - 16, w - 14, h - 32), fill=colour("white"), width=4)

    return draw_card


for name, width, fill, border in (("day", 120, "light_pink", "rose"), ("day7", 250, "yellow", "orange")):
    box("res/ui/daily/%s.png" % name, width, 150, fill, border=border, border_width=4, radius=16)
    picture("res/ui/daily/%s_done.png" % name, width, 150, claimed_card("stone", "grey"))

for name, fill, light, label in (("btn_get", "green", "light_green", "领取"),
                                 ("btn_get_off", "grey", "stone", "已领取")):
    box("res/ui/daily/%s.png" % name, 220, 80, fill, border="white", border_width=4, radius=20, highlight=light,
        highlight_rows=20, label=label, label_fill="white", label_size=34)


# The count-down gift: a wrapped box on the map, the time's backing, the bag and its get button.
def draw_gift(image, draw):
    draw_present(image, draw, (0, 0) + image.size, "礼包", 30)


picture("res/ui/countdown/btn_countdown.png", 110, 110, draw_gift)
box("res/ui/countdown/name_bg.png", 150, 40, (60, 40, 70, 200), radius=20)
box("res/ui/countdown/bag_bg.png", 500, 560, "cream", border="rose", border_width=6, radius=36,
    highlight="light_pink", highlight_rows=90)
for name, fill, light in (("btn_get", "green", "light_green"), ("btn_get_off", "grey", "stone")):
    box("res/ui/countdown/%s.png" % name, 200, 76, fill, border="white", border_width=4, radius=20, highlight=light,
        highlight_rows=20, label="领取", label_fill="white", label_size=32)


# The rate-us board with its five stars drawn in.
def draw_rating_board(image, draw):
    w, h = image.size
    draw.rounded_rectangle((0, 0, w - 1, h - 1), radius=36, fill=colour("gold"))
    draw.rounded_rectangle((6, 6, w - 7, h - 7), radius=30, fill=colour("cream"))
    for i in range(5):
        draw.polygon(star_points(90 + i * 80, 170, 34, 14), fill=colour("gold"))


picture("res/ui/reputation/board.png", 500, 520, draw_rating_board)


# The map's award popup ("res/award2.csb"): its panel, and the picture of a dormitory decoration (a framed
# painting) for the award that grants one; a star award shows the gift popup's star.
box("res/ui/award2/award2_bg.png", 460, 440, "cream", border="lilac", border_width=8, radius=40,
    highlight="light_pink", highlight_rows=70)


def draw_decoration(image, draw):
    w, h = image.size
    draw.rounded_rectangle((4, 4, w - 5, h - 5), radius=10, fill=colour("brown"))
    draw.rectangle((16, 16, w - 17, h - 17), fill=colour("sky"))
    draw.polygon([(16, h - 17), (52, h * 0.45), (80, h - 40), (96, h * 0.55), (w - 17, h - 17)],
                 fill=colour("grass"))
    draw.ellipse((w - 52, 26, w - 28, 50), fill=colour("gold"))


picture("res/ui/award2/award_deco.png", 130, 110, draw_decoration)
