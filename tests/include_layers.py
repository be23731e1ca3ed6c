#!/usr/bin/env python3
"""The include rule of src/: includes run from the top face down.

Usage: include_layers.py SRC_DIR.  Prints every include that runs up or
sideways against the layers below and exits 1 when there is one.

Layers, top first (a folder may include from its own folder, from a folder
it is allowed beside it, and from any layer below):
  exports
  design/run
  the subsystems: design/calc reactions reports outputs forms/* drawing dxf
      (none from another, except drawing and forms/cadset from dxf)
  forms (the page frame that the three page families share: src/forms/*.h)
  shell
  persist
  engine
  host
  core
"""
import os
import re
import sys

RANK = {"exports": 7, "design/run": 6, "forms": 4.5, "shell": 4, "persist": 3, "engine": 2, "host": 1, "core": 0}
SUBSYSTEMS = ["design/calc", "reactions", "reports", "outputs", "forms/input", "forms/efflen", "forms/cadset",
              "drawing", "dxf"]
# Subsystem pairs allowed: the first includes from the second (the drawing
# settings pages check layers with the DXF writer's own layer check).
BESIDE = {("drawing", "dxf"), ("forms/cadset", "dxf")}
for name in SUBSYSTEMS:
    RANK[name] = 5


def folder_of(path):
    parts = path.split("/")
    if parts[0] in ("design", "forms") and len(parts) > 2:
        return parts[0] + "/" + parts[1]
    return parts[0]


def allowed(src, dst):
    if src == dst or RANK[dst] < RANK[src]:
        return True
    return (src, dst) in BESIDE


def main():
    root = sys.argv[1]
    include = re.compile(r'\s*#\s*include\s+"([^"]+)"')
    faults = []
    for folder, _, files in os.walk(root):
        for f in sorted(files):
            path = os.path.join(folder, f)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            src = folder_of(rel)
            if src not in RANK:
                faults.append(f"{rel}: a folder of no layer")
                continue
            with open(path, encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    m = include.match(line)
                    if not m:
                        continue
                    dst = folder_of(m.group(1))
                    if dst in RANK and not allowed(src, dst):
                        faults.append(f"{rel}:{number}: includes {m.group(1)} ({src} -> {dst})")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
