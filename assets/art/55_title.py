# Pictures of the title screen ("res/home.csb", "res/btn_moregame.csb", the age advice "res/app_tips.csb"),
# of the first-run story (its skeleton's page "animation/story/skeleton.png" and the skip button) and of the
# settings popup ("res/setting.csb").
from artkit import box, colour, cross, disc, draw_label, picture, star_points


def gradient(draw, w, top, height, first, last):
    a, b = colour(first), colour(last)
    for row in range(height):
        t = row / max(1, height - 1)
        draw.line((0, top + row, w - 1, top + row), fill=tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(4)))


def castle(draw, cx, base, scale, wall, roof):
    """The academy: a keep between two towers with pointed roofs, rows from the top."""
    s = scale
    draw.rectangle((cx - 120 * s, base - 170 * s, cx + 120 * s, base), fill=colour(wall))
    for tx in (cx - 150 * s, cx + 150 * s):
        draw.rectangle((tx - 40 * s, base - 250 * s, tx + 40 * s, base), fill=colour(wall))
        draw.polygon(((tx - 52 * s, base - 250 * s), (tx + 52 * s, base - 250 * s), (tx, base - 340 * s)),
                     fill=colour(roof))
    draw.polygon(((cx - 70 * s, base - 170 * s), (cx + 70 * s, base - 170 * s), (cx, base - 290 * s)),
                 fill=colour(roof))
    for wx in (-80, -25, 30, 85):
        draw.rounded_rectangle((cx + (wx - 12) * s, base - 140 * s, cx + (wx + 12) * s, base - 100 * s),
                               radius=int(10 * s), fill=colour("light_blue"))


# --- the title -------------------------------------------------------------------------------------------


def draw_home(image, draw):
    w, h = image.size
    gradient(draw, w, 0, 640, "sky", "light_pink")
    draw.rectangle((0, 640, w - 1, h - 1), fill=colour("grass"))
    castle(draw, w / 2, 640, 1.25, "stone", "purple")
    draw.rounded_rectangle((w / 2 - 55, 540, w / 2 + 55, 640), radius=50, fill=colour("brown"))
    for x, y in ((90, 120), (520, 90), (300, 60)):
        draw.ellipse((x - 50, y - 18, x + 50, y + 18), fill=colour("white"))
    draw_label(image, draw, "皇家公主学院 · 校门", (0, 660, w, 700), "dark_brown", 26)


picture("bg/home.jpg", 640, 960, draw_home)


def draw_table(image, draw):
    # The hedge in front of the gate, with flowers: the foreground that slides up on entry.
    w, h = image.size
    draw.rounded_rectangle((0, 30, w - 1, h - 1), radius=40, fill=colour("green"))
    draw.rectangle((0, 80, w - 1, h - 1), fill=colour("grass"))
    for i in range(12):
        x, y = 30 + i * 53, 40 + (i % 3) * 18
        draw.ellipse((x - 16, y - 16, x + 16, y + 16), fill=colour("pink" if i % 2 else "yellow"))
        draw.ellipse((x - 6, y - 6, x + 6, y + 6), fill=colour("white"))


picture("ui/home/bg_2.png", 640, 280, draw_table)


def draw_logo(image, draw):
    w, h = image.size
    draw.rounded_rectangle((0, 20, w - 1, h - 1), radius=60, fill=colour("rose"))
    draw.rounded_rectangle((10, 30, w - 11, h - 11), radius=52, fill=colour("cream"))
    draw.polygon(((w / 2 - 70, 70), (w / 2 - 40, 0), (w / 2, 50), (w / 2 + 40, 0), (w / 2 + 70, 70)),
                 fill=colour("gold"))
    draw_label(image, draw, "公主学院", (30, 60, w - 30, 140), "rose", 66)
    draw_label(image, draw, "Princess Academy", (30, 140, w - 30, h - 16), "purple", 28)


picture("ui/home/logo.png", 460, 200, draw_logo)
box("ui/home/btn_play_d.png", 260, 120, "green", border="white", border_width=6, radius=50,
    highlight="light_green", highlight_rows=36, label="开始", label_fill="white", label_size=54)
box("ui/home/btn_play_s.png", 260, 120, "dark_grey", border="white", border_width=6, radius=50,
    highlight="grey", highlight_rows=36, label="开始", label_fill="white", label_size=54)
disc("ui/home/btn_privacy.png", 96, 96, "blue", border="white", border_width=5, label="隐私",
     label_fill="white")
disc("ui/home/btn_moregame.png", 110, 110, "pink", border="white", border_width=5, label="更多游戏",
     label_fill="white")
box("ui/home/btn_skip.png", 140, 64, "purple", border="white", border_width=4, radius=30, label="跳过 >>",
    label_fill="white")


def draw_age(image, draw):
    # The age-rating badge; the title shows it at a tenth of its size.
    w, h = image.size
    draw.rounded_rectangle((0, 0, w - 1, h - 1), radius=80, fill=colour("green"))
    draw.rounded_rectangle((30, 30, w - 31, h - 31), radius=60, fill=colour("white"))
    draw_label(image, draw, "8+", (40, 40, w - 40, h - 230), "green", 380)
    draw_label(image, draw, "适龄提示", (40, h - 230, w - 40, h - 60), "green", 120)


