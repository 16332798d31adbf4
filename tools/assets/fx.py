"""Stars and effect sprites: bursts, fireworks, the stripe beam, sparkles, the time bonus badge
and the ingredient exit arrow."""

import math
import random

import palette as pal
from svgkit import Svg, darken, glyph_paths, lighten, rounded_star, star_pts


def draw_star(svg, cx, cy, r, filled=True):
    pts = rounded_star(cx, cy, r, r * 0.5, tip=0.16)
    if filled:
        svg.poly(pts, svg.radial([(0, "#fff7b0"), (0.45, pal.GOLD), (1, "#f08a00")], 0.42, 0.35, 0.7),
                 "#8a4a00", r * 0.09)
        inner = rounded_star(cx, cy + r * 0.04, r * 0.74, r * 0.37, tip=0.16)
        svg.poly(inner, None, "#fff2a0", r * 0.04, opacity=0.6)
        svg.poly(rounded_star(cx - r * 0.05, cy - r * 0.2, r * 0.5, r * 0.25, tip=0.2),
                 svg.linear([(0, "#ffffff", 0.85), (1, "#ffffff", 0.05)]))
    else:
        svg.poly(pts, svg.linear([(0, "#2d2463", 0.55), (1, "#1a1440", 0.7)]), "#b9b2e8", r * 0.08)
        svg.poly(rounded_star(cx, cy + r * 0.04, r * 0.74, r * 0.37, tip=0.16), None, "#ffffff", r * 0.03,
                 opacity=0.2)


def star(filled):
    svg = Svg(128, 128)
    draw_star(svg, 64, 67, 58, filled)
    return svg


def explosion():
    svg = Svg(256, 256)
    svg.circle(128, 128, 124, svg.radial([(0, "#ffffff", 0.9), (0.4, "#fff1a0", 0.6), (1, "#ff9a1f", 0)]))
    svg.poly(star_pts(128, 128, 118, 62, n=12, rot=-90),
             svg.radial([(0, "#ffffff"), (0.35, "#fff3a0"), (0.75, "#ffb020", 0.9), (1, "#ff5a1f", 0.6)]))
    svg.poly(star_pts(128, 128, 84, 46, n=12, rot=-75), svg.radial([(0, "#ffffff"), (1, "#fff0a0", 0.8)]))
    svg.circle(128, 128, 34, "#ffffff", opacity=0.95)
    rnd = random.Random(21)
    for k in range(14):
        a = 2 * math.pi * k / 14 + rnd.uniform(-0.15, 0.15)
        d = rnd.uniform(96, 116)
        svg.circle(128 + d * math.cos(a), 128 + d * math.sin(a), rnd.uniform(4, 8), "#fff6c8", opacity=0.9)
    return svg


def firework():
    svg = Svg(256, 256)
    svg.circle(128, 128, 60, svg.radial([(0, "#ffffff", 0.95), (0.5, "#fff3b0", 0.5), (1, "#ffffff", 0)]))
    colours = [c for _, c in pal.PIECES]
    for k in range(18):
        a = 2 * math.pi * k / 18
        col = colours[k % len(colours)]
        r0, r1 = 26, 96 if k % 2 == 0 else 80
        x0, y0 = 128 + r0 * math.cos(a), 128 + r0 * math.sin(a)
        x1, y1 = 128 + r1 * math.cos(a), 128 + r1 * math.sin(a)
        svg.line(x0, y0, x1, y1, lighten(col, 0.3), 6, opacity=0.85)
        svg.line(x0, y0, x1, y1, "#ffffff", 2.2, opacity=0.9)
        svg.circle(128 + (r1 + 14) * math.cos(a), 128 + (r1 + 14) * math.sin(a), 7, col, "#ffffff", 2.5)
    for k in range(12):
        a = 2 * math.pi * (k + 0.5) / 12
        svg.circle(128 + 58 * math.cos(a), 128 + 58 * math.sin(a), 3.5, "#ffffff", opacity=0.9)
    svg.circle(128, 128, 14, "#ffffff")
    return svg


def stripe_flash():
    svg = Svg(1024, 128)
    svg.ellipse(512, 64, 512, 62, svg.radial([(0, "#bff4ff", 0.9), (0.6, "#7fd8ff", 0.35), (1, "#7fd8ff", 0)]))
    fade = [(0, "#ffffff", 0), (0.12, "#ffffff", 0.95), (0.88, "#ffffff", 0.95), (1, "#ffffff", 0)]
    svg.rect(0, 44, 1024, 40, 20, svg.linear([(0, "#e8fbff", 0), (0.1, "#e8fbff", 0.8),
                                               (0.9, "#e8fbff", 0.8), (1, "#e8fbff", 0)], x2=1, y2=0))
    svg.rect(0, 56, 1024, 16, 8, svg.linear(fade, x2=1, y2=0))
    rnd = random.Random(4)
    for _ in range(26):
        x = rnd.uniform(40, 984)
        y = 64 + rnd.uniform(-34, 34)
        svg.poly(star_pts(x, y, rnd.uniform(5, 9), 1.8, n=4, rot=0), "#ffffff", opacity=0.9)
    return svg


def replace():
    svg = Svg(128, 128)
    svg.circle(64, 64, 60, svg.radial([(0, "#ffffff", 0.8), (0.5, "#ffe8ff", 0.3), (1, "#ffffff", 0)]))
    for cx, cy, r, rot in ((64, 64, 52, 0), (30, 32, 18, 45), (100, 96, 16, 45), (102, 30, 11, 0)):
        svg.poly(star_pts(cx, cy, r, r * 0.2, n=4, rot=rot), "#fff6a8", "#ffffff", 2)
        svg.poly(star_pts(cx, cy, r * 0.6, r * 0.12, n=4, rot=rot), "#ffffff")
    return svg


def time_bonus():
    """A small clock badge with "+5" that marks a piece worth five more seconds."""
    svg = Svg(64, 64, 128, 128)
    teal = "#20b8a8"
    svg.circle(64, 64, 58, svg.radial([(0, lighten(teal, 0.4)), (1, darken(teal, 0.2))], 0.4, 0.35, 0.7),
               "#0d4a44", 6)
    svg.rect(54, 0, 20, 12, 4, "#0d4a44")
    svg.circle(64, 64, 44, "#ffffff", "#0d4a44", 3)
    for k in range(12):
        a = 2 * math.pi * k / 12
        svg.line(64 + 36 * math.cos(a), 64 + 36 * math.sin(a), 64 + 40 * math.cos(a), 64 + 40 * math.sin(a),
                 "#7aa8a4", 3)
    for d in glyph_paths("+5", 30, 42, 44):
        svg.path(d, None, "#0d4a44", 15)
    for d in glyph_paths("+5", 30, 42, 44):
        svg.path(d, None, "#ff4f6a", 8)
    return svg


def arrow_ingredients():
    svg = Svg(128, 128)
    pts = [(40, 8), (88, 8), (88, 58), (114, 58), (64, 120), (14, 58), (40, 58)]
    svg.poly(pts, svg.linear([(0, "#b8ff7a"), (1, "#2fae2a")]), "#ffffff", 10)
    svg.poly(pts, None, "#175e14", 4)
    svg.path("M48 16 L80 16 L80 40 Q64 30 48 40 Z", "#ffffff", opacity=0.45)
    return svg


def all_sprites():
    return {
        "star": star(True),
        "star_empty": star(False),
        "explosion": explosion(),
        "firework": firework(),
        "stripe_flash": stripe_flash(),
        "replace": replace(),
        "time_bonus_5sec": time_bonus(),
        "arrow_ingredients": arrow_ingredients(),
    }
