"""Small SVG writer for the game's sprites.

Only features that SDL2_image's SVG loader (nanosvg) draws are emitted: paths, circles,
ellipses, rects, groups with transforms, linear and radial gradients, fill/stroke opacity.
No filters, masks, clip paths, CSS, <use> or text; clipping is done here on polygons instead.
"""

import math


def fmt(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


# ---------------------------------------------------------------- colours

def rgb(hexcol):
    h = hexcol.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def hexc(c):
    return "#" + "".join(f"{max(0, min(255, round(x))):02x}" for x in c)


def mix(a, b, t):
    ca, cb = rgb(a), rgb(b)
    return hexc(tuple(ca[i] + (cb[i] - ca[i]) * t for i in range(3)))


def lighten(c, t):
    return mix(c, "#ffffff", t)


def darken(c, t):
    return mix(c, "#000000", t)


# ---------------------------------------------------------------- geometry

def poly_path(pts, closed=True):
    d = "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in pts)
    return d + (" Z" if closed else "")


def transform_pts(pts, sx=1.0, sy=None, dx=0.0, dy=0.0, cx=64.0, cy=64.0):
    """Scale about (cx, cy), then translate."""
    sy = sx if sy is None else sy
    return [(cx + (x - cx) * sx + dx, cy + (y - cy) * sy + dy) for x, y in pts]


def rotate_pts(pts, deg, cx=64.0, cy=64.0):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in pts]


def polar_shape(rfunc, n=160, cx=64.0, cy=64.0, rot=-90.0):
    pts = []
    for i in range(n):
        t = math.radians(rot) + 2 * math.pi * i / n
        r = rfunc(t - math.radians(rot))
        pts.append((cx + r * math.cos(t), cy + r * math.sin(t)))
    return pts


def rounded_polygon(corners, radius, steps=10):
    """A convex polygon (clockwise on screen) with every corner rounded by `radius`."""
    out = []
    n = len(corners)
    for i in range(n):
        p0, p1, p2 = corners[i - 1], corners[i], corners[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1, l2 = math.hypot(*v1), math.hypot(*v2)
        u1, u2 = (v1[0] / l1, v1[1] / l1), (v2[0] / l2, v2[1] / l2)
        half = math.acos(max(-1.0, min(1.0, u1[0] * u2[0] + u1[1] * u2[1]))) / 2
        d = radius / math.tan(half)
        a = (p1[0] + u1[0] * d, p1[1] + u1[1] * d)
        b = (p1[0] + u2[0] * d, p1[1] + u2[1] * d)
        bis = (u1[0] + u2[0], u1[1] + u2[1])
        bl = math.hypot(*bis)
        h = radius / math.sin(half)
        c = (p1[0] + bis[0] / bl * h, p1[1] + bis[1] / bl * h)
        a0 = math.atan2(a[1] - c[1], a[0] - c[0])
        a1 = math.atan2(b[1] - c[1], b[0] - c[0])
        da = (a1 - a0 + math.pi) % (2 * math.pi) - math.pi
        for k in range(steps + 1):
            t = a0 + da * k / steps
            out.append((c[0] + radius * math.cos(t), c[1] + radius * math.sin(t)))
    return out


def clip_polygon(subject, clip):
    """Sutherland-Hodgman: clip any polygon by a convex clockwise-on-screen polygon."""
    def inside(p, a, b):
        return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) >= 0

    def cross(p, q, a, b):
        x1, y1, x2, y2 = p[0], p[1], q[0], q[1]
        x3, y3, x4, y4 = a[0], a[1], b[0], b[1]
        den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
        t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
        return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))

    out = list(subject)
    for i in range(len(clip)):
        a, b = clip[i], clip[(i + 1) % len(clip)]
        inp, out = out, []
        if not inp:
            break
        s = inp[-1]
        for e in inp:
            if inside(e, a, b):
                if not inside(s, a, b):
                    out.append(cross(s, e, a, b))
                out.append(e)
            elif inside(s, a, b):
                out.append(cross(s, e, a, b))
            s = e
    return out


def rect_pts(x, y, w, h):
    return [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]


