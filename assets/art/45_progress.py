# Pictures of the economy's screens: the star counter ("res/star.csb") with its digit atlas (20 by 30 cells
# from '0'), and the amount popup ("res/get.csb").
from artkit import box, draw_label, picture, star

# The star counter.
box("res/ui/star/star_bg.png", 190, 56, "cream", border="gold", border_width=4, radius=28)
star("res/ui/star/star.png", 52, "gold")


def draw_star_digits(image, draw):
    for index, digit in enumerate("0123456789"):
        draw_label(image, draw, digit, (index * 20, 0, index * 20 + 20, 30), "orange", 28)


picture("res/ui/star/star_digit.png", 200, 30, draw_star_digits)

# The amount popup: a panel with a star beside the amount.
box("res/ui/star/get_bg.png", 220, 96, (250, 235, 245, 230), border="gold", border_width=4, radius=30)
