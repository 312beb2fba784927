# Pictures of the UI framework: the confirm dialogs' panel, buttons and rating stars ("res/popup.csb",
# "res/rateus.csb"), and the item grid's badges: the lock, the watch-video badge, the star-price tag with its
# digit atlas (14 by 18 cells from '0') and the selection mark.
from artkit import box, colour, draw_label, picture, star

box("res/ui/popup/dialog_bg.png", 480, 340, "cream", border="purple", border_width=6, radius=36)
for name, fill, light, label in (("btn_confirm", "green", "light_green", "确定"),
                                 ("btn_cancel", "red", "light_red", "取消"),
                                 ("btn_rate", "gold", "yellow", "去评分"),
                                 ("btn_later", "grey", "stone", "以后再说")):
    box("res/ui/popup/%s.png" % name, 170, 72, fill, border="white", border_width=4, radius=18,
        highlight=light, highlight_rows=18, label=label, label_fill="white", label_size=32)
star("res/ui/popup/rate_star.png", 60, "gold")


def draw_lock(image, draw):
    w, h = image.size
    draw.arc((w * 0.22, h * 0.04, w * 0.78, h * 0.7), 180, 360, fill=colour("white"), width=6)
    for x in (w * 0.22 + 3, w * 0.78 - 3):
        draw.line((x, h * 0.36, x, h * 0.5), fill=colour("white"), width=6)
    draw.rounded_rectangle((w * 0.08, h * 0.45, w * 0.92, h - 1), radius=6, fill=colour("white"))
    draw.rounded_rectangle((w * 0.08 + 3, h * 0.45 + 3, w * 0.92 - 3, h - 4), radius=4, fill=colour("grey"))
    draw.ellipse((w * 0.42, h * 0.62, w * 0.58, h * 0.78), fill=colour("ink"))


picture("ui/public/lock.png", 40, 46, draw_lock)


def draw_watch_video(image, draw):
    w, h = image.size
    draw.rounded_rectangle((0, 0, w - 1, h - 1), radius=12, fill=colour("white"))
    draw.rounded_rectangle((3, 3, w - 4, h - 4), radius=10, fill=colour("rose"))
    draw.polygon([(9, 10), (9, h - 10), (24, h / 2)], fill=colour("white"))
    draw_label(image, draw, "免费", (26, 4, w - 4, h - 4), "white", 18)


picture("ui/public/lock_getfree.png", 72, 40, draw_watch_video)

box("ui/public/lock_star.png", 64, 30, "gold", border="white", border_width=3, radius=15)


def draw_digits(image, draw):
    for index, digit in enumerate("0123456789"):
        draw_label(image, draw, digit, (index * 14, 0, index * 14 + 14, 18), "ink", 17)


picture("ui/public/lock_star_digit.png", 140, 18, draw_digits)


def draw_selection(image, draw):
    w, h = image.size
    draw.rounded_rectangle((0, 0, w - 1, h - 1), radius=24, fill=colour("rose"))
    draw.rounded_rectangle((6, 6, w - 7, h - 7), radius=18, fill=(250, 205, 225, 90))


picture("ui/public/icon_select.png", 124, 124, draw_selection)
