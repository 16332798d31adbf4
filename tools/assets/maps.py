"""Map art: path dots, level markers, lock, player marker, the vertically tileable landscape and
the goal and limit icons shown on markers and panels."""

import math
import random

import palette as pal
import pieces
import ui
from board import draw_block
from svgkit import Svg, darken, lighten, star_pts


def map_path_dot():
    svg = Svg(32, 32, 64, 64)
    svg.circle(32, 35, 24, "#2a5a30", opacity=0.35)
    svg.circle(32, 32, 24, svg.radial([(0, "#ffffff"), (1, "#ffe0ee")], 0.4, 0.35, 0.7), "#c8407e", 6)
    svg.circle(26, 25, 6, "#ffffff", opacity=0.9)
    return svg


def _marker(svg, ring, face, ink):
    svg.ellipse(64, 112, 40, 10, "#1e4a26", opacity=0.3)
    svg.circle(64, 62, 54, svg.linear([(0, lighten(ring, 0.3)), (1, darken(ring, 0.2))]), ink, 5)
    svg.circle(64, 62, 42, svg.radial([(0, lighten(face, 0.35)), (0.7, face), (1, darken(face, 0.2))],
                                      0.45, 0.35, 0.7), "#ffffff", 5)
    svg.ellipse(64, 38, 30, 14, svg.linear([(0, "#ffffff", 0.6), (1, "#ffffff", 0.05)]))


def map_marker():
    """A level marker disc; the level number is drawn over its face by the game."""
    svg = Svg(128, 128)
    _marker(svg, "#ff6fb0", "#ff4f9a", "#6a103e")
    return svg


def map_marker_locked():
    svg = Svg(128, 128)
    _marker(svg, "#a8b0c4", "#8790a8", "#3a4052")
    return svg


def draw_lock(svg, cx, cy, s):
    ink = "#5a3000"
    svg.path(f"M{cx - 16 * s:.1f} {cy:.1f} L{cx - 16 * s:.1f} {cy - 14 * s:.1f} "
             f"A{16 * s:.1f} {16 * s:.1f} 0 0 1 {cx + 16 * s:.1f} {cy - 14 * s:.1f} L{cx + 16 * s:.1f} {cy:.1f}",
             None, ink, 12 * s)
    svg.path(f"M{cx - 16 * s:.1f} {cy:.1f} L{cx - 16 * s:.1f} {cy - 14 * s:.1f} "
             f"A{16 * s:.1f} {16 * s:.1f} 0 0 1 {cx + 16 * s:.1f} {cy - 14 * s:.1f} L{cx + 16 * s:.1f} {cy:.1f}",
             None, svg.linear([(0, "#eef2f8"), (1, "#8a94a8")]), 6 * s)
    svg.rect(cx - 26 * s, cy - 4 * s, 52 * s, 40 * s, 9 * s,
             svg.linear([(0, "#ffe27a"), (0.5, pal.GOLD), (1, "#e08a00")]), ink, 4 * s)
    svg.rect(cx - 20 * s, cy, 40 * s, 8 * s, 4 * s, "#ffffff", opacity=0.45)
    svg.circle(cx, cy + 14 * s, 5 * s, ink)
    svg.rect(cx - 2.5 * s, cy + 14 * s, 5 * s, 12 * s, 2 * s, ink)


def lock():
    svg = Svg(128, 128)
    draw_lock(svg, 64, 66, 1.6)
    return svg


def player_marker():
    """A map pin; the round white window holds the player's picture."""
    svg = Svg(128, 128)
    svg.ellipse(64, 122, 18, 5, "#1e4a26", opacity=0.35)
    pin = []
    cx, cy, r, tip = 64.0, 50.0, 44.0, (64.0, 122.0)
    alpha = math.acos(r / (tip[1] - cy))
    start, end = math.pi / 2 + alpha, math.pi / 2 - alpha + 2 * math.pi
    for k in range(121):
        t = start + (end - start) * k / 120
        pin.append((cx + r * math.cos(t), cy + r * math.sin(t)))
    pin.append(tip)
    svg.poly(pin, svg.radial([(0, "#ffb0d6"), (0.55, "#ff3f8e"), (1, "#b0105a")], 0.4, 0.3, 0.75), "#5a0a30", 5)
    svg.circle(64, 50, 31, "#ffffff", "#5a0a30", 4)
    svg.circle(64, 50, 26, svg.linear([(0, "#ffe9f3"), (1, "#ffd0e6")]))
    svg.path("M30 34 Q38 14 60 10", None, "#ffffff", 5, opacity=0.6)
    return svg


# ---------------------------------------------------------------- landscape

W, H = 720, 1280


def _river_x(y):
    return W / 2 + 190 * math.sin(2 * math.pi * y / H) + 30 * math.sin(4 * math.pi * y / H + 1.0)


