#!/usr/bin/python3
"""Writes every picture of the game as SVG into assets/images/.

One flat, friendly style on the build palette. Pictures that the screens tint
(`updateColor` keeps alpha, replaces colour) are drawn as one-colour
silhouettes: the alpha carries the shape, holes are cut with even-odd paths.
Pictures shown as they are carry their own colours.

The pictures are rasterised by nanosvg at run time, so only plain shapes,
presentation attributes and userSpaceOnUse gradients are used: no <text>,
clip paths, masks, filters, patterns, <use>, style sheets or dashed strokes
(nanosvg's dashes pick up stray edges from pictures decoded before them).

Run: /usr/bin/python3 tools/art/make_art.py  (standard library only)
"""
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "assets", "images")

# Palette of the build.
BLUE = "#07689F"       # buttons
CORAL = "#FF7E67"      # pressed buttons
CREAM = "#FEFAEC"      # background, symbols on buttons
WHITE = "#FFFFFF"
INK = "#174E76"        # task digits in the normal colour
RED = "#E0413A"        # wrong answer
GREEN = "#2E9C4E"      # right answer
QMARK = "#F26B4F"      # the question mark (one glyph for every colour)
GOLD = "#FFC83A"
GOLD_EDGE = "#EE9B12"
GREY = "#C9C3B4"
GREY_DARK = "#9E978A"
WOOD = "#B9773B"
WOOD_DARK = "#8A5322"
SLATE = "#4A5B6E"
SKY_BLUE = "#8ED0F0"
GRASS = "#79C05A"
GRASS_DARK = "#5AA243"
SIL = "#FFFFFF"        # colour of silhouettes (replaced by the tint)

# The level menu shifts its level pictures by (-60, -30, -30) in this build;
# these sources come out as the palette colours after that shift.
LVL_BLUE = "#4386BD"   # -> BLUE
LVL_CORAL = "#FF9C85"  # -> a warm coral
LVL_PALE = "#FFFFFF"   # -> pale blue-white

written = {}


def fmt(v):
    if isinstance(v, float):
        s = ("%.2f" % v).rstrip("0").rstrip(".")
        return "0" if s == "-0" else s
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        out.append('%s="%s"' % (k.rstrip("_").replace("_", "-"), fmt(v)))
    return " ".join(out)


def svg(name, w, h, *parts, defs=""):
    body = "".join(parts)
    d = "<defs>%s</defs>" % defs if defs else ""
    text = ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">%s%s</svg>\n'
            % (fmt(w), fmt(h), fmt(w), fmt(h), d, body))
    written[name] = (w, h)
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text)


# ---------------------------------------------------------------- primitives

def rect(x, y, w, h, r=0, **kw):
    return "<rect %s/>" % attrs(x=x, y=y, width=w, height=h, rx=r or None, ry=r or None, **kw)


def circle(cx, cy, r, **kw):
    return "<circle %s/>" % attrs(cx=cx, cy=cy, r=r, **kw)


def ellipse(cx, cy, rx, ry, **kw):
    return "<ellipse %s/>" % attrs(cx=cx, cy=cy, rx=rx, ry=ry, **kw)


def path(d, **kw):
    return "<path %s/>" % attrs(d=d, **kw)


def line(x1, y1, x2, y2, **kw):
    return "<line %s/>" % attrs(x1=x1, y1=y1, x2=x2, y2=y2, **kw)


def group(*parts, **kw):
    return "<g %s>%s</g>" % (attrs(**kw), "".join(parts))


def stroke(col, w):
    return dict(fill="none", stroke=col, stroke_width=w, stroke_linecap="round", stroke_linejoin="round")


def poly_d(pts, close=True):
    d = "M" + " L".join("%s,%s" % (fmt(float(x)), fmt(float(y))) for x, y in pts)
    return d + (" Z" if close else "")


def rrect_d(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return ("M%s,%s H%s A%s,%s 0 0 1 %s,%s V%s A%s,%s 0 0 1 %s,%s H%s A%s,%s 0 0 1 %s,%s V%s A%s,%s 0 0 1 %s,%s Z"
            % tuple(fmt(float(v)) for v in (
                x + r, y, x + w - r, r, r, x + w, y + r, y + h - r, r, r, x + w - r, y + h,
                x + r, r, r, x, y + h - r, y + r, r, r, x + r, y)))


def circle_d(cx, cy, r):
    return ("M%s,%s A%s,%s 0 1 0 %s,%s A%s,%s 0 1 0 %s,%s Z"
            % tuple(fmt(float(v)) for v in (cx - r, cy, r, r, cx + r, cy, r, r, cx - r, cy)))


def star_pts(cx, cy, R, r=None, n=5, rot=-90):
    r = R * 0.48 if r is None else r
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180.0 / n)
        rr = R if i % 2 == 0 else r
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def arc_band_pts(cx, cy, r_out, r_in, a0, a1, steps=40):
    """Closed outline of a thick arc from angle a0 to a1 (degrees, clockwise)."""
    pts = []
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        pts.append((cx + r_out * math.cos(a), cy + r_out * math.sin(a)))
    for i in range(steps, -1, -1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        pts.append((cx + r_in * math.cos(a), cy + r_in * math.sin(a)))
    return pts


def rot_pts(pts, cx, cy, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in pts]


def bar_pts(x0, y0, x1, y1, w):
    """Rectangle of width w around the segment (x0,y0)-(x1,y1)."""
    dx, dy = x1 - x0, y1 - y0
    L = math.hypot(dx, dy)
    nx, ny = -dy / L * w / 2, dx / L * w / 2
    return [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]


def curve_points(d, step):
    """Points every `step` units along a path of M and C commands (no dashes:
    the run-time rasteriser draws dashed strokes unreliably)."""
    import re
    nums = [float(v) for v in re.findall(r"-?[0-9.]+", d)]
    cmds = re.findall(r"[MC]", d)
    segs, i, cur = [], 0, None
    for c in cmds:
        if c == "M":
            cur = (nums[i], nums[i + 1])
            i += 2
        else:
            p1, p2, p3 = (nums[i], nums[i + 1]), (nums[i + 2], nums[i + 3]), (nums[i + 4], nums[i + 5])
            segs.append((cur, p1, p2, p3))
            cur = p3
            i += 6
    fine = []
    for p0, p1, p2, p3 in segs:
        for k in range(201):
            t = k / 200.0
            u = 1 - t
            fine.append((u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0],
                         u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1]))
    out, acc = [fine[0]], 0.0
    for a, b in zip(fine, fine[1:]):
        acc += math.hypot(b[0] - a[0], b[1] - a[1])
        if acc >= step:
            out.append(b)
            acc = 0.0
    return out


def dots_along(d, step, r, col, **kw):
    return "".join(circle(x, y, r, fill=col, **kw) for x, y in curve_points(d, step))


def holes(outer_d, *inner_ds, **kw):
    """One silhouette with cut-out holes (even-odd)."""
    return path(" ".join((outer_d,) + inner_ds), fill_rule="evenodd", **kw)


def lin_grad(gid, x1, y1, x2, y2, stops):
    s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
        fmt(o), c, (' stop-opacity="%s"' % fmt(a)) if a is not None else "")
        for o, c, a in [(t + (None,))[:3] for t in stops])
    return ('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
            % (gid, fmt(x1), fmt(y1), fmt(x2), fmt(y2), s))


def rad_grad(gid, cx, cy, r, stops):
    s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
        fmt(o), c, (' stop-opacity="%s"' % fmt(a)) if a is not None else "")
        for o, c, a in [(t + (None,))[:3] for t in stops])
    return ('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s">%s</radialGradient>'
            % (gid, fmt(cx), fmt(cy), fmt(r), s))


# ---------------------------------------------------------------- glyphs
# Digits and signs are strokes with round ends in a box 131 units high: the
# body of a digit runs from y 20 to y 111, so numerator and denominator keep a
# little air from the fraction bar.
GLYPH_H = 131
SW = 17  # stroke width of the task glyphs

DIGIT_W = {d: 80 for d in "0123456789"}
DIGIT_W["1"] = 60

# (kind, data) items in a glyph's own box
DIGIT_SHAPES = {
    "0": [("ellipse", (40, 65.5, 23, 45))],
    "1": [("path", "M15,38 L33,21 L33,111")],
    "2": [("path", "M17,41 C17,15 63,13 63,41 C63,63 40,80 17,111 L65,111")],
    "3": [("path", "M17,33 C26,13 62,14 62,40 C62,57 48,63 36,63 C52,63 64,71 64,87 C64,116 25,118 15,99")],
    "4": [("path", "M51,111 L51,21 L13,82 L68,82")],
    "5": [("path", "M61,21 L24,21 L20,60 C30,52 64,50 64,83 C64,116 25,117 15,99")],
    "6": [("path", "M59,27 C39,11 16,34 16,86"), ("circle", (40, 86, 24))],
    "7": [("path", "M15,21 L65,21 L33,111")],
    "8": [("circle", (40, 42, 20)), ("circle", (40, 87, 24))],
    "9": [("circle", (40, 45, 24)), ("path", "M64,45 C64,94 52,114 22,107")],
}


