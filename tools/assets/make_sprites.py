#!/usr/bin/env python3
"""Writes every SVG sprite of the game into resources/sprites/.

Run from anywhere: python3 tools/assets/make_sprites.py
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import board  # noqa: E402
import fx  # noqa: E402
import maps  # noqa: E402
import pieces  # noqa: E402
import social  # noqa: E402
import ui  # noqa: E402

OUT = os.path.normpath(os.path.join(HERE, "..", "..", "resources", "sprites"))


def main():
    os.makedirs(OUT, exist_ok=True)
    sprites = {}
    for module in (pieces, board, fx, ui, maps, social):
        sprites.update(module.all_sprites())
    for name, svg in sorted(sprites.items()):
        with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(svg.text())
    print(f"wrote {len(sprites)} sprites to {OUT}")


if __name__ == "__main__":
    main()
