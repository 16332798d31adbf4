"""Board pieces: six colours with their own silhouettes, striped and wrapped variants,
the colour bomb and the two ingredients. All on a 128x128 canvas."""

import math
import random

import palette as pal
from svgkit import (Svg, clip_polygon, darken, lighten, point_in_polygon, polar_shape,
                    rect_pts, rounded_polygon, transform_pts)


def _square():
    return rounded_polygon([(16, 16), (112, 16), (112, 112), (16, 112)], 18)


def _drop():
    cx, cy, r, tip = 64.0, 80.0, 38.0, (64.0, 6.0)
    alpha = math.acos(r / (cy - tip[1]))
    start, end = -math.pi / 2 + alpha, 3 * math.pi / 2 - alpha
    n = 120
    pts = [(cx + r * math.cos(start + (end - start) * i / n), cy + r * math.sin(start + (end - start) * i / n))
           for i in range(n + 1)]
    # straight flanks up to a softly rounded tip
    a, b = pts[-1], pts[0]
    near_a = (tip[0] + (a[0] - tip[0]) * 0.16, tip[1] + (a[1] - tip[1]) * 0.16)
    near_b = (tip[0] + (b[0] - tip[0]) * 0.16, tip[1] + (b[1] - tip[1]) * 0.16)
    for k in range(9):
        t = k / 8
        pts.append(((1 - t) ** 2 * near_a[0] + 2 * (1 - t) * t * tip[0] + t * t * near_b[0],
                    (1 - t) ** 2 * near_a[1] + 2 * (1 - t) * t * tip[1] + t * t * near_b[1]))
    return pts


def _hexagon():
    corners = [(64 + 55 * math.cos(math.radians(-90 + 60 * i)),
                64 + 55 * math.sin(math.radians(-90 + 60 * i))) for i in range(6)]
    return rounded_polygon(corners, 13)


def _circle():
    return polar_shape(lambda t: 50.0, n=120)


def _diamond():
    return rounded_polygon([(64, 8), (114, 64), (64, 120), (14, 64)], 13)


def _flower():
    # five round petals around a centre: the outline is the farthest petal edge along each ray
    petal_r, petal_d = 24.0, 31.0

    def r(t):
        best = 0.0
        for k in range(5):
            a = 2 * math.pi * k / 5
            # ray from the centre against a circle of radius petal_r at distance petal_d
            proj = petal_d * math.cos(t - a)
            disc = petal_r ** 2 - (petal_d * math.sin(t - a)) ** 2
            if disc >= 0:
                best = max(best, proj + math.sqrt(disc))
        return best

    return polar_shape(r, n=240, cy=65)


SHAPES = [_square, _drop, _hexagon, _circle, _diamond, _flower]
SHAPE_NAMES = ["rounded square", "drop", "hexagon", "circle", "diamond", "flower"]


def _bbox(pts):
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    return min(xs), min(ys), max(xs), max(ys)


def _centre(pts):
    x0, y0, x1, y1 = _bbox(pts)
    return (x0 + x1) / 2, (y0 + y1) / 2


def candy_body(svg, pts, base, outline_w=5.0, shine=True):
    """Glossy body: radial fill, dark rim, inner rim light, top highlight and a spark."""
    x0, y0, x1, y1 = _bbox(pts)
    cx, cy = _centre(pts)
    w, h = x1 - x0, y1 - y0
    body = svg.radial([(0, lighten(base, 0.6)), (0.5, base), (1, darken(base, 0.2))],
                      cx=0.4, cy=0.33, r=0.75)
    svg.poly(pts, body, darken(base, 0.55), outline_w)
    # lower rim light: gives the piece a rounded, candy-like volume
    rim = transform_pts(pts, 0.84, 0.84, 0, h * 0.04, cx, cy)
    svg.poly(rim, None, lighten(base, 0.35), 2.6, opacity=0.45)
    if shine:
        gloss_pts = transform_pts(pts, 0.68, 0.42, 0, -h * 0.21, cx, cy)
        gloss = svg.linear([(0, "#ffffff", 0.9), (1, "#ffffff", 0.08)])
        svg.poly(gloss_pts, gloss)
        svg.ellipse(x0 + w * 0.3, y0 + h * 0.27, w * 0.06, h * 0.04, "#ffffff", opacity=0.95,
                    extra=f'transform="rotate(-35 {x0 + w * 0.3:.1f} {y0 + h * 0.27:.1f})"')


def piece(i):
    svg = Svg(128, 128)
    candy_body(svg, SHAPES[i](), pal.PIECES[i][1])
    return svg


