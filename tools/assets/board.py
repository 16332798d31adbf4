"""Board art: chequer cells, block layers, obstacles and the frame pieces. 128x128, one cell each."""

import math
import random

import palette as pal
from svgkit import Svg, darken, lighten


def cell(light):
    svg = Svg(128, 128)
    top, bottom, op = ("#5e58b4", "#4c479c", 0.72) if light else ("#39337f", "#2f2a6e", 0.74)
    svg.rect(0, 0, 128, 128, 0, svg.linear([(0, top), (1, bottom)]), opacity=op)
    svg.path("M0 1.5 L128 1.5", None, "#ffffff", 3, opacity=0.12, cap="butt")
    svg.path("M0 126.5 L128 126.5", None, "#140f3a", 3, opacity=0.12, cap="butt")
    return svg


def _bubbles(svg, seed, count, area, colour, opacity):
    rnd = random.Random(seed)
    x0, y0, x1, y1 = area
    for _ in range(count):
        r = rnd.uniform(2.5, 5.5)
        x, y = rnd.uniform(x0 + r, x1 - r), rnd.uniform(y0 + r, y1 - r)
        svg.circle(x, y, r, None, colour, 1.6, opacity)
        svg.circle(x - r * 0.35, y - r * 0.35, r * 0.28, colour, opacity=opacity)


def draw_block(svg):
    """One frosting layer: translucent, with a bright rim that shows around the piece."""
    base = "#66d0ff"
    svg.rect(5, 5, 118, 118, 20, svg.linear([(0, lighten(base, 0.35), 0.8), (1, base, 0.7)]),
             darken(base, 0.45), 4)
    svg.rect(11, 11, 106, 106, 15, None, "#ffffff", 3, opacity=0.6)
    svg.path("M18 36 Q20 18 38 16 L70 16 Q40 22 24 42 Z", "#ffffff", opacity=0.7)
    _bubbles(svg, 3, 5, (14, 70, 114, 114), "#ffffff", 0.55)


def block():
    svg = Svg(128, 128)
    draw_block(svg)
    return svg


def block_double():
    """The upper layer of a double block: deeper colour, thick double rim and ice facets."""
    svg = Svg(128, 128)
    base = "#2f8ee8"
    svg.rect(3, 3, 122, 122, 22, svg.linear([(0, lighten(base, 0.25), 0.9), (1, darken(base, 0.15), 0.85)]),
             darken(base, 0.55), 5)
    svg.rect(10, 10, 108, 108, 17, None, lighten(base, 0.75), 5, opacity=0.9)
    svg.rect(18, 18, 92, 92, 12, None, "#ffffff", 2.5, opacity=0.55)
    for d in ("M18 30 L40 18 L30 40 Z", "M110 98 L88 110 L98 88 Z", "M96 22 L108 30 L100 34 Z"):
        svg.path(d, "#ffffff", opacity=0.55)
    svg.path("M24 52 Q26 26 52 24", None, "#ffffff", 4, opacity=0.8)
    _bubbles(svg, 11, 4, (22, 72, 106, 106), "#dff4ff", 0.6)
    return svg


def _bar(svg, x, y, w, h, vertical):
    metal = svg.linear([(0, "#e9eef5"), (0.45, "#a7b2c2"), (1, "#5b6578")],
                       x2=1 if vertical else 0, y2=0 if vertical else 1)
    svg.rect(x, y, w, h, min(w, h) / 2, metal, "#2d3342", 2.5)


def cage():
    svg = Svg(128, 128)
    svg.rect(6, 6, 116, 116, 16, None, "#2d3342", 11)
    svg.rect(6, 6, 116, 116, 16, None, svg.linear([(0, "#eef2f8"), (1, "#6e788b")]), 7)
    for x in (43, 85):
        _bar(svg, x - 4, 8, 8, 112, True)
    for y in (43, 85):
        _bar(svg, 8, y - 4, 112, 8, False)
    for x in (43, 85):
        for y in (43, 85):
            svg.circle(x, y, 6.5, svg.radial([(0, "#ffffff"), (0.6, "#b9c2d0"), (1, "#586275")], 0.35, 0.35, 0.7),
                       "#2d3342", 2.2)
    for x, y in ((12, 12), (116, 12), (12, 116), (116, 116)):
        svg.circle(x, y, 4.5, "#dfe5ee", "#2d3342", 2)
    return svg


def solid():
    """Chocolate slab of four squares."""
    svg = Svg(128, 128)
    svg.rect(4, 4, 120, 120, 14, pal.CHOCO_DARK)
    for gx in (0, 1):
        for gy in (0, 1):
            x, y = 10 + gx * 56, 10 + gy * 56
            svg.rect(x, y, 52, 52, 8, svg.linear([(0, "#9a5a32"), (1, "#6a3719")]))
            svg.path(f"M{x + 4} {y + 48} L{x + 4} {y + 10} Q{x + 4} {y + 4} {x + 10} {y + 4} L{x + 48} {y + 4}",
                     None, "#c98a5a", 3.5, opacity=0.8)
            svg.path(f"M{x + 48} {y + 6} L{x + 48} {y + 48} L{x + 6} {y + 48}", None, "#3a1a08", 3, opacity=0.6)
            svg.rect(x + 14, y + 14, 24, 24, 5, "#5a2d12", opacity=0.5)
    svg.rect(4, 4, 120, 120, 14, None, "#2a1206", 4)
    svg.path("M16 22 Q18 14 28 14", None, "#ffffff", 3, opacity=0.5)
    return svg


