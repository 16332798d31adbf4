"""Interface art: the panel, buttons, profile icons, booster icons, score bar and the level
background."""

import math
import random

import palette as pal
import pieces
from svgkit import Svg, darken, lighten, mix, star_pts


def panel():
    """512x512, 9-slice: every corner curve lies within 64 px of its corner; the middle is flat
    or varies only with y, so stretching either way keeps it intact."""
    svg = Svg(512, 512)
    svg.rect(6, 8, 500, 500, 48, "#2a1030", opacity=0.35)
    svg.rect(4, 4, 504, 500, 48, svg.linear([(0, "#ff9ccc"), (0.5, pal.CANDY_PINK), (1, "#e0508e")]),
             "#5a1a44", 6)
    svg.path("M52 14 L460 14", None, "#ffffff", 5, opacity=0.55)
    svg.rect(26, 28, 460, 452, 30, svg.linear([(0, "#fffaf0"), (1, "#ffe9cf")]), "#b8477e", 4)
    svg.rect(33, 35, 446, 438, 24, None, "#ffffff", 3, opacity=0.8)
    return svg


def notice():
    """600x120, drawn at the shape the notice takes on screen: the panel's pink rim and cream face
    as a wide pill, so that it is never stretched out of shape."""
    svg = Svg(600, 120)
    svg.rect(6, 12, 588, 104, 44, "#2a1030", opacity=0.35)
    svg.rect(4, 4, 592, 106, 44, svg.linear([(0, "#ff9ccc"), (0.5, pal.CANDY_PINK), (1, "#e0508e")]), "#5a1a44", 5)
    svg.path("M48 12 L552 12", None, "#ffffff", 4, opacity=0.55)
    svg.rect(18, 17, 564, 80, 32, svg.linear([(0, "#fffaf0"), (1, "#ffe9cf")]), "#b8477e", 3)
    svg.rect(23, 22, 554, 70, 27, None, "#ffffff", 2.5, opacity=0.8)
    return svg


def button(colour):
    """256x96 pill; 9-slice with 48 px caps."""
    svg = Svg(256, 96)
    svg.rect(4, 10, 248, 82, 40, darken(colour, 0.45))
    svg.rect(4, 4, 248, 80, 40, svg.linear([(0, lighten(colour, 0.35)), (0.55, colour), (1, darken(colour, 0.15))]),
             darken(colour, 0.55), 5)
    svg.rect(18, 10, 220, 32, 16, svg.linear([(0, "#ffffff", 0.75), (1, "#ffffff", 0.1)]))
    svg.circle(30, 24, 4, "#ffffff", opacity=0.9)
    return svg


def round_base(svg, colour):
    svg.circle(64, 68, 58, darken(colour, 0.5))
    svg.circle(64, 62, 57, svg.radial([(0, lighten(colour, 0.4)), (0.6, colour), (1, darken(colour, 0.2))],
                                      0.4, 0.3, 0.75), darken(colour, 0.55), 5)
    svg.ellipse(64, 34, 38, 20, svg.linear([(0, "#ffffff", 0.65), (1, "#ffffff", 0.05)]))


def _icon_stroke(svg, d, width=13):
    """White glyph with a dark rim so it reads on any button colour."""
    svg.path(d, None, "#1e2a55", width + 6, opacity=0.55)
    svg.path(d, None, "#ffffff", width)


def button_close():
    svg = Svg(128, 128)
    round_base(svg, pal.BUTTONS["red"])
    _icon_stroke(svg, "M44 42 L84 82 M84 42 L44 82", 14)
    return svg


def button_pause():
    svg = Svg(128, 128)
    round_base(svg, pal.BUTTONS["blue"])
    _icon_stroke(svg, "M50 42 L50 82 M78 42 L78 82", 15)
    return svg


def _speaker(svg):
    d = "M30 50 L44 50 L62 34 L62 90 L44 74 L30 74 Z"
    svg.path(d, "#1e2a55", "#1e2a55", 8, opacity=0.55)
    svg.path(d, "#ffffff", "#ffffff", 3)


def button_sound(on):
    svg = Svg(128, 128)
    round_base(svg, pal.BUTTONS["blue"] if on else "#8a93a8")
    _speaker(svg)
    if on:
        _icon_stroke(svg, "M74 48 Q82 62 74 76", 7)
        _icon_stroke(svg, "M84 38 Q98 62 84 86", 7)
    else:
        _icon_stroke(svg, "M76 48 L98 72 M98 48 L76 72", 9)
    return svg


