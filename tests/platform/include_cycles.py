#!/usr/bin/env python3
"""Fails when the layer's modules include each other in a circle.

A module is a header and its source together: platform/X.h, platform/X.cpp and its Qt side
platform/qt/QtX.cpp (or .h); everything under platform/media/ is the media module. Any other header
(the Qt bridge, the edge slot) belongs to no module: what it includes counts as included by its includer.
Usage: include_cycles.py PLATFORM_DIR
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"platform/([^"]+)"', re.M)


def module_of(rel, modules):
    if rel.startswith("media/"):
        return "media"
    stem = os.path.splitext(os.path.basename(rel))[0]
    if rel.startswith("qt/") and stem.startswith("Qt") and stem[2:] in modules:
        return stem[2:]
    if "/" not in rel and stem in modules:
        return stem
    return None


def main(root):
    files = {}
    for folder, _, names in os.walk(root):
        for name in names:
            if name.endswith((".h", ".cpp")):
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                with open(path, encoding="utf-8") as f:
                    files[rel] = INCLUDE.findall(f.read())
    modules = {os.path.splitext(r)[0] for r in files if "/" not in r and r.endswith(".h")}
    modules.add("media")

    def reached(rel, seen):
        # The modules that a file's includes reach, through headers that belong to no module.
        out = set()
        for inc in files.get(rel, []):
            m = module_of(inc, modules)
            if m:
                out.add(m)
            elif inc not in seen and inc in files:
                seen.add(inc)
                out |= reached(inc, seen)
        return out

    edges = {m: set() for m in modules}
    for rel in files:
        m = module_of(rel, modules)
        if m:
            edges[m] |= reached(rel, {rel}) - {m}

    # Depth-first search; a grey module met again closes a circle.
    colour, stack, cycles = {}, [], []

    def visit(m):
        colour[m] = "grey"
        stack.append(m)
        for n in sorted(edges[m]):
            if colour.get(n) == "grey":
                cycles.append(stack[stack.index(n):] + [n])
            elif n not in colour:
                visit(n)
        stack.pop()
        colour[m] = "black"

    for m in sorted(modules):
        if m not in colour:
            visit(m)
    for c in cycles:
        print("include cycle: " + " -> ".join(c))
    return 1 if cycles else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