def undestroyable():
    """Riveted steel plate."""
    svg = Svg(128, 128)
    svg.rect(3, 3, 122, 122, 12, svg.linear([(0, "#d6dde8"), (0.5, pal.STEEL), (1, "#5d6778")], x2=1, y2=1),
             "#262b36", 5)
    svg.rect(12, 12, 104, 104, 6, svg.linear([(0, "#b3bccb"), (1, "#7a8496")], x2=1, y2=1), "#4a5264", 2.5)
    svg.path("M12 60 L60 12 L80 12 L12 80 Z", "#ffffff", opacity=0.28)
    svg.path("M44 116 L116 44 L116 56 L56 116 Z", "#ffffff", opacity=0.18)
    for x, y in ((22, 22), (106, 22), (22, 106), (106, 106), (64, 22), (64, 106), (22, 64), (106, 64)):
        svg.circle(x, y + 1.5, 6, "#262b36", opacity=0.5)
        svg.circle(x, y, 6, svg.radial([(0, "#ffffff"), (0.5, "#c3cad6"), (1, "#596274")], 0.35, 0.35, 0.7),
                   "#262b36", 2)
    return svg


def thriving():
    """Green slime that spreads: a wobbly blob dripping over its lower edge, with a curling vine."""
    svg = Svg(128, 128)
    rnd = random.Random(5)
    bumps = [rnd.uniform(-1, 1) for _ in range(5)]
    pts = []
    for k in range(240):
        t = 2 * math.pi * k / 240
        wob = 1 + 0.03 * sum(b * math.sin((j + 4) * t + j) for j, b in enumerate(bumps))
        c, s = math.cos(t), math.sin(t)
        r = 55 / (abs(c) ** 4 + abs(s) ** 4) ** 0.25 * wob
        x, y = 64 + r * c, 60 + r * s * 0.86
        if s > 0:
            # drips hanging from the lower edge
            y += s ** 4 * sum(a * math.exp(-((x - dx) / 6.5) ** 2) for dx, a in ((36, 16), (70, 22), (98, 12)))
        pts.append((min(max(x, 4), 124), min(max(y, 5), 124)))
    svg.poly(pts, svg.radial([(0, "#d4ff7a"), (0.55, "#74d624"), (1, "#2f8a10")], 0.4, 0.35, 0.75),
             "#1d5208", 5)
    for x, y, r in ((40, 82, 9), (88, 46, 7), (78, 92, 5), (30, 50, 4)):
        svg.circle(x, y, r, "#3f9e14", opacity=0.45)
    svg.path("M20 36 Q24 16 50 14", None, "#ffffff", 5, opacity=0.55)
    _bubbles(svg, 9, 6, (22, 30, 106, 100), "#efffd0", 0.85)
    # vine curl: the slime grows
    vine = "M100 30 Q114 18 108 8 Q100 2 96 12 Q94 20 102 20"
    svg.path(vine, None, "#1d5208", 6)
    svg.path(vine, None, "#8ee83a", 3)
    svg.path("M100 30 Q88 18 78 22 Q86 34 100 30 Z", "#8ee83a", "#1d5208", 2.5)
    return svg


# ---------------------------------------------------------------- frame
# A frame piece is a 20-unit band drawn along a centre line; layered strokes with butt caps. Each
# picture is drawn over a box 10 units larger than its cell on every side (the cell is 10..138),
# so a band centred on a cell's edge covers the cell's outer 10 units and reaches 10 beyond: the
# cell's own picture never shows outside the frame, whatever its pixels round to. Bands run on one
# unit past their cell so that neighbouring pieces overlap without a seam.

FRAME_W = 20
FRAME_BOX = 148


def _frame(d):
    svg = Svg(FRAME_BOX, FRAME_BOX)
    svg.path(d, None, "#5a1a44", FRAME_W, cap="butt")
    svg.path(d, None, "#ff8cc0", FRAME_W - 6, cap="butt")
    svg.path(d, None, "#ffe3f0", 7, cap="butt")
    svg.path(d, None, "#ffffff", 2.5, opacity=0.9, cap="butt")
    return svg


# Along the middle of the picture: placed half a cell out, it lies on the cell's edge.
def outline_edge():
    return _frame("M74 9 L74 139")


# The bottom-right corner of a cell, on its edges; the arc is tight enough to cover the cell's
# square corner.
def outline_outer_corner():
    return _frame("M138 9 L138 120 A18 18 0 0 1 120 138 L9 138")


# In a hole whose left and upper neighbours are cells: along their edges, curving into the hole.
def outline_inner_corner():
    return _frame("M10 139 L10 28 A18 18 0 0 1 28 10 L139 10")


def all_sprites():
    return {
        "cell_light": cell(True),
        "cell_dark": cell(False),
        "block": block(),
        "block_double": block_double(),
        "cage": cage(),
        "solid": solid(),
        "undestroyable": undestroyable(),
        "thriving": thriving(),
        "outline_edge": outline_edge(),
        "outline_outer_corner": outline_outer_corner(),
        "outline_inner_corner": outline_inner_corner(),
    }