def shapes_svg(items, col, sw):
    out = []
    for kind, data in items:
        if kind == "path":
            out.append(path(data, **stroke(col, sw)))
        elif kind == "circle":
            out.append(circle(*data, **stroke(col, sw)))
        elif kind == "ellipse":
            out.append(ellipse(*data, **stroke(col, sw)))
        elif kind == "dot":
            out.append(circle(*data, fill=col))
    return "".join(out)


def digit_svg(d, col, sw=SW):
    return shapes_svg(DIGIT_SHAPES[d], col, sw)


def number_svg(text, col, x, y, height, sw=SW, gap=0):
    """A number drawn with the task digits, top-left of the digit bodies' box
    at (x, y) scaled so that a glyph box is `height` tall."""
    s = height / GLYPH_H
    out = []
    cx = 0
    for ch in text:
        out.append(group(digit_svg(ch, col, sw), transform="translate(%s,%s) scale(%s)" % (
            fmt(x + cx * s), fmt(y), fmt(s))))
        cx += DIGIT_W[ch] + gap
    return "".join(out), cx * s


def number_width(text, height, gap=0):
    return sum(DIGIT_W[c] + gap for c in text) * height / GLYPH_H


SIGN_SHAPES = {
    "Plus": (100, [("path", "M50,38 L50,94 M22,66 L78,66")]),
    "Minus": (86, [("path", "M19,66 L67,66")]),
    "MultiplyEN": (96, [("path", "M28,45 L68,85 M68,45 L28,85")]),
    "Multiply": (52, [("dot", (26, 64, 10))]),
    "DivideEN": (100, [("path", "M22,66 L78,66"), ("dot", (50, 38, 9.5)), ("dot", (50, 94, 9.5))]),
    "Divide": (52, [("dot", (26, 48, 10)), ("dot", (26, 84, 10))]),
    "Equals": (100, [("path", "M23,52 L77,52 M23,82 L77,82")]),
    "Comma": (40, [("dot", (19, 103, 10)), ("path", "M26,104 C27,114 22,121 13,126")]),
    "Dot": (40, [("dot", (20, 103, 10.5))]),
    "BracketLeft": (48, [("path", "M35,16 C9,46 9,86 35,116")]),
    "BracketRight": (48, [("path", "M13,16 C39,46 39,86 13,116")]),
    "Question": (76, [("path", "M17,42 C17,16 60,14 60,41 C60,60 38,62 38,84"), ("dot", (38, 108, 10.5))]),
}


def make_glyphs():
    for d in "0123456789":
        for suffix, col in (("", INK), ("W", RED), ("R", GREEN)):
            svg("Img%s%s" % (d, suffix), DIGIT_W[d], GLYPH_H, digit_svg(d, col))
    for name, (w, items) in SIGN_SHAPES.items():
        col = QMARK if name == "Question" else INK
        svg("Img" + name, w, GLYPH_H, shapes_svg(items, col, SW))
    for base in ("Minus", "Comma", "Dot"):
        w, items = SIGN_SHAPES[base]
        svg("Img%sRed" % base, w, GLYPH_H, shapes_svg(items, RED, SW))
        svg("Img%sGreen" % base, w, GLYPH_H, shapes_svg(items, GREEN, SW))
    # The fraction bar: stretched sideways by the layout, its height is kept.
    for suffix, col in (("", INK), ("Red", RED), ("Green", GREEN)):
        svg("ImgFractionSeparator" + suffix, 103, 16, rect(0, 4, 103, 8, 4, fill=col))


# ---------------------------------------------------------------- icons
# Icons in a unit box, drawn as one-colour silhouettes.

def pencil_icon(cx, cy, size, col):
    """A pencil pointing to the bottom left."""
    s = size / 100.0
    body = [(-14, -38), (14, -38), (14, 22), (0, 44), (-14, 22)]
    cap = [(-14, -44), (14, -44), (14, -36), (-14, -36)]
    pts = [(cx + x * s, cy + y * s) for x, y in body]
    capp = [(cx + x * s, cy + y * s) for x, y in cap]
    pts = rot_pts(pts, cx, cy, 40)
    capp = rot_pts(capp, cx, cy, 40)
    lead = rot_pts([(cx - 5 * s, cy + 30 * s), (cx + 5 * s, cy + 30 * s), (cx, cy + 44 * s)], cx, cy, 40)
    band = rot_pts([(cx - 14 * s, cy + 16 * s), (cx + 14 * s, cy + 16 * s),
                    (cx + 14 * s, cy + 22 * s), (cx - 14 * s, cy + 22 * s)], cx, cy, 40)
    return (path(poly_d(pts), fill=col, stroke=col, stroke_width=4 * s, stroke_linejoin="round")
            + path(poly_d(capp), fill=col, stroke=col, stroke_width=6 * s, stroke_linejoin="round")
            + path(poly_d(band), fill=col, opacity=0.0))


def check_d(cx, cy, size):
    s = size / 100.0
    return "M%s,%s L%s,%s L%s,%s" % (fmt(cx - 36 * s), fmt(cy + 2 * s), fmt(cx - 10 * s), fmt(cy + 28 * s),
                                     fmt(cx + 38 * s), fmt(cy - 26 * s))


def cross_d(cx, cy, r):
    return "M%s,%s L%s,%s M%s,%s L%s,%s" % tuple(fmt(v) for v in (
        cx - r, cy - r, cx + r, cy + r, cx + r, cy - r, cx - r, cy + r))


def arrow_left_pts(cx, cy, size):
    s = size / 100.0
    pts = [(-44, 0), (-6, -36), (-6, -16), (40, -16), (40, 16), (-6, 16), (-6, 36)]
    return [(cx + x * s, cy + y * s) for x, y in pts]


def circular_arrow_pts(cx, cy, r, w, a0=-60, a1=230):
    """A thick arc with an arrow head at its end (clockwise)."""
    band = arc_band_pts(cx, cy, r + w / 2, r - w / 2, a0, a1)
    a = math.radians(a1)
    tip_a = math.radians(a1 + 28)
    ox, oy = math.cos(a), math.sin(a)
    head = [(cx + (r + w * 1.15) * ox, cy + (r + w * 1.15) * oy),
            (cx + r * math.cos(tip_a), cy + r * math.sin(tip_a)),
            (cx + (r - w * 1.15) * ox, cy + (r - w * 1.15) * oy)]
    return band, head


# ---------------------------------------------------------------- buttons

BTN = 103  # pencil, check, reset and the other top-right buttons