def _note(svg):
    heads = [(46, 84), (86, 76)]
    _icon_stroke(svg, "M54 84 L54 40 L94 32 L94 76", 7)
    _icon_stroke(svg, "M54 48 L94 40", 9)
    for x, y in heads:
        svg.ellipse(x, y, 11, 8.5, "#ffffff", "#1e2a55", 2.5,
                    extra=f'transform="rotate(-20 {x} {y})"')


def button_music(on):
    svg = Svg(128, 128)
    round_base(svg, pal.BUTTONS["orange"] if on else "#8a93a8")
    _note(svg)
    if not on:
        svg.path("M32 32 L96 96", None, "#1e2a55", 16, opacity=0.6)
        svg.path("M32 32 L96 96", None, "#ff4f5e", 9)
    return svg


def heart_pts(cx, cy, s):
    pts = []
    for k in range(160):
        t = 2 * math.pi * k / 160
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        pts.append((cx + x * s, cy + y * s))
    return pts


def draw_heart(svg, cx, cy, s):
    svg.poly(heart_pts(cx, cy, s), svg.radial([(0, "#ff9aa8"), (0.5, "#f0283e"), (1, "#a00a20")], 0.35, 0.3, 0.75),
             "#5a0612", s * 1.2)
    svg.ellipse(cx - s * 7, cy - s * 6, s * 4.5, s * 3, "#ffffff", opacity=0.8,
                extra=f'transform="rotate(-35 {cx - s * 7:.1f} {cy - s * 6:.1f})"')


def icon_life():
    svg = Svg(128, 128)
    draw_heart(svg, 64, 66, 3.5)
    return svg


def draw_gem(svg, cx, cy, s):
    """A brilliant-cut gem: crown facets above a pointed pavilion."""
    def P(x, y):
        return (cx + x * s, cy + y * s)

    outline = [P(-26, -10), P(-14, -24), P(14, -24), P(26, -10), P(0, 26)]
    base = "#21c4e8"
    svg.poly(outline, base, "#0b3d63", 3.5 * s / 1.6)
    facets = [
        ([P(-26, -10), P(-14, -24), P(-8, -10)], lighten(base, 0.55)),
        ([P(-14, -24), P(14, -24), P(8, -10), P(-8, -10)], lighten(base, 0.75)),
        ([P(14, -24), P(26, -10), P(8, -10)], lighten(base, 0.35)),
        ([P(-26, -10), P(-8, -10), P(0, 26)], lighten(base, 0.2)),
        ([P(-8, -10), P(8, -10), P(0, 26)], lighten(base, 0.45)),
        ([P(8, -10), P(26, -10), P(0, 26)], darken(base, 0.2)),
    ]
    for pts, col in facets:
        svg.poly(pts, col, "#0b3d63", 1.2 * s / 1.6, opacity=0.95)
    svg.poly(outline, None, "#0b3d63", 3.5 * s / 1.6)
    svg.path(f"M{P(-10, -20)[0]:.1f} {P(-10, -20)[1]:.1f} L{P(-4, -14)[0]:.1f} {P(-4, -14)[1]:.1f}",
             None, "#ffffff", 2.5 * s / 1.6, opacity=0.9)


def icon_gem():
    svg = Svg(128, 128)
    draw_gem(svg, 64, 62, 2.0)
    return svg


def draw_plus_badge(svg, cx, cy, r):
    colour = pal.BUTTONS["green"]
    svg.circle(cx, cy, r, svg.radial([(0, lighten(colour, 0.4)), (1, darken(colour, 0.15))], 0.4, 0.3, 0.75),
               darken(colour, 0.55), r * 0.12)
    a = r * 0.5
    svg.path(f"M{cx - a:.1f} {cy:.1f} L{cx + a:.1f} {cy:.1f} M{cx:.1f} {cy - a:.1f} L{cx:.1f} {cy + a:.1f}",
             None, "#ffffff", r * 0.28)


def icon_plus():
    svg = Svg(128, 128)
    draw_plus_badge(svg, 64, 64, 54)
    return svg