def point_in_polygon(p, pts):
    x, y = p
    inside = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def star_pts(cx, cy, r_out, r_in, n=5, rot=-90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + 180.0 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_star(cx, cy, r_out, r_in, n=5, rot=-90.0, tip=0.18, steps=5):
    """A star whose tips and valleys are softened by quadratic blending."""
    raw = star_pts(cx, cy, r_out, r_in, n, rot)
    out = []
    m = len(raw)
    for i in range(m):
        p0, p1, p2 = raw[i - 1], raw[i], raw[(i + 1) % m]
        a = (p1[0] + (p0[0] - p1[0]) * tip, p1[1] + (p0[1] - p1[1]) * tip)
        b = (p1[0] + (p2[0] - p1[0]) * tip, p1[1] + (p2[1] - p1[1]) * tip)
        for k in range(steps + 1):
            t = k / steps
            x = (1 - t) ** 2 * a[0] + 2 * (1 - t) * t * p1[0] + t * t * b[0]
            y = (1 - t) ** 2 * a[1] + 2 * (1 - t) * t * p1[1] + t * t * b[1]
            out.append((x, y))
    return out


# ---------------------------------------------------------------- document

class Svg:
    def __init__(self, w, h, vw=None, vh=None):
        self.w, self.h = w, h
        self.vw, self.vh = (vw or w), (vh or h)
        self.defs = []
        self.body = []
        self._n = 0

    def _id(self, prefix):
        self._n += 1
        return f"{prefix}{self._n}"

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else 1.0
            out.append(f'<stop offset="{fmt(off)}" stop-color="{col}" stop-opacity="{fmt(op)}"/>')
        return "".join(out)

    @staticmethod
    def _coord(user):
        # nanosvg reads bare bounding-box fractions as pixels; percentages work everywhere
        return fmt if user else (lambda v: fmt(v * 100) + "%")

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        gid = self._id("g")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        c = self._coord(user)
        self.defs.append(
            f'<linearGradient id="{gid}" x1="{c(x1)}" y1="{c(y1)}" x2="{c(x2)}" y2="{c(y2)}"{units}>'
            f"{self._stops(stops)}</linearGradient>")
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, user=False):
        gid = self._id("r")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        c = self._coord(user)
        self.defs.append(
            f'<radialGradient id="{gid}" cx="{c(cx)}" cy="{c(cy)}" r="{c(r)}"{units}>'
            f"{self._stops(stops)}</radialGradient>")
        return f"url(#{gid})"

    @staticmethod
    def _paint(fill, stroke, sw, opacity, extra, cap="round"):
        a = [f'fill="{fill}"' if fill else 'fill="none"']
        if stroke:
            a.append(f'stroke="{stroke}" stroke-width="{fmt(sw)}" stroke-linejoin="round" stroke-linecap="{cap}"')
        if opacity is not None and opacity < 1:
            a.append(f'opacity="{fmt(opacity)}"')
        if extra:
            a.append(extra)
        return " ".join(a)

    def path(self, d, fill=None, stroke=None, sw=0, opacity=None, extra="", cap="round"):
        self.body.append(f'<path d="{d}" {self._paint(fill, stroke, sw, opacity, extra, cap)}/>')

    def poly(self, pts, fill=None, stroke=None, sw=0, opacity=None, closed=True, extra=""):
        if len(pts) >= 2:
            self.path(poly_path(pts, closed), fill, stroke, sw, opacity, extra)

    def circle(self, cx, cy, r, fill=None, stroke=None, sw=0, opacity=None, extra=""):
        self.body.append(
            f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" {self._paint(fill, stroke, sw, opacity, extra)}/>')

    def ellipse(self, cx, cy, rx, ry, fill=None, stroke=None, sw=0, opacity=None, extra=""):
        self.body.append(
            f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" '
            f"{self._paint(fill, stroke, sw, opacity, extra)}/>")

    def rect(self, x, y, w, h, rx=0, fill=None, stroke=None, sw=0, opacity=None, extra=""):
        self.body.append(
            f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(rx)}" ry="{fmt(rx)}" '
            f"{self._paint(fill, stroke, sw, opacity, extra)}/>")

    def line(self, x1, y1, x2, y2, stroke, sw, opacity=None):
        self.path(f"M{fmt(x1)} {fmt(y1)} L{fmt(x2)} {fmt(y2)}", None, stroke, sw, opacity)

    def group(self, transform):
        self.body.append(f'<g transform="{transform}">')

    def end(self):
        self.body.append("</g>")

    def text(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{fmt(self.w)}" height="{fmt(self.h)}" '
                f'viewBox="0 0 {fmt(self.vw)} {fmt(self.vh)}">')
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return head + "\n" + defs + "\n" + "\n".join(self.body) + "\n</svg>\n"


# ---------------------------------------------------------------- glyphs
# Stroke outlines of the few characters the art needs, on a 10 x 16 cell (y down).
_GLYPHS = {
    "+": ["M1 8 L9 8", "M5 4 L5 12"],
    "5": ["M9 1 L2 1 L1.5 7 Q3.5 5.6 5.5 5.8 Q9.5 6.3 9.5 10.2 Q9.5 15 5 15 Q2 15 0.8 12.8"],
}


def glyph_paths(text, x, y, height):
    """Path data (one per stroke) for `text` whose top-left is (x, y), scaled to `height`."""
    s = height / 16.0
    out = []
    for ch in text:
        for d in _GLYPHS[ch]:
            toks = d.replace("M", " M ").replace("L", " L ").replace("Q", " Q ").split()
            res, nums = [], []
            for t in toks:
                if t in "MLQ":
                    res.append(t)
                else:
                    nums.append(float(t))
                    if len(nums) == 2:
                        res.append(f"{fmt(x + nums[0] * s)} {fmt(y + nums[1] * s)}")
                        nums = []
            out.append(" ".join(res))
        x += 12 * s
    return out