def make_practice_buttons():
    base = path(rrect_d(2, 2, BTN - 4, BTN - 4, 26), fill=SIL)
    svg("ImgBtnBottom", BTN, BTN, base)
    svg("ImgBtnResetNotepad", BTN, BTN, base)  # the same picture as ImgBtnBottom
    svg("ImgBtnPencilTop", 70, 70, pencil_icon(35, 35, 74, SIL))
    svg("ImgBtnCheckTop", 64, 56, path(check_d(32, 29, 76), **stroke(SIL, 14)))
    # Wipe: an eraser with two wipe strokes.
    er = rot_pts([(14, 20), (50, 20), (50, 42), (14, 42)], 32, 31, -30)
    svg("ImgBtnResetNotepadTop", 64, 64,
        path(poly_d(rot_pts([(10, 12), (54, 12), (54, 38), (10, 38)], 32, 25, -28)), fill=SIL,
             stroke=SIL, stroke_width=6, stroke_linejoin="round"),
        path("M12,52 L52,52", **stroke(SIL, 7)),
        path("M22,60 L44,60", **stroke(SIL, 5), opacity=0.7))
    del er
    svg("ImgBtnHideNotepadTop", 56, 56, path(cross_d(28, 28, 17), **stroke(SIL, 12)))
    svg("ImgBtnHideNotepad", BTN, BTN, path(rrect_d(2, 2, BTN - 4, BTN - 4, 26), fill=SIL))
    # Show notepad: a notepad with rings and lines, cut out of a rounded square.
    np_out = rrect_d(2, 2, BTN - 4, BTN - 4, 26)
    page = rrect_d(24, 22, 55, 62, 8)
    rings = "".join(circle_d(x, 20, 5) for x in (36, 51, 66))
    svg("ImgBtnShowNotepad", BTN, BTN,
        holes(np_out, page, fill=SIL),
        path(rings.replace("Z", "Z "), fill=SIL),
        path("M33,42 L70,42 M33,55 L70,55 M33,68 L58,68", **stroke(SIL, 6)),
        path(pencil_pts_small(), fill=SIL))
    # Back: a bold arrow pointing left in a rounded square.
    svg("ImgBtn_BackToSelection", BTN, BTN,
        holes(rrect_d(2, 2, BTN - 4, BTN - 4, 26), poly_d(arrow_left_pts(51.5, 51.5, 68)), fill=SIL))
    # Recreate level: a circular arrow cut out of a rounded square.
    band, head = circular_arrow_pts(51.5, 53, 24, 11)
    svg("ImgBtnRecreateLevel", BTN, BTN,
        holes(rrect_d(2, 2, BTN - 4, BTN - 4, 26), poly_d(band), poly_d(head), fill=SIL))
    # Time warp: a clock face with hands cut out.
    hands = [poly_d(bar_pts(51.5, 54, 51.5, 30, 9)), poly_d(bar_pts(51.5, 54, 68, 62, 9))]
    ticks = [circle_d(51.5 + 30 * math.cos(math.radians(a)), 54 + 30 * math.sin(math.radians(a)), 3.5)
             for a in range(0, 360, 90)]
    svg("ImgBtn_Clock", BTN, BTN,
        path(rrect_d(40, 2, 23, 12, 4), fill=SIL),
        path(poly_d(bar_pts(80, 18, 88, 26, 8)), fill=SIL),
        holes(circle_d(51.5, 54, 46), circle_d(51.5, 54, 37), fill=SIL),
        circle(51.5, 54, 37, fill=SIL, opacity=0.35),
        path(" ".join(hands), fill=SIL),
        path(" ".join(ticks), fill=SIL),
        circle(51.5, 54, 7, fill=SIL))
    # Split (Zelkor): one path that forks into three arrows.
    svg("ImgBtnSplitTop", 66, 60,
        path("M4,30 L26,30 M26,30 C36,30 40,10 54,9 M26,30 L56,30 M26,30 C36,30 40,50 54,51",
             **stroke(SIL, 7)),
        path(poly_d([(64, 30), (52, 22), (52, 38)]), fill=SIL, stroke=SIL, stroke_width=3, stroke_linejoin="round"),
        path(poly_d([(62, 8), (50, 3), (53, 17)]), fill=SIL, stroke=SIL, stroke_width=3, stroke_linejoin="round"),
        path(poly_d([(62, 52), (53, 43), (50, 57)]), fill=SIL, stroke=SIL, stroke_width=3, stroke_linejoin="round"))
    # Split wheel button (points east; turned by the screen). The base and the
    # arrow share one tint, so the base is a pale pad with a strong rim.
    pad = "M6,8 L44,4 C60,3 70,18 70,31 C70,44 60,59 44,58 L6,54 C2,54 1,50 1,46 L1,16 C1,12 2,8 6,8 Z"
    svg("ImgBtnSplitWheel", 72, 62,
        path(pad, fill=SIL, fill_opacity=0.3, stroke=SIL, stroke_width=3, stroke_linejoin="round"))
    svg("ImgBtnSplitWheelTop", 32, 22,
        path("M2,11 L22,11", **stroke(SIL, 7)),
        path(poly_d([(31, 11), (19, 2), (19, 20)]), fill=SIL, stroke=SIL, stroke_width=2, stroke_linejoin="round"))
    # Restart: circular arrow silhouette.
    band, head = circular_arrow_pts(55, 57, 34, 16)
    svg("ImgBtn_Restart", 110, 110, path(poly_d(band) + " " + poly_d(head), fill=SIL))
    # Lost: the won panel's gentle twin, a small rain cloud with closed eyes and
    # a soft mouth, cut out of one silhouette so that the panel tints it.
    cloud_d = ("M44,100 L156,100 A26,26 0 0 0 166,50 A38,38 0 0 0 98,26 A32,32 0 0 0 40,44 "
               "A28,28 0 0 0 44,100 Z")
    eyes = [poly_d(arc_band_pts(x, 54, 10, 5, 20, 160, 20)) for x in (78, 122)]
    mouth = poly_d(arc_band_pts(100, 92, 12, 7, 215, 325, 20))
    drops = ["M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % tuple(fmt(v) for v in (
        x, y, x + 7, y + 10, x + 7, y + 16, x, y + 16, x - 7, y + 16, x - 7, y + 10, x, y))
        for x, y in ((70, 108), (100, 112), (130, 108))]
    svg("ImgGameLostFace", 200, 130, holes(cloud_d, *eyes, mouth, fill=SIL), *[path(d, fill=SIL) for d in drops])


def pencil_pts_small():
    pts = rot_pts([(74, 58), (84, 58), (84, 84), (79, 92), (74, 84)], 79, 75, 35)
    return poly_d(pts)


def make_menu_buttons():
    # Dialog close button: a disc with a cross on top.
    svg("ImgBtnClose", 74, 74, circle(37, 37, 35, fill=SIL))
    svg("ImgBtnCloseTop", 36, 36, path(cross_d(18, 18, 12), **stroke(SIL, 9)))
    # Information: an "i" cut out of a disc.
    svg("ImgBtn_Info", 90, 90,
        holes(circle_d(45, 45, 43), circle_d(45, 24, 7.5), rrect_d(38.5, 37, 13, 35, 6.5), fill=SIL))
    # Progress reset on the information screen: 554 x 121 base.
    svg("ImgBtnReset", 554, 121, path(rrect_d(3, 3, 548, 115, 40), fill=SIL))
    # Top1 (own colours): three stars going back to grey; Top2 (tinted): a bin.
    st = []
    for i, (cx, col, edge) in enumerate(((30, GOLD, GOLD_EDGE), (80, GOLD, GOLD_EDGE), (130, GREY, GREY_DARK))):
        st.append(path(poly_d(star_pts(cx, 42, 27, 13)), fill=col, stroke=edge, stroke_width=3.5,
                       stroke_linejoin="round"))
    svg("ImgBtnResetTop1", 160, 84, *st,
        path("M40,76 C70,86 110,86 140,72", **stroke(CREAM, 5)),
        path(poly_d([(146, 68), (134, 68), (142, 79)]), fill=CREAM))
    svg("ImgBtnResetTop2", 76, 88,
        path(rrect_d(4, 14, 68, 10, 4), fill=SIL),
        path(rrect_d(27, 4, 22, 12, 4), fill=SIL),
        holes("M10,28 L66,28 L60,84 L16,84 Z", rrect_d(24, 36, 7, 40, 3.5), rrect_d(34.5, 36, 7, 40, 3.5),
              rrect_d(45, 36, 7, 40, 3.5), fill=SIL))
    # The two halves of a notation switch fill the same 554 x 121 frame.
    svg("ImgBtnBgSelectLeft", 277, 121, path(
        "M43,3 H277 V118 H43 A40,40 0 0 1 3,78 V43 A40,40 0 0 1 43,3 Z", fill=SIL))
    svg("ImgBtnBgSelectRight", 277, 121, path(
        "M0,3 H234 A40,40 0 0 1 274,43 V78 A40,40 0 0 1 234,118 H0 Z", fill=SIL))
    # Scroll arrows of the app side bar.
    svg("ImgBtnScrollUp", 206, 64, path(rrect_d(0, 0, 206, 64, 14), fill=SIL))
    svg("ImgBtnScrollDown", 206, 64, path(rrect_d(0, 0, 206, 64, 14), fill=SIL))
    svg("ImgBtnScrollUpTop", 64, 34, path(poly_d([(32, 3), (61, 31), (3, 31)]), fill=SIL,
                                           stroke=SIL, stroke_width=5, stroke_linejoin="round"))
    svg("ImgBtnScrollDownTop", 64, 34, path(poly_d([(32, 31), (61, 3), (3, 3)]), fill=SIL,
                                             stroke=SIL, stroke_width=5, stroke_linejoin="round"))


# ---------------------------------------------------------------- stars

def star(cx, cy, R, fill=GOLD, edge=GOLD_EDGE, sw=None, inner=0.5, shine=True):
    sw = R * 0.14 if sw is None else sw
    out = path(poly_d(star_pts(cx, cy, R, R * inner)), fill=fill, stroke=edge, stroke_width=sw,
               stroke_linejoin="round")
    if shine:
        out += path(poly_d(star_pts(cx - R * 0.08, cy - R * 0.1, R * 0.42, R * 0.2)), fill=WHITE, opacity=0.35)
    return out


def make_stars():
    svg("ImgStar", 40, 40, star(20, 21.5, 18.5))
    # Strips under the level buttons: three slots, filled from the left.
    for n in range(4):
        parts = []
        for i in range(3):
            cx = 27 + i * 48
            cy = 25 if i != 1 else 23
            if i < n:
                parts.append(star(cx, cy, 22))
            else:
                parts.append(star(cx, cy, 22, fill="#ECE7DA", edge="#C4BDAD", shine=False))
        svg("ImgStars_%d" % n, 150, 48, *parts)
    # Won panel stars (panel 560 x 300, stars in the upper 160 units): the stars
    # earned, bright, on a burst of rays with confetti, all inside the picture.
    svg("ImgYouWonStars1", 520, 150, won_burst(520, 150), star(260, 78, 62, sw=7))
    svg("ImgYouWonStars2", 520, 150, won_burst(520, 150), star(196, 78, 56, sw=6.5), star(324, 78, 56, sw=6.5))
    svg("ImgYouWonStars3", 520, 150, won_burst(520, 150), star(134, 86, 50, sw=6), star(260, 74, 62, sw=7),
        star(386, 86, 50, sw=6))
    svg("ImgYouWonSingleBigStar", 520, 150, won_burst(520, 150),
        star(260, 78, 70, fill="#FFD54A", sw=8), sparkle(168, 40, 13), sparkle(352, 44, 11), sparkle(356, 118, 9),
        sparkle(166, 116, 8))


def sparkle(x, y, r, col=GOLD):
    return path(poly_d(star_pts(x, y, r, r * 0.3, 4, 0)), fill=col)