def icon_check():
    """Goal reached / booster selected."""
    svg = Svg(128, 128)
    round_base(svg, pal.BUTTONS["green"])
    _icon_stroke(svg, "M38 64 L56 82 L90 44", 15)
    return svg


def icon_cross():
    """Goal not reached."""
    svg = Svg(128, 128)
    round_base(svg, "#9aa2b8")
    _icon_stroke(svg, "M46 46 L82 82 M82 46 L46 82", 13)
    return svg


# ---------------------------------------------------------------- boosters

def draw_swap_arrows(svg, cx, cy, r, colour_a="#ff9a1f", colour_b="#3a8ef0"):
    """Two curved arrows chasing each other: a swap, i.e. one move."""
    for ang0, col in ((200, colour_a), (20, colour_b)):
        a0, a1 = math.radians(ang0), math.radians(ang0 + 130)
        x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
        x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
        d = f"M{x0:.1f} {y0:.1f} A{r} {r} 0 0 1 {x1:.1f} {y1:.1f}"
        svg.path(d, None, darken(col, 0.55), r * 0.42)
        svg.path(d, None, col, r * 0.28)
        # arrow head, tangent to the arc at its end
        tx, ty = -math.sin(a1), math.cos(a1)
        nx, ny = math.cos(a1), math.sin(a1)
        h, w = r * 0.5, r * 0.42
        head = [(x1 + tx * h, y1 + ty * h), (x1 + nx * w, y1 + ny * w), (x1 - nx * w, y1 - ny * w)]
        svg.poly(head, col, darken(col, 0.55), r * 0.08)


def draw_stopwatch(svg, cx, cy, r):
    svg.rect(cx - r * 0.18, cy - r * 1.3, r * 0.36, r * 0.34, r * 0.08, "#d04a5a", "#4a1020", r * 0.08)
    svg.line(cx + r * 0.75, cy - r * 0.75, cx + r * 0.95, cy - r * 0.95, "#4a1020", r * 0.3)
    svg.circle(cx, cy, r, svg.radial([(0, "#ff8a9a"), (1, "#c8203a")], 0.4, 0.3, 0.75), "#4a1020", r * 0.1)
    svg.circle(cx, cy, r * 0.76, svg.linear([(0, "#ffffff"), (1, "#e8eef8")]), "#4a1020", r * 0.05)
    for k in range(12):
        a = 2 * math.pi * k / 12
        ln = 0.14 if k % 3 == 0 else 0.07
        svg.line(cx + r * 0.66 * math.cos(a), cy + r * 0.66 * math.sin(a),
                 cx + r * (0.66 - ln) * math.cos(a), cy + r * (0.66 - ln) * math.sin(a), "#5a6280", r * 0.05)
    svg.path(f"M{cx:.1f} {cy:.1f} L{cx:.1f} {cy - r * 0.5:.1f}", None, "#2a2f45", r * 0.1)
    svg.path(f"M{cx:.1f} {cy:.1f} L{cx + r * 0.36:.1f} {cy + r * 0.2:.1f}", None, "#e8323c", r * 0.08)
    svg.circle(cx, cy, r * 0.08, "#2a2f45")
    svg.path(f"M{cx - r * 0.6:.1f} {cy - r * 0.35:.1f} Q{cx - r * 0.5:.1f} {cy - r * 0.62:.1f} "
             f"{cx - r * 0.2:.1f} {cy - r * 0.68:.1f}", None, "#ffffff", r * 0.08, opacity=0.8)


def booster_extra_moves():
    svg = Svg(128, 128)
    draw_swap_arrows(svg, 58, 64, 38)
    draw_plus_badge(svg, 100, 100, 22)
    return svg


def booster_extra_time():
    svg = Svg(128, 128)
    draw_stopwatch(svg, 58, 70, 44)
    draw_plus_badge(svg, 100, 100, 22)
    return svg


def booster_packages():
    svg = Svg(128, 128)
    svg.group("translate(40 4) rotate(14 64 64) scale(0.56)")
    pieces.draw_package(svg, 3)
    svg.end()
    svg.group("translate(4 34) rotate(-14 64 64) scale(0.72)")
    pieces.draw_package(svg, 5)
    svg.end()
    return svg


