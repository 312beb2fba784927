# Pictures of the scene button bars ("res/btn_ui.csb" of the activities, "res/btn_map_ui.csb" of the title
# and the map), of the photo frame and its watermark, and of the share reward's gift popup
# ("res/gift_star.csb").
from artkit import box, colour, disc, draw_label, picture, star


def round_button(path, label, fill, border="white", size=84):
    disc(path, size, size, fill, border=border, border_width=5, label=label, label_fill="white")


# The buttons the bar renames in its preview: map, done, back, next, photos.
round_button("ui/public/button/btn_map.png", "地图", "blue")
round_button("ui/public/button/btn_done.png", "完成", "green")
round_button("ui/public/button/btn_back.png", "返回", "blue")
round_button("ui/public/button/btn_next.png", "下一个", "green")
round_button("ui/public/button/btn_photos.png", "拍照", "rose", size=100)

# The activities' bar: the fold menu and what it holds.
round_button("res/ui/bar/btn_fold.png", "菜单", "purple", size=72)
round_button("res/ui/bar/btn_fold_open.png", "收起", "lilac", size=72)
round_button("res/ui/bar/btn_home.png", "主页", "orange", size=72)
round_button("res/ui/bar/btn_music.png", "音乐", "sky", size=72)
round_button("res/ui/bar/btn_music_off.png", "静音", "grey", size=72)
round_button("res/ui/bar/btn_rateus.png", "评分", "gold", size=72)
round_button("res/ui/bar/btn_parents.png", "家长", "brown", size=72)
round_button("res/ui/bar/btn_moregame.png", "更多", "pink", size=72)
disc("res/ui/bar/btn_lv.png", 104, 104, (255, 255, 255, 40))
box("res/ui/bar/fold_menu_bg.png", 88, 400, (255, 255, 255, 120), border="lilac", border_width=3, radius=40)

# The map's bar: its own buttons, the tip bubble and the dialogue table.
round_button("res/ui/bar/btn_unicorn.png", "独角兽", "lilac", size=96)
round_button("res/ui/bar/btn_bonus.png", "签到", "orange", size=96)
round_button("res/ui/bar/btn_freegifts.png", "免费礼物", "rose", size=96)
round_button("res/ui/bar/btn_map_moregame.png", "更多游戏", "pink", size=96)
round_button("res/ui/bar/btn_setting.png", "设置", "grey", size=72)
box("res/ui/bar/text_bg.png", 300, 110, "cream", border="purple", border_width=4, radius=30)
box("res/ui/bar/dialog_table.png", 600, 220, "cream", border="purple", border_width=6, radius=36,
    highlight="light_pink", highlight_rows=40)
disc("res/ui/bar/dialog_unicorn.png", 130, 130, "lilac", border="white", border_width=5, label="独角兽",
     label_fill="white")

# The photo frame: the frame around a clear window (the photo area is drawn behind it), the photo area,
# the save and share buttons, and the scenes' watermark.
FRAME_W, FRAME_H, WINDOW = 560, 700, 460


def draw_frame(image, draw):
    draw.rounded_rectangle((0, 0, FRAME_W - 1, FRAME_H - 1), radius=40, fill=colour("pink"))
    draw.rounded_rectangle((8, 8, FRAME_W - 9, FRAME_H - 9), radius=34, fill=colour("light_pink"))
    cx, cy = FRAME_W // 2, FRAME_H // 2 - 43  # the window's centre, rows from the top
    draw.rectangle((cx - WINDOW // 2, cy - WINDOW // 2, cx + WINDOW // 2 - 1, cy + WINDOW // 2 - 1),
                   fill=(0, 0, 0, 0))
    for x, y in ((40, 40), (FRAME_W - 40, 40)):
        draw.ellipse((x - 12, y - 12, x + 12, y + 12), fill=colour("gold"))
    draw_label(image, draw, "公主的照片", (0, FRAME_H - 130, FRAME_W, FRAME_H - 95), "rose", 28)


picture("content/photos/photos_bg.png", FRAME_W, FRAME_H, draw_frame)
box("content/photos/photos.png", 480, 480, "white", border="stone", border_width=4)
box("content/photos/btn_save.png", 130, 60, "green", border="white", border_width=4, radius=18,
    highlight="light_green", highlight_rows=14, label="保存", label_fill="white")
box("content/photos/btn_share.png", 130, 60, "blue", border="white", border_width=4, radius=18,
    highlight="light_blue", highlight_rows=14, label="分享", label_fill="white")
box("ui/photo/photos_logo.png", 160, 56, (255, 255, 255, 200), border="rose", border_width=3, radius=16,
    label="公主学院", label_fill="rose")

# The share reward's gift popup.
box("res/ui/gift/gift_bg.png", 440, 380, "cream", border="gold", border_width=8, radius=40,
    highlight="yellow", highlight_rows=60)
star("res/ui/gift/gift_star.png", 120, "gold")
box("res/ui/gift/btn_get.png", 190, 70, "green", border="white", border_width=4, radius=20,
    highlight="light_green", highlight_rows=18, label="领取", label_fill="white")
