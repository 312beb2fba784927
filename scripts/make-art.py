#!/usr/bin/python3
"""Makes the asset pack's pictures and fonts from the recipes in assets/art/.

Usage: scripts/make-art.py [--assets DIR] [--stamp FILE] [--list]

Every recipe file (assets/art/*.py, in name order) declares pictures and fonts through scripts/art/artkit.py.
Each is written under the asset folder at its declared path, only when its bytes change (through a temporary
file and a rename, so two builds running at once never see half a file). Files this script made earlier and
no recipe declares any more are removed; it keeps their list in assets/.art-made. Nothing else in assets/ is
touched. Runs with Debian's python3 and python3-pil.
"""

import argparse
import glob
import io
import os
import runpy
import shutil
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "scripts", "art"))
import artkit  # noqa: E402


def write_if_changed(target, data):
    if os.path.exists(target):
        with open(target, "rb") as f:
            if f.read() == data:
                return False
    os.makedirs(os.path.dirname(target), exist_ok=True)
    temp = "%s.tmp-%d" % (target, os.getpid())
    with open(temp, "wb") as f:
        f.write(data)
    os.replace(temp, target)
    return True


def png_bytes(image):
    out = io.BytesIO()
    image.save(out, format="PNG", optimize=False, compress_level=6)
    return out.getvalue()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default=os.path.join(ROOT, "assets"))
    parser.add_argument("--stamp", help="file to touch when done (for the build)")
    parser.add_argument("--list", action="store_true", help="print every declared file and stop")
    args = parser.parse_args()

    for recipe in sorted(glob.glob(os.path.join(args.assets, "art", "*.py"))):
        artkit.begin_recipe(os.path.relpath(recipe, ROOT))
        runpy.run_path(recipe)
    pictures, fonts = artkit.recipes()
    declared = sorted(set(pictures) | set(fonts))
    if args.list:
        print("\n".join(declared))
        return 0

    changed = 0
    for path in sorted(pictures):
        changed += write_if_changed(os.path.join(args.assets, path), png_bytes(artkit.render(path)))
    for path in sorted(fonts):
        with open(artkit.font_source(path), "rb") as f:
            changed += write_if_changed(os.path.join(args.assets, path), f.read())

    made_list = os.path.join(args.assets, ".art-made")
    if os.path.exists(made_list):
        with open(made_list) as f:
            for old in f.read().split("\n"):
                if old and old not in declared and os.path.isfile(os.path.join(args.assets, old)):
                    os.remove(os.path.join(args.assets, old))
    write_if_changed(made_list, ("\n".join(declared) + "\n").encode())

    if changed:
        print("make-art: %d of %d files written" % (changed, len(declared)))
    if args.stamp:
        os.makedirs(os.path.dirname(os.path.abspath(args.stamp)), exist_ok=True)
        with open(args.stamp, "w") as f:
            f.write("%d\n" % len(declared))
    return 0


if __name__ == "__main__":
    sys.exit(main())