def booster_stripes():
    svg = Svg(128, 128)
    svg.group("translate(46 2) rotate(12 64 64) scale(0.6)")
    pieces.draw_striped(svg, 3, False)
    svg.end()
    svg.group("translate(4 38) rotate(-10 64 64) scale(0.66)")
    pieces.draw_striped(svg, 0, True)
    svg.end()
    return svg


def booster_bomb():
    svg = Svg(128, 128)
    svg.rect(56, 20, 24, 18, 4, "#6a7080", "#1a1c24", 4, extra='transform="rotate(35 68 29)"')
    svg.path("M76 20 Q86 4 102 12", None, "#3a2410", 6)
    svg.path("M76 20 Q86 4 102 12", None, "#c89a5a", 3)
    svg.circle(56, 76, 44, svg.radial([(0, "#7a8498"), (0.4, "#353a4a"), (1, "#0c0e14")], 0.38, 0.32, 0.72),
               "#05060a", 5)
    svg.ellipse(42, 58, 14, 9, "#ffffff", opacity=0.5, extra='transform="rotate(-35 42 58)"')
    svg.poly(star_pts(106, 12, 16, 6, n=8, rot=0), "#ffd23f", "#ff7a1f", 2.5)
    svg.circle(106, 12, 5, "#ffffff")
    return svg


def booster_colorful_bomb():
    svg = Svg(128, 128)
    svg.circle(64, 64, 60, svg.radial([(0.7, "#ffe27a", 0.0), (0.85, "#ffe27a", 0.6), (1, "#ffe27a", 0)]))
    pieces.sprinkle_bomb(svg, 64, 64, 50, seed=12)
    return svg


def booster_hand():
    """A white cartoon glove pointing up: move any piece by hand."""
    svg = Svg(128, 128)
    ink = "#3a2a55"
    glove = svg.linear([(0, "#ffffff"), (1, "#d8dcec")])
    svg.rect(36, 100, 56, 22, 7, svg.linear([(0, "#ff9acb"), (1, "#e0508e")]), ink, 4)
    svg.rect(40, 104, 48, 5, 2, "#ffffff", opacity=0.5)
    # fist with three curled fingers
    svg.rect(32, 54, 64, 52, 18, glove, ink, 4.5)
    for y in (66, 80):
        svg.path(f"M66 {y} Q80 {y - 2} 92 {y}", None, "#9aa0bc", 3)
    # index finger
    svg.rect(38, 8, 22, 64, 11, glove, ink, 4.5)
    svg.path("M46 16 L46 40", None, "#ffffff", 4, opacity=0.9)
    svg.path("M44 50 Q49 53 55 50", None, "#9aa0bc", 2.5)
    # thumb across the fist
    svg.path("M32 76 Q34 66 46 68 L70 72 Q78 74 76 82 Q74 88 66 87 L42 86 Q32 84 32 76 Z", glove, ink, 4.5)
    return svg


def booster_random_color():
    """A six-colour wheel with arrows around it: a piece takes a new colour."""
    svg = Svg(128, 128)
    cx, cy, r = 64, 64, 38
    for k, (_, col) in enumerate(pal.PIECES):
        a0 = math.radians(-90 + 60 * k)
        a1 = math.radians(-90 + 60 * (k + 1))
        svg.path(f"M{cx} {cy} L{cx + r * math.cos(a0):.1f} {cy + r * math.sin(a0):.1f} "
                 f"A{r} {r} 0 0 1 {cx + r * math.cos(a1):.1f} {cy + r * math.sin(a1):.1f} Z", col)
    svg.circle(cx, cy, r, None, "#3a2a55", 5)
    svg.circle(cx, cy, 12, "#ffffff", "#3a2a55", 4)
    svg.ellipse(cx - 12, cy - 22, 16, 8, "#ffffff", opacity=0.45)
    for start in (150, 330):
        a0, a1 = math.radians(start), math.radians(start + 95)
        rr = 54
        x0, y0 = cx + rr * math.cos(a0), cy + rr * math.sin(a0)
        x1, y1 = cx + rr * math.cos(a1), cy + rr * math.sin(a1)
        d = f"M{x0:.1f} {y0:.1f} A{rr} {rr} 0 0 1 {x1:.1f} {y1:.1f}"
        svg.path(d, None, "#3a2a55", 11)
        svg.path(d, None, "#ffffff", 5)
        tx, ty = -math.sin(a1), math.cos(a1)
        nx, ny = math.cos(a1), math.sin(a1)
        head = [(x1 + tx * 12, y1 + ty * 12), (x1 + nx * 10, y1 + ny * 10), (x1 - nx * 10, y1 - ny * 10)]
        svg.poly(head, "#ffffff", "#3a2a55", 3)
    return svg


