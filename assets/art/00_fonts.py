# The game's fonts: every TTF name the game uses is Debian's WenQuanYi Zen Hei (Latin and Chinese), placed
# under that name (the licence, GPL-2 with the font embedding exception, allows shipping it).
from artkit import font_file

font_file("res/assets_ld/minijiantikatong.TTF")
font_file("assets_ld/minijiantikatong.TTF")
font_file("fonts/brushscriptstd.ttf")
