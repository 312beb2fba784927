# Pictures of the contest: the five venues (the stage backgrounds "bg/pk_bg/pk1..5.jpg" and their carousel
# cards "ui/pk/1..5.png"), the loading picture "bg/pk_bg.jpg", the carousel's price badge, the ten rivals
# ("content/pk/model/1..10.png", two per level), the contest layout's bars and "VS" ("res/pk.csb") and the
# result popup ("res/pk_popup.csb"). The popup's star and gift are drawn by 45_progress.py.
from PIL import ImageDraw

from artkit import box, colour, draw_label, picture, star, star_points

# Venue -> (name, wall colour, curtain colour, floor colour).
VENUES = [
    ("皇家礼堂", (250, 225, 235, 255), "rose", (200, 150, 110, 255)),
    ("星光舞台", (60, 50, 110, 255), "purple", (90, 80, 140, 255)),
    ("花园秀场", (190, 230, 200, 255), "green", (150, 200, 120, 255)),
    ("海滨T台", (175, 215, 245, 255), "blue", (240, 225, 180, 255)),
    ("水晶宫殿", (225, 235, 250, 255), "lilac", (200, 210, 235, 255)),
]


def draw_stage(image, draw, venue, scale):
    """A stage: the wall, the lights, the curtains drawn to the sides, the floor and its runway."""
    name, wall, curtain, floor = venue
    w, h = image.width, image.height
    draw.rectangle((0, 0, w - 1, h - 1), fill=wall)
    for i in range(7):
        x = int(w * (i + 0.5) / 7)
        draw.polygon([(x, 0), (x - int(60 * scale), int(h * 0.55)), (x + int(60 * scale), int(h * 0.55))],
                     fill=(255, 250, 210, 60))
        draw.ellipse((x - int(14 * scale), int(6 * scale), x + int(14 * scale), int(34 * scale)),
                     fill=colour("yellow"))
    top = int(h * 0.62)
    draw.rectangle((0, top, w - 1, h - 1), fill=floor)
    draw.polygon([(int(w * 0.38), top), (int(w * 0.62), top), (int(w * 0.85), h - 1), (int(w * 0.15), h - 1)],
                 fill=colour("light_pink") if curtain != "rose" else colour("cream"))
    for side in (0, 1):
        x0 = 0 if side == 0 else w - int(w * 0.16)
        draw.rectangle((x0, 0, x0 + int(w * 0.16), top + int(20 * scale)), fill=colour(curtain))
        for k in range(4):
            x = x0 + int(w * 0.04 * k) + int(w * 0.02)
            draw.line((x, 0, x, top + int(20 * scale)), fill=(0, 0, 0, 50), width=max(1, int(3 * scale)))
    draw.rectangle((0, 0, w - 1, int(40 * scale)), fill=colour(curtain))
    for k in range(0, w, max(8, int(40 * scale))):
        draw.ellipse((k, int(24 * scale), k + int(40 * scale), int(64 * scale)), fill=colour(curtain))
    return name


for i, venue in enumerate(VENUES):
    def draw_background(image, draw, venue=venue):
        name = draw_stage(image, draw, venue, 1.0)
        draw_label(image, draw, name, (180, 150, 460, 200), "gold", 40)

    picture("bg/pk_bg/pk%d.jpg" % (i + 1), 640, 960, draw_background)

    def draw_card(image, draw, venue=venue, number=i + 1):
        stage = image.crop((10, 56, 210, 290))
        draw_stage(stage, ImageDraw.Draw(stage), venue, 0.33)
        draw.rounded_rectangle((0, 0, 219, 299), radius=20, fill=colour("white"))
        image.paste(stage, (10, 56))
        draw.rounded_rectangle((10, 56, 209, 289), radius=12, outline=colour("gold"), width=4)
        draw_label(image, draw, "%d %s" % (number, venue[0]), (10, 8, 210, 52), "rose", 28)

    picture("ui/pk/%d.png" % (i + 1), 220, 300, draw_card)


def draw_loading(image, draw):
    draw.rectangle((0, 0, 639, 959), fill=colour("light_pink"))
    for k in range(12):
        cx, cy = 60 + (k * 173) % 560, 80 + (k * 311) % 800
        draw.polygon(star_points(cx, cy, 26, 11), fill=colour("gold"))
    draw_label(image, draw, "选美比赛", (120, 400, 520, 520), "rose", 72)


picture("bg/pk_bg.jpg", 640, 960, draw_loading)

# The carousel's price badge (shown at twice its size, the price's digits on it).
def draw_badge(image, draw):
    draw.ellipse((0, 0, 39, 23), fill=colour("rose"))
    draw.ellipse((2, 2, 37, 21), fill=(255, 240, 200, 255))
    draw.polygon(star_points(9, 12, 8, 3.5), fill=colour("gold"))


picture("ui/public/lock_star_l.png", 40, 24, draw_badge)