# ---------------------------------------------------------------- score bar and background

def score_bar_frame():
    """512x64. Draw it first, then score_bar_fill over it; the channel is x 14..498, y 14..50."""
    svg = Svg(512, 64)
    svg.rect(3, 5, 506, 58, 29, "#2a1030", opacity=0.3)
    svg.rect(3, 3, 506, 56, 28, svg.linear([(0, "#ffd1e6"), (1, "#e25a98")]), "#5a1a44", 5)
    svg.rect(14, 14, 484, 36, 18, svg.linear([(0, "#2a1d52", 0.85), (1, "#4a3a80", 0.85)]), "#8a2a62", 2.5)
    svg.path("M28 9 L484 9", None, "#ffffff", 3, opacity=0.6)
    return svg


def score_bar_fill():
    """Same canvas as the frame, filling its channel; crop it from the left by the fill fraction."""
    svg = Svg(512, 64)
    svg.rect(14, 14, 484, 36, 18, svg.linear([(0, "#fff08a"), (0.5, "#ffb21f"), (1, "#f07a00")]), "#a84a00", 2)
    svg.rect(24, 18, 464, 10, 5, "#ffffff", opacity=0.55)
    rnd = random.Random(2)
    for k in range(14):
        x = 40 + k * 33 + rnd.uniform(-4, 4)
        svg.path(f"M{x:.1f} 48 L{x + 14:.1f} 16", None, "#ffffff", 5, opacity=0.18)
    return svg


def game_background():
    """720x1280 behind the board: soft twilight candy sky with far hills, calm in the middle."""
    svg = Svg(720, 1280)
    svg.rect(0, 0, 720, 1280, 0, svg.linear([(0, "#5a3c9e"), (0.45, "#b56ac8"), (1, "#ff9ab8")]))
    rnd = random.Random(31)
    for _ in range(26):
        r = rnd.uniform(20, 90)
        svg.circle(rnd.uniform(0, 720), rnd.uniform(0, 1100), r, "#ffffff", opacity=rnd.uniform(0.04, 0.1))
    for _ in range(40):
        x, y = rnd.uniform(0, 720), rnd.uniform(0, 560)
        svg.poly(star_pts(x, y, rnd.uniform(3, 7), 1.2, n=4, rot=0), "#ffffff", opacity=rnd.uniform(0.4, 0.8))
    # far and near hills
    svg.path("M0 1040 Q120 960 260 1010 Q400 1060 520 990 Q640 930 720 980 L720 1280 L0 1280 Z", "#e46aa0",
             opacity=0.8)
    svg.path("M0 1110 Q160 1040 330 1100 Q480 1150 600 1090 Q670 1060 720 1080 L720 1280 L0 1280 Z", "#c84a88")
    # far-away lollipops, faded into the haze so the boosters in front stay readable
    haze = "#e07ab0"
    # Their heads stay below the board (it ends near y 970), so none shows through its cells.
    for x, h, col in ((70, 70, "#ffd23f"), (650, 80, "#3fd0c0"), (560, 62, "#ff6b6b")):
        svg.line(x, 1100, x, 1100 - h, mix("#fff4e0", haze, 0.35), 8)
        for k, c in enumerate((col, "#ffffff", col, "#ffffff")):
            svg.circle(x, 1100 - h, 38 - k * 9.5, mix(c, haze, 0.4))
        svg.circle(x, 1100 - h, 38, None, mix(darken(col, 0.4), haze, 0.4), 3)
    svg.path("M0 1190 Q180 1150 360 1190 Q540 1230 720 1190 L720 1280 L0 1280 Z", "#9a3a78")
    return svg


def page_dot(lit):
    """The help pages' place marker: a pale dot per page, the current one lit pink."""
    svg = Svg(32, 32)
    if lit:
        svg.circle(16, 16, 13, "#ff5fa2", "#943d5f", 3)
        svg.circle(12, 11, 4, "#ffffff", opacity=0.7)
    else:
        svg.circle(16, 16, 12, "#e8c9d8", "#b06a8c", 3)
    return svg


