# The asset pack's pictures and fonts are made, not committed: scripts/make-art.py draws every picture
# that the recipes in assets/art/ declare and places the fonts, writing into assets/ only what changed.
# Debian's python3 with python3-pil runs it (scripts/install-deps.sh installs both).
find_program(ART_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
file(GLOB _art_recipes CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/art/*.py)
set(_art_stamp ${PROJECT_BINARY_DIR}/art.stamp)
add_custom_command(
  OUTPUT ${_art_stamp}
  COMMAND ${ART_PYTHON} ${PROJECT_SOURCE_DIR}/scripts/make-art.py --stamp ${_art_stamp}
  DEPENDS ${_art_recipes} ${PROJECT_SOURCE_DIR}/scripts/make-art.py ${PROJECT_SOURCE_DIR}/scripts/art/artkit.py
          # the free store's recipe draws the catalogue's prize icons
          ${PROJECT_SOURCE_DIR}/assets/configs/Quorva_0002_CN_KVR.csv
  COMMENT "Making the asset pack's pictures and fonts"
  VERBATIM)
add_custom_target(art ALL DEPENDS ${_art_stamp})