def draw_striped(svg, i, horizontal):
    _, base = pal.PIECES[i]
    pts = SHAPES[i]()
    x0, y0, x1, y1 = _bbox(pts)
    cx, cy = _centre(pts)
    body = svg.radial([(0, lighten(base, 0.5)), (0.5, base), (1, darken(base, 0.3))], cx=0.4, cy=0.33, r=0.75)
    svg.poly(pts, body, darken(base, 0.55), 5)
    inner = transform_pts(pts, 0.95, 0.95, 0, 0, cx, cy)
    span = (y1 - y0) if horizontal else (x1 - x0)
    step, thick = span * 0.2, span * 0.095
    for k in (-2, -1, 0, 1, 2):
        if horizontal:
            band = rect_pts(0, cy + k * step - thick / 2, 128, thick)
            shade = rect_pts(0, cy + k * step + thick / 2, 128, 2.2)
        else:
            band = rect_pts(cx + k * step - thick / 2, 0, thick, 128)
            shade = rect_pts(cx + k * step + thick / 2, 0, 2.2, 128)
        svg.poly(clip_polygon(inner, shade), darken(base, 0.35), opacity=0.6)
        svg.poly(clip_polygon(inner, band), "#ffffff", opacity=0.92)
    gloss_pts = transform_pts(pts, 0.68, 0.42, 0, -(y1 - y0) * 0.21, cx, cy)
    svg.poly(gloss_pts, svg.linear([(0, "#ffffff", 0.8), (1, "#ffffff", 0.05)]))
    svg.ellipse(x0 + (x1 - x0) * 0.3, y0 + (y1 - y0) * 0.27, 4.5, 3.2, "#ffffff", opacity=0.95)


def striped(i, horizontal):
    svg = Svg(128, 128)
    draw_striped(svg, i, horizontal)
    return svg


def draw_package(svg, i):
    _, base = pal.PIECES[i]
    dark = darken(base, 0.55)
    tail_fill = svg.linear([(0, lighten(base, 0.7)), (1, lighten(base, 0.25))])
    left = [(32, 54), (10, 24), (13, 40), (2, 48), (12, 60), (2, 72), (13, 86), (10, 104), (32, 74)]
    right = [(128 - x, y) for x, y in left]
    for tail in (left, right):
        svg.poly(tail, tail_fill, dark, 4)
        # crimp lines on the twisted wrapper
        mx = (tail[0][0] + tail[4][0]) / 2
        svg.line(tail[0][0], 64, mx, 46, lighten(base, 0.75), 2.2, opacity=0.8)
        svg.line(tail[0][0], 64, mx, 82, lighten(base, 0.75), 2.2, opacity=0.8)
    pts = transform_pts(SHAPES[i](), 0.74, 0.74)
    candy_body(svg, pts, base, 4.5, shine=False)
    # polka dots of the wrapping paper, only where they sit fully on the candy
    inner = transform_pts(pts, 0.82, 0.82)
    for gx in range(-3, 4):
        for gy in range(-3, 4):
            x = 64 + gx * 12 + (6 if gy % 2 else 0)
            y = 64 + gy * 11
            if all(point_in_polygon((x + dx, y + dy), inner) for dx, dy in ((4, 0), (-4, 0), (0, 4), (0, -4))):
                svg.circle(x, y, 3.3, lighten(base, 0.7), opacity=0.9)
    for kx in (32, 96):
        svg.ellipse(kx, 64, 5, 10, lighten(base, 0.45), dark, 3)
    x0, y0, x1, y1 = _bbox(pts)
    cx, cy = _centre(pts)
    svg.poly(transform_pts(pts, 0.66, 0.4, 0, -(y1 - y0) * 0.22, cx, cy),
             svg.linear([(0, "#ffffff", 0.85), (1, "#ffffff", 0.05)]))


def package(i):
    svg = Svg(128, 128)
    draw_package(svg, i)
    return svg


def sprinkle_bomb(svg, cx, cy, r, seed=7, count=30):
    ball = svg.radial([(0, "#8a5a3c"), (0.45, "#4a2514"), (1, "#1e0c05")], cx=0.38, cy=0.32, r=0.72)
    svg.circle(cx, cy, r, ball, "#140702", r * 0.09)
    rnd = random.Random(seed)
    colours = [c for _, c in pal.PIECES] + ["#ffffff"]
    placed = []
    tries = 0
    while len(placed) < count and tries < 2000:
        tries += 1
        a, d = rnd.uniform(0, 2 * math.pi), r * 0.78 * math.sqrt(rnd.random())
        x, y = cx + d * math.cos(a), cy + d * math.sin(a)
        if any(math.hypot(x - px, y - py) < r * 0.2 for px, py in placed):
            continue
        placed.append((x, y))
        ang = rnd.uniform(0, math.pi)
        ln = r * 0.11
        dx, dy = math.cos(ang) * ln, math.sin(ang) * ln
        col = colours[len(placed) % len(colours)]
        svg.line(x - dx, y - dy, x + dx, y + dy, darken(col, 0.45), r * 0.1)
        svg.line(x - dx, y - dy, x + dx, y + dy, col, r * 0.065)
    svg.ellipse(cx - r * 0.18, cy - r * 0.5, r * 0.5, r * 0.26,
                svg.linear([(0, "#ffffff", 0.6), (1, "#ffffff", 0.02)]))
    svg.circle(cx - r * 0.48, cy - r * 0.42, r * 0.07, "#ffffff", opacity=0.9)


