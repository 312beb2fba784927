#!/usr/bin/env bash
# Checks every #include of the engine, the game and the test support against the layer table
# (cmake/Layers.cmake): a file includes only headers of its own library and of the libraries below it,
# each by the path its library publishes ("engine/ui/Widget.h", "component/helper/NodeHelper.h"), never
# through "../" or "Classes/"; GL and EGL headers only where the table says GL, jni.h only where it says
# JNI (tests, benchmarks and the host may include either); the engine's internal/ helpers only from the
# engine (and tests). The build fails on most of these already; this
# names the line and the rule. Exit 1 on any violation. Usage: scripts/check-layers.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
table="$(cmake -P "$root/cmake/Layers.cmake" 2>&1)"
exec python3 - "$root" "$table" <<'PY'
import os
import re
import sys

root, table = sys.argv[1], sys.argv[2]
layers = {}  # name -> dict(base, folders, uses, flags)
order = []
for line in table.splitlines():
    name, base, folders, uses, flags = line.split("|")
    layers[name] = {
        "base": os.path.normpath(base),
        "folders": folders.split(),
        "uses": uses.split(),
        "flags": set(flags.split()),
    }
    order.append(name)

# Each library's folders as repository paths, longest first, so that the most specific folder wins.
owners = []
for name in order:
    for folder in layers[name]["folders"]:
        owners.append((os.path.normpath(os.path.join(layers[name]["base"], folder)), name))
owners.sort(key=lambda owner: -len(owner[0]))


def owner_of(path):
    for folder, name in owners:
        if path == folder or path.startswith(folder + "/"):
            return name
    return None


def closure(name):
    seen, todo = set(), [name]
    while todo:
        for used in layers[todo.pop()]["uses"]:
            if used not in seen:
                seen.add(used)
                todo.append(used)
    return seen


allowed = {name: closure(name) | {name} for name in order}
published = lambda name, path: os.path.relpath(path, layers[name]["base"])
include_line = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
gl_header = re.compile(r"^(GLES2?|GLES3|GL|EGL|KHR)/")
failures = []

for top in ("engine", "Classes", "tests", "bench", "host", "fuzz"):
    for folder, _, files in os.walk(os.path.join(root, top)):
        for file in sorted(files):
            if not file.endswith((".h", ".hpp", ".cpp", ".cc")):
                continue
            path = os.path.relpath(os.path.join(folder, file), root)
            here = owner_of(path)
            flags = layers[here]["flags"] if here else {"GL", "JNI"}
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
                for number, text in enumerate(source, 1):
                    match = include_line.match(text)
                    if not match:
                        continue
                    kind, name = match.groups()
                    where = f"{path}:{number}"
                    if kind == "<":
                        if name == "jni.h" and "JNI" not in flags:
                            failures.append(f"{where}: includes <jni.h>; only the bridges and the entry points may")
                        elif gl_header.match(name) and "GL" not in flags:
                            failures.append(f"{where}: includes <{name}>; only engine/platform and engine/render call GL")
                        continue
                    # Resolve as the compiler would: beside the file, then from each library's base.
                    candidates = [os.path.join(os.path.dirname(path), name)]
                    candidates += [os.path.join(layers[n]["base"], name) for n in order]
                    target = next((os.path.normpath(c) for c in candidates if os.path.isfile(os.path.join(root, c))), None)
                    if target is None:
                        continue
                    there = owner_of(target)
                    if there is None:
                        continue
                    if here is not None and "/internal/" in target and layers[here]["base"] != layers[there]["base"]:
                        failures.append(f"{where}: includes {target}, a helper inside the engine; use the engine's public headers")
                    elif here is not None and there not in allowed[here]:
                        failures.append(f"{where}: includes {target} of {there}, which {here} may not use "
                                        f"(it uses {', '.join(sorted(allowed[here] - {here})) or 'nothing of ours'})")
                    elif name != published(there, target):
                        failures.append(f"{where}: includes \"{name}\"; write it as \"{published(there, target)}\"")

for failure in failures:
    print(failure)
if failures:
    print(f"check-layers: {len(failures)} include(s) break the layering (cmake/Layers.cmake, docs/game.md)")
    sys.exit(1)
print("check-layers: every include follows the layering")
PY
