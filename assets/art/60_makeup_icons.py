# Icons of the make-up scene's item grids ("content/makeup/<category>/icon/<n>.png"): each names its
# category and number in the item's colour. For now the three items of the count-down gift.
from artkit import box

for category, label, fill in (("eye_shadow", "眼影", "lilac"), ("lip", "口红", "rose"), ("blush_brush", "腮红", "pink")):
    box("content/makeup/%s/icon/16.png" % category, 100, 100, fill, border="white", border_width=4, radius=18,
        label="%s\n16" % label, label_fill="ink", label_size=24)