def _lollipop(svg, x, y, h, col):
    svg.line(x, y, x, y - h, "#8a6a4a", 10)
    svg.line(x, y, x, y - h, "#fff4e0", 6)
    r = h * 0.42
    cy = y - h - r * 0.6
    svg.circle(x, cy, r, col, darken(col, 0.45), 4)
    # a spiral of white on the candy disc
    pts = []
    for k in range(90):
        t = k / 89
        a = t * 4.2 * math.pi
        rr = r * 0.9 * t
        pts.append((x + rr * math.cos(a), cy + rr * math.sin(a)))
    svg.poly(pts, None, "#ffffff", r * 0.16, closed=False, opacity=0.9)
    svg.ellipse(x - r * 0.35, cy - r * 0.45, r * 0.3, r * 0.16, "#ffffff", opacity=0.6)


def _gumdrop(svg, x, y, s, col):
    d = (f"M{x - 20 * s:.1f} {y:.1f} Q{x - 22 * s:.1f} {y - 30 * s:.1f} {x:.1f} {y - 32 * s:.1f} "
         f"Q{x + 22 * s:.1f} {y - 30 * s:.1f} {x + 20 * s:.1f} {y:.1f} Z")
    svg.ellipse(x, y + 2, 22 * s, 5 * s, "#1e5a2a", opacity=0.3)
    svg.path(d, svg.radial([(0, lighten(col, 0.5)), (1, darken(col, 0.1))], 0.4, 0.3, 0.8), darken(col, 0.5), 3)
    for k in range(5):
        svg.circle(x - 10 * s + k * 5 * s, y - 14 * s - (k % 2) * 8 * s, 1.8 * s, "#ffffff", opacity=0.8)


def _icecream_tree(svg, x, y, s):
    svg.path(f"M{x - 16 * s:.1f} {y - 48 * s:.1f} L{x:.1f} {y:.1f} L{x + 16 * s:.1f} {y - 48 * s:.1f} Z",
             "#e8a85a", "#7a4a1a", 3)
    for k in range(3):
        svg.line(x - 12 * s + k * 8 * s, y - 46 * s, x - 2 * s + k * 4 * s, y - 14 * s, "#b8782e", 2)
    for dx, dy, col in ((-10, -56, "#ffd0e6"), (10, -58, "#c9f0ff"), (0, -74, "#fff1a8")):
        svg.circle(x + dx * s, y + dy * s, 16 * s, col, darken(col, 0.45), 3)
    svg.circle(x, y - 92 * s, 6 * s, "#e8323c", "#6a0a10", 2)


def _cookie(svg, x, y, r):
    svg.circle(x, y, r, svg.radial([(0, "#f2c27a"), (1, "#c8843a")], 0.4, 0.35, 0.75), "#6a3a12", 3)
    rnd = random.Random(int(x * 7 + y))
    for _ in range(5):
        a, d = rnd.uniform(0, 2 * math.pi), rnd.uniform(0, r * 0.65)
        svg.circle(x + d * math.cos(a), y + d * math.sin(a), r * 0.14, "#5a2a10")


def map_background():
    """720x1280 that tiles vertically: nothing but the river crosses the top or bottom edge, and the
    river's course repeats every 1280 px."""
    return _landscape(77, road=True)


def map_meadow():
    """The landscape without the road, for the sides of a wide window: it tiles both ways and
    meets the road's tile at its left and right edges."""
    return _landscape(31, road=False)


def _patches(rnd, inside):
    """Soft meadow patches, kept inside the tile's height so the edges match; `inside` keeps them
    inside its width too."""
    out = []
    for _ in range(16):
        rx, ry = rnd.uniform(60, 130), rnd.uniform(30, 60)
        x, y = rnd.uniform(rx, W - rx) if inside else rnd.uniform(0, W), rnd.uniform(ry + 4, H - ry - 4)
        out.append((x, y, rx, ry, "#c8f5c0" if rnd.random() < 0.5 else "#6cc87e"))
    return out


def _landscape(seed, road):
    svg = Svg(W, H)
    svg.rect(0, 0, W, H, 0, svg.linear([(0, "#7fd68e"), (0.5, "#a8ecae"), (1, "#7fd68e")], x2=1, y2=0))
    rnd = random.Random(seed)
    patches = _patches(rnd, inside=not road)
    if not road:
        # The road's tile lies left and right of this one: its patches that cross its sides go on
        # across this tile's edges.
        patches += [(x + dx, y, rx, ry, col) for x, y, rx, ry, col in _patches(random.Random(77), inside=False)
                    for dx in (W, -W) if abs(x + dx - W / 2) < W / 2 + rx]
    for x, y, rx, ry, col in patches:
        svg.ellipse(x, y, rx, ry, col, opacity=0.5)
    if road:
        _road(svg)
    _decorate(svg, rnd, road)
    return svg


