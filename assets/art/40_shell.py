# Pictures of the game shell: the launch splash's logo ("bg/default/logo.png") and the loading screen's
# spinning star and dots ("res/loading.csb").
from artkit import colour, disc, draw_label, picture, star, star_points


def draw_logo(image, draw):
    w, h = image.size
    draw.rounded_rectangle((0, 0, w - 1, h - 1), radius=40, fill=colour("purple"))
    draw.rounded_rectangle((8, 8, w - 9, h - 9), radius=34, fill=colour("cream"))
    draw.polygon(star_points(w / 2, 62, 44, 18), fill=colour("gold"))
    draw_label(image, draw, "QUORVA", (30, 100, w - 30, 170), "purple", 58)
    draw_label(image, draw, "GAMES", (30, 168, w - 30, h - 20), "rose", 34)


picture("bg/default/logo.png", 420, 240, draw_logo)
star("res/ui/loading/loading_star.png", 120, "gold")
disc("res/ui/loading/loading_dot.png", 24, 24, "rose")