def won_burst(w, h):
    """Rays from the middle to an ellipse inside the picture, a soft glow, and confetti."""
    cx, cy, rx, ry = w / 2.0, h / 2.0 + 3, w / 2.0 - 14, h / 2.0 - 6
    out = []
    n = 18
    for i in range(n):
        a0 = 2 * math.pi * i / n
        a1 = a0 + math.pi / n
        pts = [(cx, cy), (cx + rx * math.cos(a0), cy + ry * math.sin(a0)), (cx + rx * math.cos(a1), cy + ry * math.sin(a1))]
        out.append(path(poly_d(pts), fill="#FFC83A" if i % 2 else "#FF9F5A", opacity=0.32))
    for r, op in ((64, 0.35), (48, 0.45)):
        out.append(ellipse(cx, cy, r * 1.6, r, fill="#FFF1B8", opacity=op))
    conf = [(40, 30, "#FF7E67", 20), (86, 118, "#4FA3E0", -30), (468, 34, "#7CC37A", 40), (430, 122, "#B57EDC", -15),
            (22, 96, "#F4CF3A", 60), (498, 88, "#FF7E67", -50), (120, 20, "#7CC37A", 10), (400, 18, "#4FA3E0", 70)]
    for x, y, col, rot in conf:
        out.append(rect(-7, -3.5, 14, 7, 2, fill=col, transform="translate(%s,%s) rotate(%s)" % (x, y, rot)))
    for x, y, col in ((66, 70, "#B57EDC"), (456, 70, "#F08BB4"), (150, 132, "#FFB23F"), (372, 134, "#3FB6A8")):
        out.append(circle(x, y, 4.5, fill=col))
    return "".join(out)


# ---------------------------------------------------------------- level menu

LVL_W, LVL_H = 180, 150


def level_face(label, pressed):
    tile = LVL_BLUE if pressed else LVL_PALE
    ink = LVL_PALE if pressed else LVL_BLUE
    parts = [path(rrect_d(3, 3, LVL_W - 6, LVL_H - 6, 30), fill=tile, stroke=LVL_BLUE, stroke_width=6)]
    if label == "star":
        parts.append(star(90, 76, 50, fill=ink, edge=ink, sw=8, shine=False))
    elif label == "star_empty":
        parts.append(path(poly_d(star_pts(90, 76, 48, 24)), **stroke(ink, 9)))
    else:
        h = 112
        w = number_width(label, h, gap=-6)
        nsvg, _ = number_svg(label, ink, (LVL_W - w) / 2, (LVL_H - h) / 2 - 2, h, sw=19, gap=-6)
        parts.append(nsvg)
    return parts


def lock(cx, cy, s, col):
    return (path("M%s,%s V%s A%s,%s 0 0 1 %s,%s V%s" % tuple(fmt(v) for v in (
        cx - 12 * s, cy, cy - 10 * s, 12 * s, 12 * s, cx + 12 * s, cy - 10 * s, cy)), **stroke(col, 6 * s))
        + holes(rrect_d(cx - 20 * s, cy - 2 * s, 40 * s, 32 * s, 7 * s), circle_d(cx, cy + 12 * s, 5 * s),
                fill=col))


def disabled_face(label):
    parts = [path(rrect_d(3, 3, LVL_W - 6, LVL_H - 6, 30), fill="#EEE9DC", stroke="#D3CCBC", stroke_width=6)]
    if label == "star":
        parts.append(path(poly_d(star_pts(90, 72, 46, 23)), **stroke("#CFC8B7", 9)))
    else:
        h = 100
        w = number_width(label, h, gap=-6)
        nsvg, _ = number_svg(label, "#D6CFBF", (LVL_W - w) / 2, (LVL_H - h) / 2 - 4, h, sw=18, gap=-6)
        parts.append(nsvg)
    parts.append(circle(142, 112, 26, fill="#FFFFFF", opacity=0.9))
    parts.append(lock(142, 114, 0.85, "#A59E90"))
    return parts


def make_level_buttons():
    for n in range(1, 15):
        svg("ImgBtn_%d" % n, LVL_W, LVL_H, *level_face(str(n), False))
        svg("ImgBtn_%d_H" % n, LVL_W, LVL_H, *level_face(str(n), True))
        if n >= 2:
            svg("ImgBtn_%d_Disabled" % n, LVL_W, LVL_H, *disabled_face(str(n)))
    svg("ImgBtn_Star", LVL_W, LVL_H, *level_face("star", False))
    svg("ImgBtn_Star_H", LVL_W, LVL_H, *level_face("star", True))
    svg("ImgBtn_Star_Empty", LVL_W, LVL_H, *level_face("star_empty", False))
    svg("ImgBtn_Star_Empty_H", LVL_W, LVL_H, *level_face("star_empty", True))
    svg("ImgBtn_Star_Disabled", LVL_W, LVL_H, *disabled_face("star"))
    # Backing of a level button, drawn 4 units beyond each edge (tinted).
    svg("ImgBtn_Background", LVL_W + 8, LVL_H + 8, path(rrect_d(0, 0, LVL_W + 8, LVL_H + 8, 34), fill=SIL))


# ---------------------------------------------------------------- game pieces

def bird(cx, cy, r, body="#FF6F59", belly="#FFD9A8"):
    """The round bird that the sling shoots, looking to the right."""
    s = r / 10.0
    return "".join((
        path("M%s,%s L%s,%s L%s,%s Z" % tuple(fmt(v) for v in (
            cx - 9.5 * s, cy - 2 * s, cx - 14 * s, cy - 6 * s, cx - 13 * s, cy + 2 * s)), fill="#D94E3A"),
        circle(cx, cy, r, fill=body),
        ellipse(cx + 1 * s, cy + 4.5 * s, 6 * s, 4.2 * s, fill=belly),
        path("M%s,%s L%s,%s L%s,%s Z" % tuple(fmt(v) for v in (
            cx + 8 * s, cy - 1.5 * s, cx + 14 * s, cy + 1 * s, cx + 8 * s, cy + 3.5 * s)), fill=GOLD_EDGE),
        circle(cx + 4 * s, cy - 3 * s, 3 * s, fill=WHITE),
        circle(cx + 4.8 * s, cy - 3 * s, 1.6 * s, fill="#243447"),
        path("M%s,%s L%s,%s" % tuple(fmt(v) for v in (cx + 0.5 * s, cy - 7.5 * s, cx + 6.5 * s, cy - 6.2 * s)),
             **stroke("#243447", 1.3 * s)),
    ))


def target(cx, cy, r):
    return "".join((
        circle(cx, cy, r, fill=WHITE, stroke="#B8322C", stroke_width=r * 0.08),
        circle(cx, cy, r * 0.74, fill="#E8453C"),
        circle(cx, cy, r * 0.5, fill=WHITE),
        circle(cx, cy, r * 0.26, fill="#E8453C"),
    ))