def bomb():
    svg = Svg(128, 128)
    svg.circle(64, 64, 57, svg.radial([(0.7, "#ffe27a", 0.0), (0.85, "#ffe27a", 0.55), (1, "#ffe27a", 0)]))
    sprinkle_bomb(svg, 64, 64, 50)
    return svg


def hazelnut(svg, dx=0.0, dy=0.0, s=1.0):
    def P(x, y):
        return (dx + x * s, dy + y * s)

    # fuller top, tapering to a point at the bottom
    nut = []
    for k in range(120):
        t = 2 * math.pi * k / 120
        x = 44 * math.sin(t)
        y = -40 * math.cos(t)
        if y > 0:
            x *= 1 - 0.35 * (y / 40) ** 1.6
            y *= 1.12
        nut.append(P(64 + x, 70 + y))
    svg.poly(nut, svg.radial([(0, "#f0b06a"), (0.5, "#c87a38"), (1, "#7e4316")], cx=0.4, cy=0.35, r=0.75),
             "#4a2208", 5 * s)
    for off in (-16, 0, 16):
        a = P(64 + off, 58)
        b = P(64 + off * 0.6, 108)
        svg.path(f"M{a[0]:.1f} {a[1]:.1f} Q{(a[0] + b[0]) / 2 + off * 0.25 * s:.1f} {(a[1] + b[1]) / 2:.1f} "
                 f"{b[0]:.1f} {b[1]:.1f}", None, "#8a4a1c", 2.4 * s, opacity=0.7)
    cap = [P(64 + 48 * math.cos(t), 40 + 22 * math.sin(t) * (1 if math.sin(t) < 0 else 0.55))
           for t in [math.pi + math.pi * 2 * k / 80 for k in range(80)]]
    svg.poly(cap, svg.linear([(0, "#d9a35a"), (1, "#8c5a22")]), "#4a2208", 5 * s)
    for k in range(7):
        x = 24 + k * 13.3
        a, b = P(x, 33 + abs(k - 3) * 1.6), P(x + 3, 48 - abs(k - 3) * 1.2)
        svg.line(a[0], a[1], b[0], b[1], "#6e3e12", 2.2 * s, opacity=0.7)
    st = [P(60, 20), P(62, 6), P(70, 6), P(69, 20)]
    svg.poly(st, "#8c5a22", "#4a2208", 4 * s)
    g = P(48, 70)
    svg.ellipse(g[0], g[1], 8 * s, 14 * s, "#ffffff", opacity=0.35,
                extra=f'transform="rotate(20 {g[0]:.1f} {g[1]:.1f})"')


def ingredient_1():
    svg = Svg(128, 128)
    hazelnut(svg)
    return svg


def cherry(svg, cx, cy, r):
    body = svg.radial([(0, "#ff8a8a"), (0.45, "#e0101e"), (1, "#7a0010")], cx=0.38, cy=0.32, r=0.75)
    svg.circle(cx, cy, r, body, "#4a0008", r * 0.16)
    svg.ellipse(cx - r * 0.32, cy - r * 0.38, r * 0.32, r * 0.2, "#ffffff", opacity=0.8,
                extra=f'transform="rotate(-30 {cx - r * 0.32:.1f} {cy - r * 0.38:.1f})"')


def ingredient_2():
    svg = Svg(128, 128)
    svg.path("M40 84 Q46 40 74 14", None, "#2f5a12", 8)
    svg.path("M92 78 Q84 40 74 14", None, "#2f5a12", 8)
    svg.path("M40 84 Q46 40 74 14", None, "#6fae2a", 4)
    svg.path("M92 78 Q84 40 74 14", None, "#6fae2a", 4)
    svg.path("M74 16 Q92 2 114 14 Q96 30 74 16 Z",
             svg.linear([(0, "#9be04a"), (1, "#3f8a1a")]), "#24480c", 4)
    svg.path("M78 16 Q96 12 110 14", None, "#d8ff9a", 2, opacity=0.8)
    cherry(svg, 40, 90, 27)
    cherry(svg, 92, 84, 27)
    return svg


def all_sprites():
    out = {}
    for i in range(len(pal.PIECES)):
        out[f"piece_{i}"] = piece(i)
        out[f"piece_{i}_hstripe"] = striped(i, True)
        out[f"piece_{i}_vstripe"] = striped(i, False)
        out[f"piece_{i}_package"] = package(i)
    out["bomb"] = bomb()
    out["ingredient_1"] = ingredient_1()
    out["ingredient_2"] = ingredient_2()
    return out
