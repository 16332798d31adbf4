"""Art of the friends' features: the map pin and the round frame that hold a player's picture
(the picture is drawn under them and shows through their window), the picture shown until a
player's own has arrived, and the leaderboard's entry card and place badge."""

import math

import palette as pal
from svgkit import Svg, darken, fmt, lighten

# Where the picture goes, in the art's 128 x 128 frame: the window's centre and the side of the
# square picture under it (its corners stay under the frame).
PIN_WINDOW = (64, 50, 30)
FRAME_WINDOW = (64, 64, 41)


def _circle_path(cx, cy, r, clockwise=True):
    sweep = 1 if clockwise else 0
    return (f"M{fmt(cx - r)} {fmt(cy)} A{fmt(r)} {fmt(r)} 0 1 {sweep} {fmt(cx + r)} {fmt(cy)} "
            f"A{fmt(r)} {fmt(r)} 0 1 {sweep} {fmt(cx - r)} {fmt(cy)} Z")


def _pin_outline(cx, cy, r, tip_y, steps=120):
    alpha = math.acos(r / (tip_y - cy))
    start, end = math.pi / 2 + alpha, math.pi / 2 - alpha + 2 * math.pi
    pts = [(cx + r * math.cos(start + (end - start) * k / steps), cy + r * math.sin(start + (end - start) * k / steps))
           for k in range(steps + 1)]
    return "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in pts) + f" L{fmt(cx)} {fmt(tip_y)} Z"


def avatar_pin():
    """A friend's pin on the map: mint with a gold rim, a round window for the picture."""
    svg = Svg(128, 128)
    cx, cy, hole = PIN_WINDOW
    svg.ellipse(64, 123, 16, 4, "#1e4a26", opacity=0.35)
    body = _pin_outline(cx, cy, 46, 122) + " " + _circle_path(cx, cy, hole, clockwise=False)
    svg.path(body, svg.radial([(0, "#d9fff0"), (0.55, "#38c98a"), (1, "#137a50")], 0.4, 0.3, 0.75), "#0d4a33", 5,
             extra='fill-rule="evenodd"')
    svg.circle(cx, cy, hole + 2, None, pal.GOLD, 5)
    svg.circle(cx, cy, hole + 5, None, pal.GOLD_DARK, 2)
    svg.path("M26 36 Q33 14 58 8", None, "#ffffff", 5, opacity=0.65)
    return svg


def avatar_frame():
    """A round gold frame around a player's picture (leaderboard, own picture)."""
    svg = Svg(128, 128)
    cx, cy, hole = FRAME_WINDOW
    ring = _circle_path(cx, cy, 61) + " " + _circle_path(cx, cy, hole, clockwise=False)
    svg.path(ring, svg.linear([(0, "#fff0a8"), (0.45, pal.GOLD), (1, pal.GOLD_DARK)]), pal.INK, 4,
             extra='fill-rule="evenodd"')
    svg.circle(cx, cy, hole + 1, None, "#ffffff", 3, opacity=0.9)
    svg.path("M22 48 Q30 18 62 8", None, "#ffffff", 5, opacity=0.7)
    return svg


def avatar_default():
    """The picture of a player whose own has not arrived: a soft silhouette on candy pink."""
    svg = Svg(128, 128)
    svg.rect(0, 0, 128, 128, 0, svg.linear([(0, lighten(pal.CANDY_PINK, 0.55)), (1, pal.FROSTING)]))
    shade = lighten(pal.INK, 0.55)
    svg.circle(64, 50, 24, shade)
    svg.path("M18 128 Q20 82 64 80 Q108 82 110 128 Z", shade)
    svg.circle(56, 42, 7, "#ffffff", opacity=0.25)
    return svg


def leaderboard_card():
    """150 x 210: one entry of the friends' leaderboard."""
    svg = Svg(150, 210)
    svg.rect(4, 8, 142, 198, 26, "#2a1030", opacity=0.3)
    svg.rect(3, 3, 144, 198, 26, svg.linear([(0, "#ffb3d6"), (1, "#e0508e")]), "#5a1a44", 4)
    svg.rect(12, 12, 126, 180, 18, svg.linear([(0, "#fffaf0"), (1, "#ffe4c4")]), "#b8477e", 3)
    svg.rect(20, 122, 110, 62, 14, "#ffffff", opacity=0.55)
    return svg


def leaderboard_place():
    """A rosette for the place number: gold with two ribbon tails."""
    svg = Svg(64, 64)
    for side in (-1, 1):
        x = 32 + side * 9
        svg.path(f"M{x - 7} 40 L{x + 7} 40 L{x + 9 * side + 5} 62 L{x + 2 * side} 55 L{x - 9 + side * 2} 62 Z",
                 pal.BUTTONS["red"], darken(pal.BUTTONS["red"], 0.5), 2)
    svg.circle(32, 28, 25, svg.radial([(0, "#fff3b0"), (0.6, pal.GOLD), (1, pal.GOLD_DARK)], 0.4, 0.35, 0.7),
               pal.INK, 3)
    svg.circle(32, 28, 19, None, "#ffffff", 2, opacity=0.7)
    return svg


def all_sprites():
    return {
        "avatar_pin": avatar_pin(),
        "avatar_frame": avatar_frame(),
        "avatar_default": avatar_default(),
        "leaderboard_card": leaderboard_card(),
        "leaderboard_place": leaderboard_place(),
    }
