"""Shared pieces of the recogniser tools: data loading, the writer split, the
input image (mirrored exactly by src/recogniser/SignImage.cpp), augmentation for
finger writing, composed answers and the board's grouping of strokes into areas.
"""
import json
import lzma
import math
import os

import numpy as np

DATA_DIR = os.environ.get("INKSUMS_HANDWRITING_DIR", "/work/shared/data/handwriting")

LABELS = ["0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "-", ",", ".", "?"]
CLS_MINUS, CLS_COMMA, CLS_POINT, CLS_REJECT = 10, 11, 12, 13  # 13: not a sign
NUM_CLASSES = len(LABELS)
# Letters and symbols many hands write like a 1: not taught as "not a sign".
LIKE_A_ONE = {"/", "(", ")"}

GRID = 28          # image side in pixels
MARGIN = 2.0       # empty border in pixels
DIRECTIONS = 8     # pen directions 0, 45, ..., 315 degrees (y down)
CHANNELS = DIRECTIONS + 1  # and the pen-up jumps between strokes
PEN_UP = 0.5       # ink of a pen-up jump, relative to a stroke
STEP = 0.5         # splat spacing along a segment, pixels
PADDING = 12.0     # the board's widening of an area's box
INK = 2.0          # ink per pixel of stroke length


def load_samples(path=None):
    """Signs of train.jsonl.xz; with a path of letters and symbols, those
    (but the ones like a 1) labelled CLS_REJECT."""
    path = path or os.path.join(DATA_DIR, "train.jsonl.xz")
    with lzma.open(path, "rt") as f:
        out = []
        for line in f:
            s = json.loads(line)
            if s["label"] in LIKE_A_ONE:
                continue
            strokes = [np.asarray(t, dtype=np.float64).reshape(-1, 2) for t in s["strokes"]]
            label = LABELS.index(s["label"]) if s["label"] in LABELS[:CLS_REJECT] else CLS_REJECT
            out.append({"label": label, "writer": s["writer"], "strokes": strokes})
        return out


def scribble(rng):
    """A random smooth scrawl of one to three strokes: not a sign."""
    out = []
    pos = rng.uniform(-30, 30, size=2)
    for _ in range(int(rng.integers(1, 4))):
        n = int(rng.integers(8, 60))
        heading = rng.uniform(0, 2 * math.pi)
        turn = rng.normal(0, 0.35)
        pts = [pos.copy()]
        for _ in range(n):
            turn = 0.8 * turn + rng.normal(0, 0.25)
            heading += turn
            pos = pos + 4.0 * np.array([math.cos(heading), math.sin(heading)])
            pts.append(pos.copy())
        out.append(np.array(pts))
        pos = pos + rng.normal(0, 20, size=2)
    return out


def split_writers(samples, seed, val_fraction=0.2, big_writer=600):
    """Writer-independent split: whole writers go to validation until it holds
    about val_fraction of the samples. Very large single writers stay in training."""
    counts = {}
    for s in samples:
        counts[s["writer"]] = counts.get(s["writer"], 0) + 1
    writers = sorted(counts)
    rng = np.random.default_rng(seed)
    rng.shuffle(writers)
    target = val_fraction * len(samples)
    val, n = set(), 0
    for w in writers:
        if n >= target:
            break
        if counts[w] > big_writer:
            continue
        val.add(w)
        n += counts[w]
    return val


# ---------------------------------------------------------------------------
# Input image. Keep in step with SignImage.cpp.

def _blur(img):
    # separable [1 2 1]/4 with zero border
    p = np.pad(img, ((0, 0), (1, 1), (0, 0)))
    img = 0.25 * p[:, :-2, :] + 0.5 * p[:, 1:-1, :] + 0.25 * p[:, 2:, :]
    p = np.pad(img, ((0, 0), (0, 0), (1, 1)))
    return 0.25 * p[:, :, :-2] + 0.5 * p[:, :, 1:-1] + 0.25 * p[:, :, 2:]


def rasterise(strokes, gain=1.0):
    """strokes: list of (n, 2) arrays in any units, y down. Returns (CHANNELS, GRID, GRID) float32:
    ink by pen direction (split linearly between the two nearest of DIRECTIONS),
    and the straight jumps between one stroke's end and the next one's start."""
    pts = np.concatenate(strokes, axis=0)
    minx, miny = pts.min(axis=0)
    maxx, maxy = pts.max(axis=0)
    w, h = maxx - minx, maxy - miny
    size = max(w, h, 1e-6)
    scale = (GRID - 2 * MARGIN) / size
    ox = (GRID - w * scale) / 2.0
    oy = (GRID - h * scale) / 2.0
    xs, ys, cs, ws = [], [], [], []

    def segments(px, py, ink, pen_up):
        dx, dy = np.diff(px), np.diff(py)
        seg = np.hypot(dx, dy)
        keep = seg > 0
        x0, y0, dx, dy, seg = px[:-1][keep], py[:-1][keep], dx[keep], dy[keep], seg[keep]
        if seg.size == 0:
            return
        n = np.maximum(1, np.ceil(seg / STEP)).astype(np.int64)
        rep = np.repeat(np.arange(len(n)), n)
        first = np.cumsum(n) - n
        idx = np.arange(rep.size) - first[rep]
        t = (idx + 0.5) / n[rep]
        sx = x0[rep] + dx[rep] * t
        sy = y0[rep] + dy[rep] * t
        wgt = ink * (seg / n)[rep]
        if pen_up:
            xs.append(sx); ys.append(sy); cs.append(np.full(sx.size, DIRECTIONS)); ws.append(wgt)
            return
        ang = np.arctan2(dy, dx) % (2 * math.pi)
        a = ang / (2 * math.pi / DIRECTIONS)
        k = np.minimum(np.floor(a).astype(np.int64), DIRECTIONS - 1)
        f = a - k
        xs.extend([sx, sx]); ys.extend([sy, sy])
        cs.extend([k[rep], (k[rep] + 1) % DIRECTIONS])
        ws.extend([wgt * (1 - f[rep]), wgt * f[rep]])

    last = None
    for st in strokes:
        px = (st[:, 0] - minx) * scale + ox
        py = (st[:, 1] - miny) * scale + oy
        if last is not None:
            segments(np.array([last[0], px[0]]), np.array([last[1], py[0]]), PEN_UP * INK, True)
        last = (px[-1], py[-1])
        if len(st) == 1 or (np.all(px == px[0]) and np.all(py == py[0])):
            for c in range(DIRECTIONS):
                xs.append(np.array([px[0]])); ys.append(np.array([py[0]]))
                cs.append(np.array([c])); ws.append(np.array([INK / DIRECTIONS]))
            continue
        segments(px, py, INK, False)
    x = np.concatenate(xs) - 0.5
    y = np.concatenate(ys) - 0.5
    c = np.concatenate(cs)
    wv = np.concatenate(ws)
    img = np.zeros((CHANNELS, GRID + 1, GRID + 1))
    xi = np.floor(x).astype(np.int64)
    yi = np.floor(y).astype(np.int64)
    fx, fy = x - xi, y - yi
    for ddx, ddy, ww in ((0, 0, (1 - fx) * (1 - fy)), (1, 0, fx * (1 - fy)), (0, 1, (1 - fx) * fy), (1, 1, fx * fy)):
        xx, yy = xi + ddx, yi + ddy
        ok = (xx >= 0) & (xx < GRID) & (yy >= 0) & (yy < GRID)
        np.add.at(img, (c[ok], yy[ok], xx[ok]), (wv * ww)[ok])
    img = _blur(img[:, :GRID, :GRID])
    return np.minimum(img * gain, 1.0).astype(np.float32)


# ---------------------------------------------------------------------------
# Augmentation for finger writing.

def _arc_resample(st, spacing, rng, jitter):
    """Points along the polyline every ~spacing units (first and last kept)."""
    if len(st) < 2:
        return st.copy()
    d = np.hypot(*np.diff(st, axis=0).T)
    cum = np.concatenate([[0.0], np.cumsum(d)])
    total = cum[-1]
    if total <= 0:
        return st[:1].copy()
    marks = [0.0]
    pos = 0.0
    while True:
        pos += spacing * (1 + jitter * (rng.random() * 2 - 1))
        if pos >= total:
            break
        marks.append(pos)
    marks.append(total)
    marks = np.asarray(marks)
    x = np.interp(marks, cum, st[:, 0])
    y = np.interp(marks, cum, st[:, 1])
    return np.stack([x, y], axis=1)


def _snap(strokes, rng, levels):
    """Points on a coarse grid of about `levels` steps across the sign (a
    low-resolution tablet or touch panel), repeated points dropped."""
    pts = np.concatenate(strokes)
    size = max(float((pts.max(axis=0) - pts.min(axis=0)).max()), 1e-6)
    step = size / levels
    off = rng.uniform(0, step, size=2)
    out = []
    for st in strokes:
        q = np.round((st - off) / step) * step + off
        keep = np.concatenate([[True], np.any(q[1:] != q[:-1], axis=1)])
        out.append(q[keep])
    return out


def _flag(strokes, rng):
    """A 1 given a longer lead-in rising to its top (many hands write a 1 so),
    half of the times as a stroke of its own. Strokes scaled to a 100 unit sign."""
    top = min(range(len(strokes)), key=lambda i: strokes[i][:, 1].min())
    st = strokes[top]
    pts = np.concatenate(strokes)
    y0, y1 = pts[:, 1].min(), pts[:, 1].max()
    height = max(y1 - y0, 1e-6)
    if len(st) < 2:
        return strokes
    up = st[0, 1] > y0 + 0.3 * height  # written from the foot up
    if up:
        if st[-1, 1] > y0 + 0.3 * height:
            return strokes
        st = st[::-1]
    # an existing lead-in rising to the right goes on in its own direction
    d = np.concatenate([[0.0], np.cumsum(np.hypot(*np.diff(st, axis=0).T))])
    k = min(int(np.searchsorted(d, 0.1 * height)), len(st) - 1)
    v = st[k] - st[0]
    if k > 0 and v[0] > 0 and v[1] < 0 and -v[1] < 2.0 * v[0]:
        v = v / max(np.hypot(*v), 1e-9)
    else:
        a = math.radians(rng.uniform(15.0, 55.0))
        v = np.array([math.cos(a), -math.sin(a)])
    length = rng.uniform(0.15, 0.5) * height
    n = max(2, int(length / 2.0))
    lead = st[0] - v[None, :] * (length * np.linspace(1.0, 0.0, n))[:, None]
    others = [s for i, s in enumerate(strokes) if i != top]
    if rng.random() < 0.5:
        return [st[::-1], lead[::-1]] + others if up else [lead, st] + others
    whole = np.vstack([lead[:-1], st])
    return [whole[::-1] if up else whole] + others


def _warp(strokes, rng, sd):
    """Proportions changed: a power warp across the sign's height and width
    (a flat or a tall loop of a 9, a small or large top of a 4)."""
    pts = np.concatenate(strokes)
    lo, hi = pts.min(axis=0), pts.max(axis=0)
    span = np.maximum(hi - lo, 1e-6)
    g = np.exp(rng.normal(0, sd, size=2))
    flip = rng.random(2) < 0.5
    out = []
    for st in strokes:
        u = (st - lo) / span
        u = np.where(flip, 1 - u, u)
        u = np.clip(u, 0, 1) ** g
        u = np.where(flip, 1 - u, u)
        out.append(lo + u * span)
    return out


def _slash(strokes, rng):
    """A 0 crossed by a straight stroke through its middle (a slashed zero).
    Strokes scaled to a 100 unit sign around the origin."""
    a = math.radians(rng.uniform(45.0, 135.0))
    v = np.array([math.cos(a), math.sin(a)])
    if v[1] < 0:
        v = -v
    half = rng.uniform(0.5, 0.8) * 100.0
    mid = rng.normal(0.0, 5.0, size=2)
    n = max(2, int(half))  # a point every 2 units
    line = mid[None, :] + v[None, :] * np.linspace(-half, half, n)[:, None]
    return [line] + strokes if rng.random() < 0.3 else strokes + [line]


def _shake(strokes, rng):
    """A shaky hand: a quick wave along each stroke, 12 to 50 units long and up
    to 5 units across (a fifth of its length: a tremor, not a zigzag), at times
    with a rough line on top. Strokes scaled to a 100 unit sign."""
    period = rng.uniform(12.0, 50.0)
    amp = rng.uniform(1.0, min(5.0, period / 5))
    rough = rng.uniform(0.2, 0.8) if rng.random() < 0.3 else 0.0
    out = []
    for st in strokes:
        if len(st) < 2:
            out.append(st)
            continue
        st = _arc_resample(st, 1.0, rng, 0.0)
        d = np.concatenate([[0.0], np.cumsum(np.hypot(*np.diff(st, axis=0).T))])
        ph = rng.uniform(0, 2 * math.pi, size=2)
        k = 2 * math.pi / period * rng.uniform(0.8, 1.25, size=2)
        wave = np.stack([np.sin(k[0] * d + ph[0]), np.sin(k[1] * d + ph[1])], axis=1)
        if rough:
            wave = wave + rng.normal(0, rough / amp, size=wave.shape)
        out.append(st + amp * wave)
    return out


def _overtrace(strokes, rng):
    """A part of one stroke, 20 to 80 % of its length, gone over again as a
    stroke of its own after the others, a little aside (a child mending a
    line). Strokes scaled to a 100 unit sign."""
    long = [i for i, st in enumerate(strokes) if len(st) >= 3]
    if not long:
        return strokes
    st = _arc_resample(strokes[long[int(rng.integers(0, len(long)))]], 2.0, rng, 0.0)
    if len(st) < 3:
        return strokes
    n = max(2, int(len(st) * rng.uniform(0.2, 0.8)))
    i = int(rng.integers(0, len(st) - n + 1))
    part = st[i:i + n] + rng.normal(0, 1.5, size=2) + rng.normal(0, 0.4, size=(n, 2))
    return strokes + [part if rng.random() < 0.5 else part[::-1].copy()]


def _break(strokes, rng):
    """One stroke broken in two, a short gap between (a finger losing the
    glass for a frame or two). Strokes scaled to a 100 unit sign."""
    lengths = [float(np.hypot(*np.diff(st, axis=0).T).sum()) if len(st) > 1 else 0.0 for st in strokes]
    total = sum(lengths)
    if total <= 0:
        return strokes
    i = int(rng.choice(len(strokes), p=np.asarray(lengths) / total))
    st = strokes[i]
    d = np.concatenate([[0.0], np.cumsum(np.hypot(*np.diff(st, axis=0).T))])
    at = rng.uniform(0.15, 0.85) * d[-1]
    gap = rng.uniform(0.0, 8.0)
    a, b = int(np.searchsorted(d, at)), int(np.searchsorted(d, at + gap))
    if a < 2 or b > len(st) - 2:
        return strokes
    return strokes[:i] + [st[:a], st[b:]] + strokes[i + 1:]


def _retrace(strokes, rng):
    """The end of one stroke gone back over (a child darkening a line or
    coming back up a 1's stem). Strokes scaled to a 100 unit sign."""
    i = int(rng.integers(0, len(strokes)))
    st = strokes[i]
    if len(st) < 3:
        return strokes
    n = max(2, int(len(st) * rng.uniform(0.2, 0.7)))
    back = st[-n:-1][::-1] + rng.normal(0.0, 1.0, size=2)[None, :]
    return strokes[:i] + [np.vstack([st, back])] + strokes[i + 1:]


def augment(strokes, rng, reverse=0.0, snap=0.0, cut=0.3, cut_max=0.12, label=None, flag=0.0, warp=0.0,
            slash=0.0, spacing_max=14.0, brk=0.0, retrace=0.0, shake=0.0, rotate=9.0, stretch=0.16,
            overtrace=0.0):
    pts = np.concatenate(strokes)
    lo, hi = pts.min(axis=0), pts.max(axis=0)
    size = max(float((hi - lo).max()), 1e-6)
    c = (lo + hi) / 2
    out = [(st - c) / size * 100.0 for st in strokes]
    if flag > 0 and label == 1 and rng.random() < flag:
        out = _flag(out, rng)
    if warp > 0:
        out = _warp(out, rng, warp)
    if slash > 0 and label == 0 and len(out) == 1 and rng.random() < slash:
        out = _slash(out, rng)
    # affine: rotation, slant, anisotropic scale
    rot = math.radians(rng.normal(0, rotate))
    slant = rng.normal(0, 0.22)
    sx = math.exp(rng.normal(0, stretch))
    sy = math.exp(rng.normal(0, stretch / 2))
    cr, sr = math.cos(rot), math.sin(rot)
    m = np.array([[cr, -sr], [sr, cr]]) @ np.array([[1, -slant], [0, 1]]) @ np.diag([sx, sy])
    out = [st @ m.T for st in out]
    # elastic: a smooth displacement field over the sign
    if rng.random() < 0.6:
        amp = rng.uniform(1.0, 5.0)
        waves = [(rng.uniform(0.01, 0.05), rng.uniform(0, 2 * math.pi), rng.uniform(0, 2 * math.pi)) for _ in range(4)]
        res = []
        for st in out:
            d = np.zeros_like(st)
            for i, (fr, th, ph) in enumerate(waves):
                proj = fr * (st[:, 0] * math.cos(th) + st[:, 1] * math.sin(th)) + ph
                d[:, i % 2] += amp * np.sin(proj) / 2
            res.append(st + d)
        out = res
    # stroke ends cut short (a finger lifted early or set down late)
    if rng.random() < cut:
        i = int(rng.integers(0, len(out)))
        st = out[i]
        if len(st) >= 4:
            n = int(len(st) * rng.uniform(0.0, cut_max))
            if n:
                out[i] = st[n:] if rng.random() < 0.5 else st[:-n]
    # wobble: smooth displacement along the arc
    if rng.random() < 0.7:
        amp = rng.uniform(0.5, 3.0)
        res = []
        for st in out:
            if len(st) < 2:
                res.append(st)
                continue
            d = np.concatenate([[0.0], np.cumsum(np.hypot(*np.diff(st, axis=0).T))])
            disp = np.zeros_like(st)
            for _ in range(2):
                fr = rng.uniform(0.01, 0.06)
                ph = rng.uniform(0, 2 * math.pi, size=2)
                disp[:, 0] += amp * np.sin(fr * d + ph[0])
                disp[:, 1] += amp * np.sin(fr * d + ph[1])
            res.append(st + disp / 2)
        out = res
    if shake > 0 and rng.random() < shake:
        out = _shake(out, rng)
    if retrace > 0 and rng.random() < retrace:
        out = _retrace(out, rng)
    if brk > 0 and rng.random() < brk:
        out = _break(out, rng)
    if overtrace > 0 and rng.random() < overtrace:
        out = _overtrace(out, rng)
    # sparse pointer sampling (finger at 60 Hz): spacing relative to a 100 unit sign
    if rng.random() < 0.85:
        spacing = rng.uniform(2.0, spacing_max)
        out = [_arc_resample(st, spacing, rng, 0.4) for st in out]
    # coordinates on a coarse grid: staircase strokes
    if snap > 0 and rng.random() < snap:
        out = _snap(out, rng, rng.uniform(6.0, 16.0))
    # the board drops strokes of a single point
    kept = [st for st in out if len(st) >= 2]
    if kept:
        out = kept
    # Children start strokes at either end and in any order; drawn last so
    # that reverse=0 leaves every other draw as it was.
    if reverse > 0 and rng.random() < reverse:
        flips = rng.random(len(out)) < 0.5
        if not flips.any():
            flips[int(rng.integers(0, len(out)))] = True
        out = [st[::-1].copy() if f else st for st, f in zip(out, flips)]
        if len(out) > 1 and rng.random() < 0.5:
            out = [out[i] for i in rng.permutation(len(out))]
    return out, float(np.exp(rng.normal(0, 0.3)))


# ---------------------------------------------------------------------------
# Board grouping of strokes into sign areas (simplified: no cross-out, no wipe).

def group_areas(strokes):
    areas = []  # dict(strokes=[...], box=[l, t, r, b])

    def hit(x, y):
        for i, a in enumerate(areas):
            l, t, r, b = a["box"]
            if l <= x <= r and t <= y <= b:
                return i
        return None

    for st in strokes:
        if len(st) < 2:
            continue
        x, y = st[0]
        cur = hit(x, y)
        box = [x - PADDING, y - PADDING, x + PADDING, y + PADDING]

        def widen(bx, o):
            bx[0] = min(bx[0], o[0]); bx[1] = min(bx[1], o[1])
            bx[2] = max(bx[2], o[2]); bx[3] = max(bx[3], o[3])

        if cur is not None:
            widen(box, areas[cur]["box"])
        for x, y in st[1:]:
            h = hit(x, y)
            widen(box, [x - PADDING, y - PADDING, x + PADDING, y + PADDING])
            if cur is None:
                if h is None:
                    areas.append({"strokes": [], "box": list(box)})
                    cur = len(areas) - 1
                else:
                    cur = h
                    widen(box, areas[h]["box"])
            elif h is not None and h != cur:
                widen(box, areas[h]["box"])
                lo_i, hi_i = min(cur, h), max(cur, h)
                areas[lo_i]["strokes"] += areas[hi_i]["strokes"]
                del areas[hi_i]
                cur = lo_i
        areas[cur]["box"] = box
        areas[cur]["strokes"].append(st)
        areas.sort(key=lambda a: a["box"][0])
    return areas


def to_request(areas):
    req = []
    for a in areas:
        l, t, r, b = a["box"]
        req.append({"strokes": [[round(float(v), 2) for v in st.reshape(-1)] for st in a["strokes"]],
                    "left": round(l, 2), "top": round(t, 2), "right": round(r, 2), "bottom": round(b, 2),
                    "highlight": 999})
    return req


def answer_array(text):
    """Expected answer array for a well-formed answer text like '-12,5'."""
    out = [-1] * 9
    out[7] = 0
    s = text
    if s.startswith("-"):
        out[7] = 1
        s = s[1:]
    digits = [ch for ch in s if ch.isdigit()]
    comma = s.find(",")
    if comma < 0:
        comma = s.find(".")
    out[8] = -1 if comma < 0 else comma
    out[0] = 0
    for i, d in enumerate(digits):
        out[1 + i] = int(d)
    return out


# ---------------------------------------------------------------------------
# Composed answers from one writer's samples.

def _place(strokes, rng, target, mode):
    pts = np.concatenate(strokes)
    lo, hi = pts.min(axis=0), pts.max(axis=0)
    w, h = hi - lo
    if mode == "height":
        s = target / max(h, w * 0.25, 1e-6)
    elif mode == "width":
        s = target / max(w, 1e-6)
    else:
        s = target / max(w, h, 1e-6)
    return [(st - lo) * s for st in strokes]


def compose_answer(by_label, rng, allow_minus=True, allow_comma=True):
    """by_label: label -> list of stroke lists of one writer. Returns (text, strokes in board units)."""
    ndig = int(rng.choice([1, 2, 3, 4, 5], p=[0.25, 0.35, 0.22, 0.12, 0.06]))
    digits = [int(rng.integers(0, 10)) for _ in range(ndig)]
    digits = [d for d in digits if by_label.get(d)] or [d for d in range(10) if by_label.get(d)][:1]
    text = "".join(str(d) for d in digits)
    if allow_comma and len(digits) >= 2 and rng.random() < 0.3:
        sym = [c for c in (CLS_COMMA, CLS_POINT) if by_label.get(c)]
        if sym:
            pos = int(rng.integers(1, len(digits)))
            text = text[:pos] + LABELS[int(rng.choice(sym))] + text[pos:]
    if allow_minus and by_label.get(CLS_MINUS) and rng.random() < 0.2:
        text = "-" + text
    H = rng.uniform(60, 260)
    base = rng.uniform(300, 700)
    x = rng.uniform(150, 500)
    spacing = rng.uniform(4.0, 10.0)
    all_strokes = []
    for ch in text:
        lab = LABELS.index(ch)
        pool = by_label[lab]
        strokes = pool[int(rng.integers(0, len(pool)))]
        if lab == CLS_MINUS:
            st = _place(strokes, rng, H * rng.uniform(0.35, 0.8), "width")
            ext = np.concatenate(st).max(axis=0)
            yoff = base - H * rng.uniform(0.35, 0.65) - ext[1] / 2
        elif lab == CLS_COMMA:
            st = _place(strokes, rng, H * rng.uniform(0.15, 0.35), "max")
            ext = np.concatenate(st).max(axis=0)
            yoff = base - ext[1] * rng.uniform(0.1, 0.6)
        elif lab == CLS_POINT:
            st = _place(strokes, rng, H * rng.uniform(0.04, 0.12), "max")
            ext = np.concatenate(st).max(axis=0)
            yoff = base - ext[1] * rng.uniform(0.6, 1.2)
        else:
            st = _place(strokes, rng, H * rng.uniform(0.85, 1.12), "height")
            ext = np.concatenate(st).max(axis=0)
            yoff = base + H * rng.normal(0, 0.04) - ext[1]
        gap = 26 + H * rng.uniform(0.0, 0.35)
        if all_strokes:
            x += gap
        st = [s_ + np.array([x, yoff]) for s_ in st]
        st = [_arc_resample(s_, spacing, rng, 0.3) for s_ in st]
        fixed = []
        for s_ in st:
            if len(s_) < 2:
                s_ = np.vstack([s_[:1], s_[:1] + np.array([2.0, 1.0])])
            fixed.append(np.round(s_, 1))
        all_strokes += fixed
        x = max(p[:, 0].max() for p in fixed)
    return text, all_strokes