picture("bg/8.png", 600, 780, draw_age)
box("ui/home/tips_bg.png", 520, 560, "cream", border="green", border_width=8, radius=40,
    highlight="light_green", highlight_rows=90)
box("ui/home/btn_ok.png", 200, 72, "green", border="white", border_width=4, radius=26,
    highlight="light_green", highlight_rows=20, label="我知道了", label_fill="white")

# --- the first-run story --------------------------------------------------------------------------------


def draw_story_page(image, draw):
    # Regions, from the top left of the page: as in animation/story/skeleton.atlas.
    def backdrop(x0, y0, w, h):
        gradient(draw, x0 + w, y0, h, "light_blue", "light_pink")
        draw.rectangle((x0, y0, x0 + w - 1, y0 + 1), fill=colour("purple"))
        draw.rectangle((x0, y0 + h - 120, x0 + w - 1, y0 + h - 1), fill=colour("grass"))
        castle(draw, x0 + w / 2, y0 + 330, 0.9, "stone", "purple")
        # The wall in front of the academy and the gate's opening in it, in which the two doors stand.
        draw.rectangle((x0 + 40, y0 + 250, x0 + w - 41, y0 + h - 120), fill=colour("dark_grey"))
        draw.rectangle((x0 + w / 2 - 132, y0 + h - 490, x0 + w / 2 + 132, y0 + h - 120), fill=colour("lilac"))
        draw.rectangle((x0 + w / 2 - 124, y0 + h - 482, x0 + w / 2 + 124, y0 + h - 120), fill=colour("gold"))
        draw_label(image, draw, "Velmont 公主学院", (x0, y0 + h - 100, x0 + w, y0 + h - 30), "white", 40)
        draw.rectangle((x0, y0, x0 + w - 1, y0 + h - 1), outline=colour("purple"), width=4)

    def door(x0, y0, w, h, label):
        draw.rectangle((x0, y0, x0 + w - 1, y0 + h - 1), fill=colour("brown"))
        draw.rectangle((x0 + 8, y0 + 8, x0 + w - 9, y0 + h - 9), outline=colour("gold"), width=4)
        draw_label(image, draw, label, (x0, y0 + h / 2 - 30, x0 + w, y0 + h / 2 + 30), "gold", 30)

    def princess(x0, y0, w, h):
        draw.polygon(((x0 + w / 2, y0 + 110), (x0 + 8, y0 + h - 6), (x0 + w - 8, y0 + h - 6)), fill=colour("pink"))
        draw.ellipse((x0 + w / 2 - 40, y0 + 30, x0 + w / 2 + 40, y0 + 110), fill=colour("skin"))
        draw.polygon(star_points(x0 + w / 2, y0 + 22, 22, 9), fill=colour("gold"))
        draw_label(image, draw, "Lysa", (x0, y0 + h - 90, x0 + w, y0 + h - 40), "white", 30)

    def letter(x0, y0, w, h):
        draw.rectangle((x0, y0, x0 + w - 1, y0 + h - 1), fill=colour("cream"))
        draw.rectangle((x0, y0, x0 + w - 1, y0 + h - 1), outline=colour("rose"), width=4)
        draw.line((x0, y0, x0 + w / 2, y0 + h / 2, x0 + w - 1, y0), fill=colour("rose"), width=4)
        draw.ellipse((x0 + w / 2 - 14, y0 + h / 2 - 14, x0 + w / 2 + 14, y0 + h / 2 + 14), fill=colour("red"))
        draw_label(image, draw, "邀请函", (x0, y0 + h - 44, x0 + w, y0 + h - 6), "rose", 26)

    backdrop(0, 0, 600, 720)
    princess(600, 0, 160, 300)
    letter(600, 300, 180, 120)
    door(780, 0, 120, 360, "校")
    door(900, 0, 120, 360, "门")


picture("animation/story/skeleton.png", 1024, 1024, draw_story_page)

# --- the settings popup --------------------------------------------------------------------------------
box("ui/setting/setting_bg.png", 540, 680, "cream", border="purple", border_width=8, radius=44,
    highlight="lilac", highlight_rows=110)
disc("ui/setting/btn_close.png", 72, 72, "red", border="white", border_width=5, label="关闭", label_fill="white")
disc("ui/setting/cb_music.png", 110, 110, "sky", border="white", border_width=6, label="音乐",
     label_fill="blue")
disc("ui/setting/cb_effect.png", 110, 110, "yellow", border="white", border_width=6, label="音效",
     label_fill="orange")
cross("ui/setting/cb_off.png", 110, "red", 12)
box("ui/setting/slider_bar.png", 340, 26, "grey", radius=13)
box("ui/setting/slider_progress.png", 340, 26, "rose", radius=13)
disc("ui/setting/slider_ball.png", 48, 48, "white", border="rose", border_width=6)
box("ui/setting/btn_regard.png", 240, 70, "purple", border="white", border_width=4, radius=26,
    highlight="lilac", highlight_rows=18, label="用户中心", label_fill="white")
for name, label in (("user_protocol", "用户协议"), ("privacy_policy", "隐私政策"),
                    ("kids_user_protocol", "儿童用户协议"), ("kids_privacy_policy", "儿童隐私政策")):
    box("ui/setting/btn_%s.png" % name, 220, 50, "blue", border="white", border_width=3, radius=20,
        label=label, label_fill="white")
