#!/usr/bin/env bash
# Fails when a picture or a font is committed under assets/: they are made by scripts/make-art.py from
# the recipes in assets/art/ (docs/game/assets.md), so every picture has a source anyone can read.
set -euo pipefail
cd "$(dirname "$0")/.."
committed=$(git ls-files 'assets/*.png' 'assets/*.jpg' 'assets/*.jpeg' 'assets/*.TTF' 'assets/*.ttf' 'assets/*.ttc')
if [ -n "$committed" ]; then
  echo "These pictures or fonts are committed; declare them in a recipe under assets/art/ instead"
  echo "(docs/game/assets.md) and 'git rm --cached' them:"
  echo "$committed"
  exit 1
fi
