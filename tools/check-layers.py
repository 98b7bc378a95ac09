#!/usr/bin/env python3
"""Fails when a source under src/ includes a header of a layer above its own.

The table below is the layer order of the build (CMakeLists.txt, ZOR_LAYERS), lowest
first: a layer may include the headers of its own layer and of every layer before it.
A source or header in a folder of no layer fails too, since no library would build it.
Usage: check-layers.py [repository root]
"""
import os
import re
import sys

LAYERS = [
    ("protocol", ["protocol"]),
    ("presetfiles", ["presets/files"]),
    ("store", ["store"]),
    ("units", ["units"]),
    ("groupmodel", ["groups/model"]),
    ("sectiondata", ["sections/data"]),
    ("mixerdata", ["mixer/data"]),
    ("workflows", ["presets/workflows", "firmware"]),
    ("tiles", ["mainwindow/widgets"]),
    ("groupwidgets", ["groups/widgets"]),
    ("sections", ["sections"]),
    ("mixer", ["mixer"]),
    ("windows", ["mainwindow", "app"]),
]

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]+"([^"]+)"', re.MULTILINE)
SOURCE_SUFFIXES = (".h", ".cpp")


def layer_of_folder(folder):
    for index, (_, folders) in enumerate(LAYERS):
        if folder in folders:
            return index
    return None


def check(root):
    src = os.path.join(root, "src")
    faults = []
    for directory, _, files in os.walk(src):
        folder = os.path.relpath(directory, src).replace(os.sep, "/")
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = folder + "/" + name
            own = layer_of_folder(folder)
            if own is None:
                faults.append("%s: in a folder of no layer" % path)
                continue
            with open(os.path.join(directory, name), encoding="utf-8", errors="replace") as f:
                text = f.read()
            for match in INCLUDE.finditer(text):
                header = match.group(1)
                if "/" not in header:
                    continue  # generated (ui_*.h, *.moc) or a sibling by bare name
                target = layer_of_folder(os.path.dirname(header))
                if target is None:
                    continue
                if target > own:
                    line = text.count("\n", 0, match.start()) + 1
                    faults.append("%s:%d: includes %s of layer '%s' from layer '%s'"
                                  % (path, line, header, LAYERS[target][0], LAYERS[own][0]))
    return faults


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    faults = check(root)
    for fault in faults:
        print("check-layers: " + fault, file=sys.stderr)
    if faults:
        print("check-layers: %d include(s) against the layer order" % len(faults), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