def make_physics():
    svg("Bird", 20, 20, bird(10.5, 10, 8.6))
    svg("BirdInSling", 44, 44, circle(22, 22, 20, fill=WHITE, opacity=0.35), bird(22.5, 22, 10))
    svg("BirdSplitWheel", 12, 12, bird(6.3, 6, 5))
    svg("BirdTrjectory", 8, 8, circle(4, 4, 3, fill=WHITE, stroke=BLUE, stroke_width=1.4))
    svg("BirdTrjectory2", 4, 4, circle(2, 2, 2, fill=BLUE))
    svg("BirdTrace", 8, 8, circle(4, 4, 3.5, fill="#7C8DA0", opacity=0.5))
    svg("BirdTrace2", 6, 6, circle(3, 3, 3, fill="#7C8DA0", opacity=0.5))
    # Zelkor sling: back part (with the band behind the bird) and front part.
    # Placed at (122, 632) and (122, 636); the bird rests at (150, 650).
    # Post and right prong behind the bird, left prong and band in front.
    back = [
        path("M38,148 L38,66 C38,54 50,44 52,12", **stroke(WOOD, 11)),
        path("M38,100 L38,144", **stroke(WOOD_DARK, 3), opacity=0.35),
        path("M52,14 C46,26 34,30 24,28", **stroke("#6B3B1A", 5)),
    ]
    svg("ImgSling", 64, 150, *back)
    front = [  # drawn 4 units lower than the back part
        path("M34,62 C34,50 16,42 12,10", **stroke(WOOD, 11)),
        path("M12,12 C14,24 20,30 30,28", **stroke("#6B3B1A", 5)),
        rect(29, 56, 18, 10, 4, fill=WOOD_DARK),
    ]
    svg("ImgSlingFront", 64, 146, *front)
    # Topic-line picture: the whole sling with a bird.
    svg("ImgSlingFull", 48, 58, sling_full(24, 57, 0.68))
    # Brivane / air-shot sling: a mound that is also the base (tinted).
    svg("ImgSlingNew", 240, 140,
        path("M0,140 L0,100 C0,60 60,34 120,34 C180,34 240,60 240,100 L240,140 Z", fill=SIL),
        path("M96,38 C96,20 100,8 108,2 L116,10 C110,16 108,24 108,36 Z", fill=SIL),
        path("M144,38 C144,20 140,8 132,2 L124,10 C130,16 132,24 132,36 Z", fill=SIL),
        path("M30,112 C60,84 180,84 210,112", fill="none", stroke=SIL, stroke_width=6, opacity=0.45,
             stroke_linecap="round"))
    svg("ImgTarget", 54, 54, target(27, 27, 25.5))
    svg("ImgTargetTrickShot", 54, 54,
        circle(27, 27, 25.5, fill="#FFF3C4", stroke=GOLD_EDGE, stroke_width=3),
        star(27, 28.5, 19, sw=2.5))
    # Flying target: a shield (94 x 66) carrying the target on its top edge.
    ft = [
        rect(3, 12, 94, 66, 16, fill="#7D8FA3", stroke="#4E6075", stroke_width=4),
        rect(13, 22, 74, 46, 10, fill="#A9B8C8"),
        path("M20,34 L80,34 M20,45 L80,45 M20,56 L80,56", **stroke("#8799AD", 4)),
        circle(14, 24, 3, fill="#4E6075"), circle(86, 24, 3, fill="#4E6075"),
        circle(14, 66, 3, fill="#4E6075"), circle(86, 66, 3, fill="#4E6075"),
        path("M23,13 C23,2 77,2 77,13 Z", fill="#E8453C", stroke="#B8322C", stroke_width=2.5),
        path("M37,11 C37,6 63,6 63,11 Z", fill=WHITE),
        path("M40,80 L46,88 L54,88 L60,80 Z", fill="#FFB03B"),
    ]
    svg("ImgFlyingTarget", 100, 90, *ft)
    # Defence boards of the carts: 12 wide, 10 per level tall.
    for n in range(1, 11):
        h = 10 * n
        nails = "".join(circle(6, y, 1.4, fill="#5B3413") for y in (5, h - 5)) if n > 1 else circle(6, 5, 1.4, fill="#5B3413")
        svg("ImgDefence%d" % n, 12, h,
            rect(0.5, 0.5, 11, h - 1, 2.5, fill=WOOD, stroke=WOOD_DARK, stroke_width=1),
            rect(3, 2, 2, max(h - 4, 1), 1, fill="#D49A5C", opacity=0.6), nails)
    svg("ImgPhysicsBrick110x12", 110, 12,
        rect(0.5, 0.5, 109, 11, 4, fill="#D9534A", stroke="#9E342D", stroke_width=1),
        rect(5, 2.5, 100, 2.5, 1.2, fill="#F08A80"),
        circle(8, 7.5, 1.5, fill="#9E342D"), circle(102, 7.5, 1.5, fill="#9E342D"))
    svg("ImgPhysicsWheel20", 20, 20,
        circle(10, 10, 9.3, fill="#3B4652"),
        circle(10, 10, 5.2, fill="#C8D2DC"),
        path("M10,5.5 L10,14.5 M5.5,10 L14.5,10", **stroke("#3B4652", 1.6)),
        circle(10, 10, 1.8, fill="#3B4652"))
    svg("TrickBar", 150, 40,
        rect(2, 2, 146, 36, 18, fill=BLUE, stroke="#054A72", stroke_width=3),
        rect(14, 8, 122, 7, 3.5, fill=WHITE, opacity=0.28),
        circle(75, 20, 9, fill=CREAM), circle(75, 20, 4, fill=BLUE),
        path("M34,20 L48,20 M102,20 L116,20", **stroke(CREAM, 4), opacity=0.8))
    svg("TrickBarBack", 150, 40,
        rect(3, 3, 144, 34, 17, fill=BLUE, fill_opacity=0.12, stroke=BLUE, stroke_width=3,
             stroke_opacity=0.45))
    svg("TrickBlocker", 100, 20,
        rect(1, 1, 98, 18, 6, fill=SLATE, stroke="#2F3C4A", stroke_width=2),
        rect(6, 4, 88, 4, 2, fill=WHITE, opacity=0.25))
    # Hint: a finger that pulls the bird back (the bird lies near its lower left).
    svg("ImgHint", 160, 190, *hint_parts())


def hand(tx, ty, rot, scale=1.0):
    """A friendly hand with the index finger pointing along -x before turning."""
    return group(
        path("M0,0 C-10,-4 -30,-2 -44,2 C-52,4 -52,14 -44,15 L-20,14 C-24,20 -22,30 -14,32 "
             "C-16,38 -10,46 -2,44 C0,50 8,54 14,50 C24,54 34,46 34,36 L34,6 C30,-4 12,-4 0,0 Z",
             fill="#FFD7B5", stroke="#C98B5E", stroke_width=3, stroke_linejoin="round"),
        path("M-18,16 C-8,16 0,14 6,12 M-12,32 C-4,31 4,29 8,27 M-2,44 C4,43 10,41 14,38",
             fill="none", stroke="#C98B5E", stroke_width=2.5, stroke_linecap="round"),
        path("M34,4 L52,-2 L60,44 L34,46 Z", fill="#4FA3E0", stroke="#2F7DB8", stroke_width=3,
             stroke_linejoin="round"),
        transform="translate(%s,%s) rotate(%s) scale(%s)" % (fmt(tx), fmt(ty), fmt(rot), fmt(scale)))


def hint_parts():
    # The bird rests just beyond the lower left corner: the finger points at
    # it and the arrow leads there.
    trail = "M30,116 C22,134 16,150 12,166"
    return [
        path(trail, fill="none", stroke=WHITE, stroke_width=15, stroke_linecap="round", opacity=0.85),
        dots_along(trail, 12, 3.6, CORAL),
        path(poly_d([(4, 188), (0, 160), (24, 168)]), fill=CORAL, stroke=WHITE, stroke_width=3,
             stroke_linejoin="round"),
        hand(72, 58, -40, 1.15),
    ]


# ---------------------------------------------------------------- explosions

def burst(cx, cy, R, r, n, fill, edge=None, rot=-90, sw=0):
    return path(poly_d(star_pts(cx, cy, R, r, n, rot)), fill=fill,
                stroke=edge, stroke_width=sw or None, stroke_linejoin="round" if edge else None)


def cloud(cx, cy, R, col, edge):
    blobs = [(0, 0, 0.55), (-0.45, 0.12, 0.38), (0.45, 0.12, 0.4), (-0.22, -0.32, 0.36), (0.25, -0.3, 0.38),
             (-0.05, 0.35, 0.4)]
    out = "".join(circle(cx + dx * R, cy + dy * R, rr * R, fill=edge) for dx, dy, rr in blobs)
    out += "".join(circle(cx + dx * R, cy + dy * R, rr * R - R * 0.06, fill=col) for dx, dy, rr in blobs)
    out += "".join(circle(cx + dx * R - R * 0.06, cy + dy * R - R * 0.08, rr * R * 0.45, fill=WHITE, opacity=0.4)
                   for dx, dy, rr in blobs[:3])
    return out


def make_explosions():
    # Hits: a bright, round burst. The base's explosion (a lost level) is
    # bigger, redder and ends in dark smoke.
    looks = {
        "Cart": (160, ("#FF8A2A", "#E4571E", "#FFC83A", "#FFF3B0"), ("#FFE066", WHITE), ("#E9E4DA", "#B9B2A5"), 11),
        "Base": (240, ("#F0502E", "#B83218", "#FF9A2E", "#FFD66B"), ("#FFB347", "#FFF0C0"), ("#8E8A86", "#5F5B58"), 14),
    }
    for prefix, (S, fire, spark, smoke, spikes) in looks.items():
        c = S / 2
        svg("ImgExplosion%sFire" % prefix, S, S,
            burst(c, c, c * 0.98, c * 0.62, spikes, fire[0], fire[1], sw=S * 0.02),
            burst(c, c, c * 0.72, c * 0.42, spikes - 2, fire[2], rot=-70),
            circle(c, c, c * 0.3, fill=fire[3]))
        svg("ImgExplosion%sSpark" % prefix, S, S,
            burst(c, c, c * 0.98, c * 0.18, 8, spark[0], rot=-90),
            burst(c, c, c * 0.7, c * 0.14, 8, spark[1], rot=-67.5),
            circle(c, c, c * 0.16, fill=WHITE))
        svg("ImgExplosion%sCloud" % prefix, S, S, cloud(c, c, c * 0.95, smoke[0], smoke[1]))
    svg("ImgExplosionPff", 60, 60, cloud(30, 30, 27, "#F4F1EA", "#C9C2B4"))


# ---------------------------------------------------------------- backgrounds

def hills_d(y0, amp, period, phase, w=1880, h=1000):
    pts = []
    for i in range(0, 95):
        x = i * w / 94.0
        y = y0 - amp * (0.6 * math.sin(2 * math.pi * x / period + phase) + 0.4 * math.sin(2 * math.pi * x / (period * 0.43) + phase * 2))
        pts.append((x, y))
    return "M0,%s " % fmt(float(h)) + " ".join("L%s,%s" % (fmt(float(x)), fmt(float(y))) for x, y in pts) + " L%s,%s Z" % (fmt(float(w)), fmt(float(h)))


def cloud_flat(cx, cy, s, col=WHITE, op=0.95):
    return group(
        ellipse(cx, cy, 70 * s, 26 * s),
        circle(cx - 30 * s, cy - 14 * s, 30 * s),
        circle(cx + 14 * s, cy - 24 * s, 38 * s),
        circle(cx + 48 * s, cy - 6 * s, 24 * s),
        fill=col, opacity=op)