def _road(svg):
    course = [(_river_x(y), y) for y in range(-40, H + 41, 8)]
    svg.poly(course, None, "#fff0c8", 130, closed=False)
    svg.poly(course, None, "#e87aa8", 104, closed=False)
    svg.poly(course, None, "#ffb8d6", 92, closed=False)
    svg.poly([(x - 18, y) for x, y in course], None, "#ffffff", 6, closed=False, opacity=0.35)
    for y in range(40, H, 120):
        x = _river_x(y) + 14
        svg.path(f"M{x - 14:.1f} {y} Q{x:.1f} {y - 6} {x + 14:.1f} {y}", None, "#ffffff", 4, opacity=0.6)


def _decorate(svg, rnd, road):
    things = []

    def free(x, y, r):
        # The level markers stand on the road with their stars and goal icons: keep clear of them.
        if road and (abs(x - _river_x(y)) < 120 + r or abs(x - _river_x(y - r)) < 120 + r):
            return False
        return all(math.hypot(x - a, y - b) > r + c for a, b, c in things)

    colours = [c for _, c in pal.PIECES]
    kinds = ["lollipop"] * 7 + ["icecream"] * 5 + ["gumdrop"] * 14 + ["cookie"] * 6
    for kind in kinds:
        for _ in range(400):
            if kind == "lollipop":
                h = rnd.uniform(70, 100)
                x, y, r = rnd.uniform(50, W - 50), rnd.uniform(h * 1.7 + 20, H - 20), h * 0.7
                if free(x, y - h * 0.6, r):
                    things.append((x, y - h * 0.6, r))
                    _lollipop(svg, x, y, h, rnd.choice(colours))
                    break
            elif kind == "icecream":
                s = rnd.uniform(0.8, 1.1)
                x, y, r = rnd.uniform(40, W - 40), rnd.uniform(120 * s, H - 20), 55 * s
                if free(x, y - 50 * s, r):
                    things.append((x, y - 50 * s, r))
                    _icecream_tree(svg, x, y, s)
                    break
            elif kind == "gumdrop":
                s = rnd.uniform(0.7, 1.1)
                x, y, r = rnd.uniform(30, W - 30), rnd.uniform(45, H - 12), 24 * s
                if free(x, y - 14 * s, r):
                    things.append((x, y - 14 * s, r))
                    _gumdrop(svg, x, y, s, rnd.choice(colours))
                    break
            else:
                r = rnd.uniform(16, 24)
                x, y = rnd.uniform(30, W - 30), rnd.uniform(r + 8, H - r - 8)
                if free(x, y, r + 6):
                    things.append((x, y, r + 6))
                    _cookie(svg, x, y, r)
                    break
    # grass tufts and tiny flowers everywhere there is room
    for _ in range(140):
        x, y = rnd.uniform(10, W - 10), rnd.uniform(14, H - 6)
        if not free(x, y, 6):
            continue
        if rnd.random() < 0.7:
            svg.path(f"M{x - 6:.1f} {y:.1f} L{x - 3:.1f} {y - 9:.1f} M{x:.1f} {y:.1f} L{x:.1f} {y - 12:.1f} "
                     f"M{x + 6:.1f} {y:.1f} L{x + 3:.1f} {y - 9:.1f}", None, "#4ea85e", 2.5)
        else:
            col = rnd.choice(["#ffffff", "#fff1a8", "#ffc0dc"])
            for k in range(5):
                a = 2 * math.pi * k / 5
                svg.circle(x + 4 * math.cos(a), y + 4 * math.sin(a), 3, col)
            svg.circle(x, y, 2.2, "#ffb417")


# ---------------------------------------------------------------- goal and limit icons

def icon_goal_score():
    """A golden cup with a star: reach the target score."""
    svg = Svg(128, 128)
    ink = "#6a3a00"
    gold = svg.linear([(0, "#fff0a0"), (0.45, pal.GOLD), (1, "#d88000")], x2=1, y2=0)
    svg.path("M34 30 Q10 30 12 50 Q14 70 40 72", None, ink, 11)
    svg.path("M94 30 Q118 30 116 50 Q114 70 88 72", None, ink, 11)
    svg.path("M34 30 Q10 30 12 50 Q14 70 40 72", None, pal.GOLD, 5)
    svg.path("M94 30 Q118 30 116 50 Q114 70 88 72", None, pal.GOLD, 5)
    svg.path("M30 16 L98 16 L96 50 Q92 84 64 86 Q36 84 32 50 Z", gold, ink, 5)
    svg.rect(56, 84, 16, 16, 3, gold, ink, 4)
    svg.rect(36, 98, 56, 20, 6, svg.linear([(0, "#b0603a"), (1, "#6a3018")]), "#3a1808", 4)
    svg.rect(48, 103, 32, 8, 3, pal.GOLD, opacity=0.9)
    svg.poly(star_pts(64, 48, 20, 9), "#ffffff", opacity=0.9)
    svg.path("M40 24 L42 50", None, "#ffffff", 5, opacity=0.6)
    return svg