def ad_art():
    """The stand-in advertisement's picture: a gift of sweets on a sunburst, the kind of shop
    offer a game's own advertisement shows. No words: the panel writes those."""
    w, h = 480, 320
    svg = Svg(w, h)
    svg.rect(0, 0, w, h, 26, svg.linear([(0, "#ffcf4a"), (1, "#ff7aa8")]))
    cx, cy = w / 2, h * 0.58
    for k in range(16):
        a0, a1 = 2 * math.pi * k / 16, 2 * math.pi * (k + 0.5) / 16
        svg.poly([(cx, cy), (cx + 600 * math.cos(a0), cy + 600 * math.sin(a0)), (cx + 600 * math.cos(a1), cy + 600 * math.sin(a1))],
                 "#ffffff", opacity=0.18)
    # the gift box
    bw, bh = 170, 120
    bx, by = cx - bw / 2, cy - 20
    svg.rect(bx, by, bw, bh, 10, svg.linear([(0, "#6a5cff"), (1, "#3f2fc9")]), "#22185e", 4)
    svg.rect(bx - 12, by - 34, bw + 24, 40, 10, svg.linear([(0, "#8c80ff"), (1, "#5a4be6")]), "#22185e", 4)
    svg.rect(cx - 14, by - 34, 28, bh + 34, 0, "#ff4f8b", "#8a1f48", 3)
    svg.path(f"M{cx:.1f} {by - 34:.1f} Q{cx - 60:.1f} {by - 90:.1f} {cx - 70:.1f} {by - 50:.1f} Q{cx - 60:.1f} {by - 30:.1f} {cx:.1f} {by - 34:.1f} Z",
             "#ff4f8b", "#8a1f48", 3)
    svg.path(f"M{cx:.1f} {by - 34:.1f} Q{cx + 60:.1f} {by - 90:.1f} {cx + 70:.1f} {by - 50:.1f} Q{cx + 60:.1f} {by - 30:.1f} {cx:.1f} {by - 34:.1f} Z",
             "#ff4f8b", "#8a1f48", 3)
    # sweets spilling out beside it
    for x, y, col in ((cx - 140, cy + 60, "#3fd0c0"), (cx + 140, cy + 64, "#ffd23f"), (cx - 105, cy + 100, "#ff6b6b"),
                      (cx + 110, cy + 104, "#9b5cff")):
        svg.circle(x, y, 26, col, darken(col, 0.45), 4)
        svg.ellipse(x - 8, y - 9, 9, 5, "#ffffff", opacity=0.7)
    for x, y, r in ((70, 60, 9), (410, 50, 12), (380, 130, 7), (100, 150, 6), (250, 34, 8)):
        svg.poly(star_pts(x, y, r, r * 0.35, n=4, rot=0), "#ffffff", opacity=0.9)
    return svg


def all_sprites():
    return {
        "ad_art": ad_art(),
        "dot_on": page_dot(True),
        "dot_off": page_dot(False),
        "panel": panel(),
        "notice": notice(),
        "button_green": button(pal.BUTTONS["green"]),
        "button_orange": button(pal.BUTTONS["orange"]),
        "button_blue": button(pal.BUTTONS["blue"]),
        "button_close": button_close(),
        "button_pause": button_pause(),
        "button_sound_on": button_sound(True),
        "button_sound_off": button_sound(False),
        "button_music_on": button_music(True),
        "button_music_off": button_music(False),
        "icon_life": icon_life(),
        "icon_gem": icon_gem(),
        "icon_plus": icon_plus(),
        "icon_check": icon_check(),
        "icon_cross": icon_cross(),
        "booster_extra_moves": booster_extra_moves(),
        "booster_packages": booster_packages(),
        "booster_stripes": booster_stripes(),
        "booster_extra_time": booster_extra_time(),
        "booster_bomb": booster_bomb(),
        "booster_colorful_bomb": booster_colorful_bomb(),
        "booster_hand": booster_hand(),
        "booster_random_color": booster_random_color(),
        "score_bar_frame": score_bar_frame(),
        "score_bar_fill": score_bar_fill(),
        "game_background": game_background(),
    }