def sky(name, top, bottom, sun, hill_far, hill_near, ground, ground_edge):
    W, H = 1880, 1000
    defs = lin_grad("sky", 0, 0, 0, 880, [(0, top), (1, bottom)])
    parts = [
        rect(0, 0, W, H, fill="url(#sky)"),
        circle(1340, 200, 150, fill=sun, opacity=0.3),
        circle(1340, 200, 110, fill=sun, opacity=0.5),
        circle(1340, 200, 80, fill=sun),
        cloud_flat(520, 230, 1.3), cloud_flat(1000, 140, 0.9), cloud_flat(1300, 330, 1.1),
        cloud_flat(200, 420, 0.8, op=0.8), cloud_flat(1750, 470, 0.7, op=0.8),
        path(hills_d(760, 60, 900, 0.7), fill=hill_far),
        path(hills_d(850, 34, 640, 2.1), fill=hill_near),
        # Ground: its top is the floor of the physics world (canvas y 780).
        rect(0, 880, W, 120, fill=ground),
        rect(0, 880, W, 8, fill=ground_edge),
    ]
    # tufts of grass along the floor edge
    tufts = " ".join("M%d,882 l6,-14 l6,14 M%d,882 l5,-10 l5,10" % (x, x + 14) for x in range(30, W, 140))
    parts.append(path(tufts, fill=ground_edge))
    svg(name, W, H, *parts, defs=defs)


def make_backgrounds():
    # The sky is darkened by (-50, -20, -20) in this build: the sources are lighter.
    sky("ImgBg", "#C8EBFF", "#F4FCFF", "#FFFFFF", "#BFE4C2", "#A6D98F", "#96CE6E", "#7DBB58")
    sky("ImgBgPromo", "#FFB347", "#FFE3A3", "#FFF6C8", "#F2C27A", "#E8A95C", "#C88A45", "#A96F34")
    # Bottom strip at (-300, 780), tinted in the button colour.
    bumps = []
    for i in range(48):
        x = 20 + i * 40
        bumps.append("M%d,10 A22,10 0 0 1 %d,10 Z" % (x - 22, x + 22))
    svg("ImgBgBottom", 1880, 120, rect(0, 8, 1880, 112, fill=SIL),
        path(" ".join(bumps), fill=SIL, opacity=0.5))
    # Custom background behind the menus: calm cream with doodles of digits and
    # signs in the margins, as if written in coloured ink, and a little confetti.
    # No shape sits on a plate or in a corner, so none reads as a button, and
    # everything keeps out of the places where the screens put their controls at
    # any screen shape: the menus in the middle, the edge buttons in the top
    # corners (they move outwards on wide screens), the reset button and the
    # notice line of the information screen at the foot.
    W, H = 1880, 1000
    defs = lin_grad("cb", 0, 0, 0, H, [(0, "#FFFDF4"), (1, "#FBF3DC")])
    deco = [rect(0, 0, W, H, fill="url(#cb)")]
    keep_out = [(420, 80, 1500, 900),    # topic lines, level tiles, range and type bar, dialog
                (0, 0, 440, 250),        # top-left edge buttons at every width
                (1440, 0, W, 250),       # top-right edge buttons at every width
                (560, 680, 1320, 1000)]  # reset button and notice line
    cols = [BLUE, CORAL, "#4FA36B", GOLD_EDGE, "#7D7FE0"]
    doodles = [  # (glyph, centre x, centre y, height, rotation)
        ("3", 150, 330, 70, -12), ("+", 330, 420, 56, 8), ("7", 90, 560, 64, 10), ("=", 250, 700, 50, -6),
        ("5", 360, 800, 60, 14), ("2", 130, 880, 66, -8), ("0", 1620, 330, 62, 9), ("4", 1790, 430, 70, -10),
        ("+", 1540, 560, 54, -14), ("8", 1700, 680, 66, 6), ("1", 1840, 800, 60, 12), ("6", 1560, 870, 64, -9),
        ("=", 700, 38, 40, 4), ("9", 980, 38, 44, -8), ("+", 1240, 38, 40, 10), ("2", 480, 950, 48, 8),
        ("1", 1380, 950, 48, -10)]
    sign_of = {"+": "Plus", "=": "Equals"}
    def box_of(cx, cy, hgt, wid):
        return (cx - wid / 2 - 6, cy - hgt / 2 - 6, cx + wid / 2 + 6, cy + hgt / 2 + 6)
    def clear(b):
        return all(b[2] <= k[0] or b[0] >= k[2] or b[3] <= k[1] or b[1] >= k[3] for k in keep_out)
    for i, (g, cx, cy, hgt, rot) in enumerate(doodles):
        if g in sign_of:
            w, items = SIGN_SHAPES[sign_of[g]]
        else:
            w, items = DIGIT_W[g], DIGIT_SHAPES[g]
        s = hgt / 100.0  # a glyph's body is about 100 of its 131 units
        assert clear(box_of(cx, cy, hgt * 1.25, max(w * s, hgt) * 1.25)), g
        col = cols[i % len(cols)]
        deco.append(group(shapes_svg(items, col, 15), opacity=0.3, transform="translate(%s,%s) rotate(%d) scale(%s) translate(%s,%s)"
                          % (fmt(cx), fmt(cy), rot, fmt(s), fmt(-w / 2.0), fmt(-65.5))))
    # confetti: small dots and short strokes in the same free places
    for i in range(90):
        x = (i * 379 + 53) % W
        y = (i * 211 + 97) % H
        r = 4 + (i * 5) % 5
        if not clear((x - r - 8, y - r - 8, x + r + 8, y + r + 8)):
            continue
        if any(abs(x - cx) < hgt * 0.8 and abs(y - cy) < hgt * 0.8 for _, cx, cy, hgt, _ in doodles):
            continue
        col = cols[i % len(cols)]
        if i % 3 == 0:
            a = math.radians((i * 47) % 180)
            dx, dy = 9 * math.cos(a), 9 * math.sin(a)
            deco.append(line(x - dx, y - dy, x + dx, y + dy, opacity=0.35, **stroke(col, 5)))
        else:
            deco.append(circle(x, y, r, fill=col, opacity=0.3))
    svg("CustomBackground", W, H, *deco, defs=defs)


# ---------------------------------------------------------------- progress

def make_progress():
    svg("ImgProgressGreen", 24, 24, circle(12, 12, 11, fill="#48B35F", stroke="#2E8A44", stroke_width=2),
        path("M7,12.5 L10.5,16 L17,8.5", **stroke(WHITE, 2.6)))
    svg("ImgProgressGrey", 24, 24, circle(12, 12, 11, fill="#E4DFD2", stroke="#C2BBAA", stroke_width=2))


# ---------------------------------------------------------------- drag and drop

TILE_COLS = ["#FF7E67", "#FFB23F", "#F4CF3A", "#7CC37A", "#3FB6A8", "#4FA3E0", "#7D7FE0", "#B57EDC",
             "#F08BB4", "#07689F"]


def dnd_tile(n, col):
    S = 200
    parts = [path(rrect_d(4, 8, S - 8, S - 8, 36), fill="#000000", opacity=0.12),
             path(rrect_d(4, 4, S - 8, S - 10, 36), fill=col),
             path(rrect_d(16, 14, S - 32, 40, 20), fill=WHITE, opacity=0.18)]
    label = str(n)
    h = 132
    w = number_width(label, h, gap=-8)
    nsvg, _ = number_svg(label, WHITE, (S - w) / 2, 10, h, sw=19, gap=-8)
    parts.append(nsvg)
    # counting dots: rows of five
    for i in range(n):
        row, colm = divmod(i, 5)
        cx = 100 - 2 * 17 + colm * 17
        cy = 166 + row * 14 - (7 if n > 5 else 0)
        parts.append(circle(cx, cy, 5.5, fill=WHITE, opacity=0.9))
    return parts


def make_dnd():
    for n in range(1, 11):
        svg("ImgD%d" % n, 200, 200, *dnd_tile(n, TILE_COLS[n - 1]))
    q = [path(rrect_d(4, 4, 192, 192, 36), fill=WHITE, stroke=BLUE, stroke_width=6, stroke_opacity=0.55),
         group(shapes_svg(SIGN_SHAPES["Question"][1], BLUE, 18), transform="translate(62,32) scale(1.05)")]
    svg("ImgQuestion2", 200, 200, *q)
    svg("ImgPlus2", 90, 90, path("M45,14 L45,76 M14,45 L76,45", **stroke(BLUE, 18)))
    svg("ImgMinus2", 90, 90, path("M14,45 L76,45", **stroke(BLUE, 18)))
    svg("ImgEqual", 90, 72, path("M14,20 L76,20 M14,52 L76,52", **stroke(BLUE, 18)))


# ---------------------------------------------------------------- mode pictures
# One card per play mode, shown untinted on the white mode buttons of the
# play-mode dialog. Every card fills the same rectangle of its 400 x 200 button,
# whatever the offset at which the dialog places its picture, and leaves a notch
# at the bottom right for the star total. Drawn in button coordinates; each
# picture starts at its own offset.

CARD_X0, CARD_Y0, CARD_X1, CARD_Y1 = 17, 30, 388, 188
NOTCH_X, NOTCH_Y = 268, 146   # the star icon and total sit right of and below this