def icon_goal_collect():
    """Three pieces of different colours: collect pieces of given colours."""
    svg = Svg(128, 128)
    for dx, dy, s, i in ((30, 20, 0.5, 3), (-4, 22, 0.5, 0), (13, -6, 0.56, 2)):
        svg.group(f"translate({dx + 64 * (1 - s):.1f} {dy + 64 * (1 - s):.1f}) scale({s})")
        pieces.candy_body(svg, pieces.SHAPES[i](), pal.PIECES[i][1], 6)
        svg.end()
    return svg


def icon_goal_ingredient():
    """A nut and a cherry over a down arrow: bring the ingredients down."""
    svg = Svg(128, 128)
    pts = [(52, 70), (76, 70), (76, 96), (92, 96), (64, 124), (36, 96), (52, 96)]
    svg.poly(pts, svg.linear([(0, "#b8ff7a"), (1, "#2fae2a")]), "#175e14", 4)
    svg.group("translate(-6 -2) scale(0.56)")
    pieces.hazelnut(svg)
    svg.end()
    svg.circle(92, 50, 20, svg.radial([(0, "#ff8a8a"), (0.45, "#e0101e"), (1, "#7a0010")], 0.38, 0.32, 0.75),
               "#4a0008", 3.5)
    svg.path("M92 30 Q94 16 106 8", None, "#2f5a12", 6)
    svg.path("M92 30 Q94 16 106 8", None, "#6fae2a", 3)
    svg.ellipse(85, 42, 6, 4, "#ffffff", opacity=0.8, extra='transform="rotate(-30 85 42)"')
    return svg


def icon_goal_blocks():
    """A frosting tile with a sparkle: clear every block layer."""
    svg = Svg(128, 128)
    svg.group("translate(10 14) scale(0.8)")
    draw_block(svg)
    svg.end()
    svg.poly(star_pts(96, 28, 24, 6, n=4, rot=0), "#ffffff", "#2a6a9a", 2.5)
    svg.poly(star_pts(100, 62, 11, 3, n=4, rot=0), "#ffffff", "#2a6a9a", 2)
    return svg


def icon_limit_time():
    svg = Svg(128, 128)
    ui.draw_stopwatch(svg, 64, 72, 46)
    return svg


def icon_limit_moves():
    svg = Svg(128, 128)
    ui.draw_swap_arrows(svg, 64, 64, 40)
    return svg


def backdrop():
    """What the window shows beside the canvas when its shape differs (landscape): a soft candy
    wallpaper, sized for a wide window and dimmed towards the middle where the canvas stands."""
    bw, bh = 1600, 900
    svg = Svg(bw, bh)
    svg.rect(0, 0, bw, bh, 0, svg.linear([(0, "#5b2f7a"), (0.5, "#8a4a9e"), (1, "#4a2766")]))
    rnd = random.Random(31)
    colours = [c for _, c in pal.PIECES]
    for _ in range(70):
        x, y, r = rnd.uniform(0, bw), rnd.uniform(0, bh), rnd.uniform(20, 70)
        svg.circle(x, y, r, rnd.choice(colours), opacity=rnd.uniform(0.10, 0.22))
    # little sweets scattered on it, as on the map
    for _ in range(26):
        x, y = rnd.uniform(30, bw - 30), rnd.uniform(40, bh - 20)
        if rnd.random() < 0.5:
            _gumdrop(svg, x, y, rnd.uniform(0.6, 0.9), rnd.choice(colours))
        else:
            _cookie(svg, x, y, rnd.uniform(12, 18))
    svg.rect(0, 0, bw, bh, 0, svg.linear([(0, "#000000"), (0.5, "#1a0826"), (1, "#000000")], x2=1, y2=0), opacity=0.35)
    return svg


def all_sprites():
    return {
        "backdrop": backdrop(),
        "map_path_dot": map_path_dot(),
        "map_marker": map_marker(),
        "map_marker_locked": map_marker_locked(),
        "lock": lock(),
        "player_marker": player_marker(),
        "map_background": map_background(),
        "map_meadow": map_meadow(),
        "icon_goal_score": icon_goal_score(),
        "icon_goal_collect": icon_goal_collect(),
        "icon_goal_ingredient": icon_goal_ingredient(),
        "icon_goal_blocks": icon_goal_blocks(),
        "icon_limit_time": icon_limit_time(),
        "icon_limit_moves": icon_limit_moves(),
    }
