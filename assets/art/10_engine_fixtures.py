# Pictures the engine's tests and examples draw: solid blocks whose colours the tests read back, the
# popup's buttons and panel, a star, the hint sprite and the particle sparkle.
from artkit import box, cross, disc, glow, sheet, solid, star

# The test armature's three bones.
solid("animation/test_armature/body.png", 20, 40, (255, 0, 0))
solid("animation/test_armature/head.png", 16, 16, (0, 255, 0))
solid("animation/test_armature/arm.png", 8, 24, (0, 0, 255))

# The test skeleton's atlas page (animation/test_skeleton.atlas gives the regions; "arm" is stored turned).
sheet("animation/test_skeleton.png", 64, 64, [
    (0, 0, 32, 32, (255, 0, 0)),       # body
    (32, 0, 16, 16, (0, 255, 0)),      # head
    (32, 16, 24, 8, (0, 0, 255)),      # arm, turned
    (0, 32, 16, 16, (255, 255, 0)),    # leaf
    (48, 32, 16, 16, (255, 255, 255)), # white
])

# The example popup's widgets.
for name, fill, light in (("btn_green", "green", "light_green"), ("btn_red", "red", "light_red"),
                          ("btn_pressed", "dark_grey", "grey")):
    box("res/ui/%s.png" % name, 180, 70, fill, border="ink", border_width=3, radius=10, highlight=light,
        highlight_rows=20)
box("res/ui/bar.png", 300, 24, "orange", border="dark_brown", border_width=2)
box("res/ui/check_bg.png", 48, 48, "white", border=(80, 80, 80), border_width=4)
cross("res/ui/check_cross.png", 48, (40, 150, 60), 6)
box("res/ui/panel.png", 64, 64, "cream", border="purple", border_width=4, radius=6)
star("res/ui/star.png", 64, "gold")

# The hint sprite and the particle sparkle.
disc("ui/public/guidance.png", 32, 32, (255, 210, 40))
glow("particle/sparkle.png", 32, "white", core=0.3)