# The rivals: two per level (1 and 2 at level 1 ... 9 and 10 at level 5), 280 wide with their feet at the
# bottom centre, dressed finer as the levels rise.
RIVALS = [
    ("orange", "brown", "sky"), ("green", "dark_brown", "yellow"), ("blue", "gold", "pink"),
    ("purple", "dark_brown", "light_green"), ("red", "ink", "gold"), ("sky", "gold", "lilac"),
    ("lilac", "brown", "rose"), ("light_green", "gold", "blue"), ("gold", "dark_brown", "red"),
    ("pink", "ink", "purple"),
]
for n, (dress, hair, trim) in enumerate(RIVALS, start=1):
    def draw_rival(image, draw, dress=dress, hair=hair, trim=trim, n=n):
        cx = 140
        draw.rectangle((cx - 22, 560, cx - 8, 690), fill=colour("skin"))
        draw.rectangle((cx + 8, 560, cx + 22, 690), fill=colour("skin"))
        draw.ellipse((cx - 34, 676, cx - 2, 699), fill=colour(trim))
        draw.ellipse((cx + 2, 676, cx + 34, 699), fill=colour(trim))
        draw.polygon([(cx - 36, 240), (cx + 36, 240), (cx + 120, 590), (cx - 120, 590)], fill=colour(dress))
        for k in range(5):
            draw.line((cx - 110 + k * 55, 585, cx - 90 + k * 45, 300), fill=(255, 255, 255, 70), width=3)
        draw.rectangle((cx - 40, 250, cx + 40, 280), fill=colour(trim))
        draw.line((cx - 36, 250, cx - 80, 420), fill=colour("skin"), width=16)
        draw.line((cx + 36, 250, cx + 80, 420), fill=colour("skin"), width=16)
        draw.rectangle((cx - 10, 195, cx + 10, 242), fill=colour("skin"))
        draw.ellipse((cx - 70, 60, cx + 70, 250), fill=colour(hair))
        draw.ellipse((cx - 52, 90, cx + 52, 215), fill=colour("skin"))
        draw.pieslice((cx - 60, 70, cx + 60, 170), 180, 360, fill=colour(hair))
        draw.ellipse((cx - 30, 140, cx - 16, 156), fill=colour("ink"))
        draw.ellipse((cx + 16, 140, cx + 30, 156), fill=colour("ink"))
        draw.arc((cx - 16, 170, cx + 16, 192), 20, 160, fill=colour("red"), width=4)
        if n > 2:  # a crown from level 2 on
            draw.polygon([(cx - 40, 80), (cx - 30, 40), (cx - 12, 66), (cx, 30), (cx + 12, 66), (cx + 30, 40),
                          (cx + 40, 80)], fill=colour("gold"))
        draw_label(image, draw, "对手 %d" % n, (cx - 90, 420, cx + 90, 470), "white", 28)

    picture("content/pk/model/%d.png" % n, 280, 700, draw_rival)

# The contest layout: "VS" between the two, the panel of the bars, the bars and the ball at their ends.
def draw_vs(image, draw):
    draw.polygon(star_points(90, 90, 88, 50, points=8), fill=colour("gold"))
    draw_label(image, draw, "VS", (30, 40, 150, 140), "rose", 70)


picture("res/assets_ld/pk/vs.png", 180, 180, draw_vs)
box("res/assets_ld/pk/bars_bg.png", 600, 170, (255, 255, 255, 200), border="rose", border_width=4, radius=30)
box("res/assets_ld/pk/bar_bg.png", 365, 22, (225, 215, 225, 255), border="white", border_width=3, radius=11)
box("res/assets_ld/pk/bar_player.png", 365, 22, "rose", border="white", border_width=3, radius=11)
box("res/assets_ld/pk/bar_rival.png", 365, 22, "blue", border="white", border_width=3, radius=11)
star("res/assets_ld/pk/bar_ball.png", 34, "gold")

# The result popup: its panel, the titles of victory and defeat, the gem that flies to the level badge,
# the defeat's tear, and its two buttons.
box("res/assets_ld/pk/popup/popup_bg.png", 480, 460, "cream", border="rose", border_width=8, radius=40,
    highlight="light_pink", highlight_rows=70)
box("res/assets_ld/pk/popup/victory/title.png", 300, 70, "gold", border="white", border_width=4, radius=30,
    label="胜利!", label_fill="white")
box("res/assets_ld/pk/popup/defeat/title.png", 300, 70, "grey", border="white", border_width=4, radius=30,
    label="失败", label_fill="white")


def draw_gem(image, draw):
    draw.polygon([(32, 4), (60, 24), (32, 60), (4, 24)], fill=colour("sky"))
    draw.polygon([(32, 4), (46, 24), (32, 60), (18, 24)], fill=colour("light_blue"))
    draw.line((4, 24, 60, 24), fill=colour("white"), width=2)


picture("res/assets_ld/pk/popup/victory/v_gem.png", 64, 64, draw_gem)


def draw_tear(image, draw):
    draw.ellipse((10, 10, 110, 110), fill=colour("yellow"))
    draw.arc((35, 70, 85, 100), 200, 340, fill=colour("ink"), width=5)
    draw.ellipse((36, 42, 48, 54), fill=colour("ink"))
    draw.ellipse((72, 42, 84, 54), fill=colour("ink"))
    draw.polygon([(78, 58), (72, 76), (84, 76)], fill=colour("sky"))


picture("res/assets_ld/pk/popup/defeat/tear.png", 120, 120, draw_tear)
box("res/assets_ld/pk/popup/btn_restart.png", 170, 70, "orange", border="white", border_width=4, radius=30,
    label="重新开始", label_fill="white")
box("res/assets_ld/pk/popup/btn_next.png", 170, 70, "green", border="white", border_width=4, radius=30,
    label="下一步", label_fill="white")