def card_d(ox, oy, r=20, rn=14):
    x0, y0, x1, y1 = CARD_X0 - ox, CARD_Y0 - oy, CARD_X1 - ox, CARD_Y1 - oy
    nx, ny = NOTCH_X - ox, NOTCH_Y - oy
    f = fmt
    return ("M%s,%s H%s A%s,%s 0 0 1 %s,%s V%s A%s,%s 0 0 1 %s,%s H%s A%s,%s 0 0 0 %s,%s V%s "
            "A%s,%s 0 0 1 %s,%s H%s A%s,%s 0 0 1 %s,%s V%s A%s,%s 0 0 1 %s,%s Z") % (
        f(x0 + r), f(y0), f(x1 - r), f(r), f(r), f(x1), f(y0 + r), f(ny - rn), f(rn), f(rn), f(x1 - rn), f(ny),
        f(nx + rn), f(rn), f(rn), f(nx), f(ny + rn), f(y1 - rn), f(rn), f(rn), f(nx - rn), f(y1),
        f(x0 + r), f(r), f(r), f(x0), f(y1 - r), f(y0 + r), f(r), f(r), f(x0 + r), f(y0))


def mode_card(name, ox, oy, stops, *parts):
    """The card at its button offset: a vertical gradient in the card's shape
    (two stops at one offset make a hard edge, such as the ground), then the
    parts, drawn in button coordinates."""
    w, h = CARD_X1 - ox + 2, CARD_Y1 - oy + 2
    defs = lin_grad("c", 0, CARD_Y0 - oy, 0, CARD_Y1 - oy, stops)
    body = [path(card_d(ox, oy), fill="url(#c)"),
            group(*parts, transform="translate(%s,%s)" % (fmt(-ox), fmt(-oy))),
            path(card_d(ox, oy), fill="none", stroke="#000000", stroke_width=2, opacity=0.08)]
    svg(name, w, h, *body, defs=defs)


def dotted(d, col=BLUE, w=4):
    return dots_along(d, 11, w / 2, col)


def shield_target(tx, ty, rot=0, s=1.0):
    """A target carried in a round shield bubble, as the attackers of the
    descending waves are."""
    return group(
        circle(0, 0, 40, fill="#BFE3FF", opacity=0.55),
        circle(0, 0, 40, fill="none", stroke="#4FA3E0", stroke_width=5),
        path("M-22,-26 C-12,-34 4,-36 16,-31", fill="none", stroke=WHITE, stroke_width=5, stroke_linecap="round",
             opacity=0.9),
        target(0, 2, 24),
        transform="translate(%s,%s) rotate(%s) scale(%s)" % (fmt(tx), fmt(ty), fmt(rot), fmt(s)))


def cart(cx, cy, s=1.0, board=0):
    parts = [rect(cx - 55 * s, cy - 6 * s, 110 * s, 12 * s, 4 * s, fill="#D9534A", stroke="#9E342D",
                  stroke_width=1.5 * s)]
    for dx in (-40, 40):
        parts += [circle(cx + dx * s, cy + 8 * s, 10 * s, fill="#3B4652"), circle(cx + dx * s, cy + 8 * s, 5 * s, fill="#C8D2DC")]
    parts.append(target(cx + 15 * s, cy - 34 * s, 27 * s))
    if board:
        parts.append(rect(cx - 51 * s, cy - (10 * board + 6) * s, 12 * s, 10 * board * s, 2.5 * s, fill=WOOD,
                          stroke=WOOD_DARK, stroke_width=1.2 * s))
    return "".join(parts)


def sling_full(x, y, s=1.0, with_bird=True):
    """A wooden sling whose post stands on (x, y)."""
    v = lambda *a: tuple(fmt(float(t)) for t in a)
    parts = [
        path("M%s,%s C%s,%s %s,%s %s,%s" % v(x - 20 * s, y - 74 * s, x - 14 * s, y - 66 * s, x + 14 * s, y - 66 * s,
                                             x + 20 * s, y - 74 * s), **stroke("#6B3B1A", 4 * s)),
        path("M%s,%s L%s,%s M%s,%s C%s,%s %s,%s %s,%s M%s,%s C%s,%s %s,%s %s,%s" % v(
            x, y, x, y - 40 * s,
            x, y - 40 * s, x, y - 52 * s, x - 16 * s, y - 58 * s, x - 20 * s, y - 76 * s,
            x, y - 40 * s, x, y - 52 * s, x + 16 * s, y - 58 * s, x + 20 * s, y - 76 * s), **stroke(WOOD, 9 * s)),
    ]
    if with_bird:
        parts.append(bird(x + 1 * s, y - 70 * s, 11 * s))
        parts.append(path("M%s,%s C%s,%s %s,%s %s,%s" % v(x - 20 * s, y - 74 * s, x - 16 * s, y - 62 * s,
                                                          x - 6 * s, y - 60 * s, x, y - 60 * s),
                          **stroke("#6B3B1A", 4 * s)))
    return "".join(parts)


def stacked(num, den, col, x, y, height, sw):
    """A fraction in the task digits: numerator over a bar over denominator,
    its bar's left end at (x, y); returns the drawing and the bar's length."""
    nw, dw = number_width(num, height), number_width(den, height)
    bar = max(nw, dw) + height * 0.25
    top, _ = number_svg(num, col, x + (bar - nw) / 2, y - height * 0.98, height, sw=sw)
    bottom, _ = number_svg(den, col, x + (bar - dw) / 2, y - height * 0.02, height, sw=sw)
    return top + bottom + rect(x, y - sw * height / GLYPH_H / 2, bar, sw * height / GLYPH_H, sw * height / GLYPH_H / 2,
                               fill=col), bar


def sign_at(name, col, x, cy, height, sw):
    w, items = SIGN_SHAPES[name]
    s = height / GLYPH_H
    return group(shapes_svg(items, col, sw), transform="translate(%s,%s) scale(%s)" % (
        fmt(x), fmt(cy - 66 * s), fmt(s))), w * s


def pic_trainer(name, ox, oy):
    # A board with a fraction sum answered right, and the row of task markers filling up.
    parts = [path(rrect_d(30, 40, 345, 98, 16), fill="#2F6B52", stroke=WOOD, stroke_width=7)]
    x, cy, hgt, sw = 64, 89, 40, 20
    for item in (("f", "1", "4", CREAM), ("s", "Plus"), ("f", "2", "4", CREAM), ("s", "Equals"), ("f", "3", "4", "#FFE27A")):
        if item[0] == "f":
            d, w = stacked(item[1], item[2], item[3], x, cy, hgt, sw)
            parts.append(d)
            x += w + 14
        else:
            d, w = sign_at(item[1], CREAM, x, cy, 56, 19)
            parts.append(d)
            x += w + 10
    parts.append(path(check_d(350, 70, 34), **stroke("#7DDB8F", 9)))
    for i in range(8):
        done = i < 5
        parts.append(circle(44 + i * 28, 164, 9, fill="#48B35F" if done else WHITE,
                            stroke="#2E8A44" if done else "#C2BBAA", stroke_width=2.5))
        if done:
            parts.append(path("M%s,164.5 l3.5,3.5 l6,-7" % fmt(40 + i * 28), **stroke(WHITE, 2.4)))
    mode_card(name, ox, oy, [(0, "#E6F6E9"), (1, "#C6E8CD")], *parts)


def pic_zelkor(name, ox, oy):
    # The sling beside its base shoots at carts with targets rolling in from the
    # right; now and then a target flies over.
    parts = [cloud_flat(150, 62, 0.4), cloud_flat(300, 52, 0.3),
             rect(26, 128, 34, 32, 6, fill=BLUE), path("M22,130 L43,112 L64,130 Z", fill="#0A5380"),
             dotted("M88,92 C130,40 190,42 222,104"),
             sling_full(84, 160, 0.95),
             cart(222, 142, 0.8, board=3),
             path("M150,132 h-14 M150,142 h-20 M150,152 h-12", **stroke(WHITE, 4)),
             path("M318,86 C304,70 300,88 288,78 M342,86 C356,70 360,88 372,78", **stroke(WHITE, 6)),
             target(330, 88, 18)]
    mode_card(name, ox, oy, [(0, "#BFE6FB"), (0.82, "#EAF8FF"), (0.82, GRASS), (1, GRASS_DARK)], *parts)


def pic_brivane(name, ox, oy):
    # A wave of shielded targets comes down on the sling; one shot breaks through.
    parts = [path("M70,52 v-14 M74,48 v-12 M182,40 v-14 M186,36 v-12 M296,56 v-14 M300,52 v-12",
                  **stroke("#9CCBEA", 4)),
             shield_target(72, 84, -10, 0.62), shield_target(184, 72, 8, 0.62), shield_target(298, 88, -6, 0.62),
             dotted("M150,140 C160,126 172,112 182,98"),
             star(188, 90, 20, inner=0.45, shine=False),
             path("M92,188 L92,176 C92,160 118,150 150,150 C182,150 208,160 208,176 L208,188 Z", fill=BLUE),
             sling_full(150, 176, 0.6)]
    mode_card(name, ox, oy, [(0, "#FFF5DE"), (1, "#FFDDA8")], *parts)


def pic_gravity(name, ox, oy):
    # A shot curves round a planet in its pale atmosphere into the target.
    stars_ = "".join(circle(x, y, r, fill="#FFF3B0") for x, y, r in (
        (40, 52, 2.5), (96, 42, 2), (128, 70, 1.8), (250, 150, 2.2), (360, 120, 2), (56, 110, 1.8), (200, 44, 2),
        (330, 60, 2), (290, 110, 1.6)))
    parts = [stars_,
             circle(200, 108, 66, fill="#B7A1F2", opacity=0.3), circle(200, 108, 44, fill="#8C6AD8"),
             path("M170,98 C182,90 196,96 208,88 M180,126 C196,120 212,126 228,116", **stroke("#B59BF0", 7)),
             circle(90, 80, 18, fill="#5FC3A8"), circle(90, 80, 28, fill="#5FC3A8", opacity=0.25),
             dotted("M64,168 C120,168 150,184 196,178 C262,170 300,118 300,66", col="#FFF3B0"),
             target(318, 58, 20), bird(52, 168, 13)]
    mode_card(name, ox, oy, [(0, "#26386A"), (1, "#45609F")], *parts)


def pic_trick(name, ox, oy):
    # The shot banks off a turnable bar into the cup.
    bar = lambda x, y, r: group(rect(-46, -11, 92, 22, 11, fill=BLUE), circle(0, 0, 6, fill=CREAM),
                                transform="translate(%s,%s) rotate(%s)" % (x, y, r))
    parts = [bar(110, 60, 24), bar(226, 118, -18),
             path("M300,84 L300,134 L366,134 L366,84", **stroke(SLATE, 9)),
             circle(333, 116, 13, fill="#FFF3C4", stroke=GOLD_EDGE, stroke_width=2), star(333, 117, 9, sw=1.5),
             dotted("M62,156 C100,86 150,60 212,104 C250,70 290,56 333,98"),
             path("M204,90 l-6,-8 M214,86 l0,-10 M224,90 l6,-8", **stroke(WHITE, 4)),
             bird(54, 164, 13)]
    mode_card(name, ox, oy, [(0, "#E8F1FF"), (1, "#CCDDF8")], *parts)


def pic_airshot(name, ox, oy):
    # One spinning, shielded target crosses the sky over the sling.
    parts = [cloud_flat(70, 74, 0.45), cloud_flat(320, 124, 0.4),
             shield_target(232, 78, -12, 0.8),
             path("M176,62 A62,62 0 0 1 206,24", fill="none", stroke="#4FA3E0", stroke_width=5, stroke_linecap="round"),
             path("M200,18 L212,24 L200,32 Z", fill="#4FA3E0"),
             path("M290,96 A62,62 0 0 1 258,134", fill="none", stroke="#4FA3E0", stroke_width=5, stroke_linecap="round"),
             path("M264,140 L252,134 L264,126 Z", fill="#4FA3E0"),
             dotted("M136,140 C150,124 168,112 190,100"),
             path("M84,188 L84,178 C84,164 108,156 132,156 C156,156 180,164 180,178 L180,188 Z", fill=BLUE),
             sling_full(132, 178, 0.55)]
    mode_card(name, ox, oy, [(0, "#BFE6FB"), (1, "#EEF9FF")], *parts)


def pic_dnd(name, ox, oy):
    # A tile is dragged into the blank of the task.
    parts = []
    x, cy = 44, 76
    nsvg, w = number_svg("2", INK, x, cy - 28, 56, sw=17)
    parts.append(nsvg)
    x += w + 6
    d, w = sign_at("Plus", INK, x, cy, 56, 17)
    parts.append(d)
    x += w + 6
    parts.append(path(rrect_d(x, cy - 30, 58, 60, 12), fill=WHITE, stroke=INK, stroke_width=4))
    slot_x = x
    x += 58 + 8
    d, w = sign_at("Equals", INK, x, cy, 56, 17)
    parts.append(d)
    x += w + 6
    nsvg, w = number_svg("5", INK, x, cy - 28, 56, sw=17)
    parts.append(nsvg)
    for tx, n, col in ((34, 1, TILE_COLS[0]), (96, 4, TILE_COLS[3])):
        if n == 3:
            continue
        parts.append(path(rrect_d(tx, 122, 50, 50, 11), fill=col))
        nsvg, ww = number_svg(str(n), WHITE, 0, 0, 44, sw=18)
        parts.append(group(nsvg, transform="translate(%s,%s)" % (fmt(tx + (50 - ww) / 2), fmt(125))))
    parts.append(dotted("M176,150 C170,132 %s,118 %s,112" % (fmt(slot_x + 26), fmt(slot_x + 30)), col="#C98B5E"))
    parts.append(path(rrect_d(slot_x + 6, 86, 52, 52, 11), fill=TILE_COLS[5], opacity=0.95))
    nsvg, ww = number_svg("3", WHITE, 0, 0, 44, sw=18)
    parts.append(group(nsvg, transform="translate(%s,%s)" % (fmt(slot_x + 6 + (52 - ww) / 2), fmt(90))))
    parts.append(hand(slot_x + 56, 142, -60, 0.75))
    mode_card(name, ox, oy, [(0, "#FFF6E4"), (1, "#FFE5BD")], *parts)


def make_mode_pictures():
    # name, drawing, and the offset at which the play-mode dialog places the picture
    for name, maker, ox, oy in (("ImgBtn_StartTrainer", pic_trainer, 17, 28), ("ImgBtn_StartZelkor", pic_zelkor, 17, 22),
                                ("ImgBtn_StartBrivane", pic_brivane, 10, 7), ("ImgBtn_StartGravity", pic_gravity, 10, 7),
                                ("ImgBtn_StartTrickShot", pic_trick, 14, 30), ("ImgBtn_StartAirShot", pic_airshot, 10, 7),
                                ("ImgBtn_StartDnD", pic_dnd, 17, 28)):
        maker(name, ox, oy)


# Letters of the name, in the hand of the digits (capitals 91 high, small 61).
LETTERS = {
    "I": (40, "M20,20 L20,111"),
    "n": (78, "M16,50 L16,111 M16,74 C16,40 62,40 62,74 L62,111"),
    "k": (72, "M16,16 L16,111 M58,52 L18,88 M36,72 L62,111"),
    "S": (80, "M64,33 C55,15 16,15 16,40 C16,64 66,58 66,86 C66,116 21,117 12,97"),
    "u": (78, "M16,50 L16,86 C16,122 62,122 62,86 M62,50 L62,111"),
    "m": (98, "M14,50 L14,111 M14,72 C14,42 49,42 49,72 L49,111 M49,72 C49,42 84,42 84,72 L84,111"),
    "s": (70, "M56,58 C48,45 17,45 17,64 C17,81 57,76 57,95 C57,117 21,117 11,102"),
}


def word_svg(text, cols, x, y, height, sw):
    s = height / GLYPH_H
    out = []
    for ch, col in zip(text, cols):
        w, d = LETTERS[ch]
        out.append(group(path(d, **stroke(col, sw)), transform="translate(%s,%s) scale(%s)" % (fmt(x), fmt(y), fmt(s))))
        x += (w - 2) * s
    return "".join(out), x


def make_logo():
    # The name in the hand of the digits, over a small sum and a pencil.
    parts = []
    name, x = word_svg("InkSums", [BLUE, BLUE, BLUE, CORAL, CORAL, CORAL, CORAL], 30, 0, 150, 19)
    parts.append(name)
    width = x + 110
    parts.append(group(pencil_icon(0, 0, 120, "#FFB23F"), transform="translate(%s,92)" % fmt(x + 46)))
    parts.append(path("M%s,142 C%s,150 %s,152 %s,146" % (fmt(40), fmt(x * 0.4), fmt(x * 0.8), fmt(x + 10)),
                      **stroke("#FFB23F", 7), opacity=0.9))
    # 1 + 2 = 3 under the name, centred
    seq = [("d", "1", "#48B35F"), ("s", "Plus", BLUE), ("d", "2", "#48B35F"), ("s", "Equals", BLUE),
           ("d", "3", "#48B35F")]
    h = 82
    sc = h / GLYPH_H
    total = sum(number_width(v, h) if k == "d" else SIGN_SHAPES[v][0] * sc for k, v, _ in seq)
    sx = (width - total) / 2
    for k, v, col in seq:
        if k == "d":
            nsvg, w = number_svg(v, col, sx, 150, h, sw=20)
            parts.append(nsvg)
            sx += w
        else:
            w, items = SIGN_SHAPES[v]
            parts.append(group(shapes_svg(items, col, 20), transform="translate(%s,150) scale(%s)" % (fmt(sx), fmt(sc))))
            sx += w * sc
    parts.append(star(width - 40, 40, 24))
    svg("ImgLogo", int(width), 240, *parts)


def main():
    os.makedirs(OUT, exist_ok=True)
    make_glyphs()
    make_practice_buttons()
    make_menu_buttons()
    make_stars()
    make_level_buttons()
    make_physics()
    make_explosions()
    make_backgrounds()
    make_progress()
    make_dnd()
    make_mode_pictures()
    make_logo()
    # Anything left in the folder that this script does not make is stale.
    for f in os.listdir(OUT):
        if f.endswith(".svg") and f[:-4] not in written:
            print("stale picture (not written by this script):", f, file=sys.stderr)
    print("wrote %d pictures to %s" % (len(written), OUT))


if __name__ == "__main__":
    main()
