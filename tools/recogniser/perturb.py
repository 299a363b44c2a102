"""Writes a handwriting file with every digit's ink changed as fingers change
it, for measuring the recogniser on ink the data set does not hold:

    perturb.py MODE OUT.jsonl [SIGNS.jsonl[.xz]]
    inksums-recognise --writers val-writers.txt --model BLOCK OUT.jsonl

Modes (sizes in the sign's height):
    break          the longest stroke broken in two, one point dropped
    retrace        the end of one stroke gone back over, 30 to 70 % of its points
    hook, tail     a tick of 6 % where the first stroke lands or the last lifts
    wobble[:AMP]   a slow wave across the sign, AMP of its height (default 0.03)
    jitter:SD,STEP points every STEP, each moved at random by SD
    overtrace      a part of one stroke, 30 to 70 % of it, gone over again as a
                   stroke of its own, 2 % of the height aside (a child mending a line)
    rotate:DEG     the sign turned DEG degrees, either way at random
    stretch:F      the sign F times as wide (or as tall, at random)
    screen:LO,HI   as a touch screen gives it: the sign 110 to 190 design units
                   tall, a pixel 0.6 to 1.3 units, points LO to HI pixels apart
                   along the stroke, on whole pixels
Other signs are written as they are. The draws are seeded: the same file every run."""
import json
import lzma
import math
import os
import random
import sys

import inkprep as ip


def dense(p, step):
    out = [p[0]]
    for a, b in zip(p, p[1:]):
        n = max(1, int(math.dist(a, b) / step))
        out += [(a[0] + (b[0] - a[0]) * k / n, a[1] + (b[1] - a[1]) * k / n) for k in range(1, n + 1)]
    return out


def perturb(mode, S, rng):
    xs = [x for s in S for x, _ in s]
    ys = [y for s in S for _, y in s]
    H = max(max(ys) - min(ys), max(xs) - min(xs), 1)
    name, _, arg = mode.partition(":")
    if name == "break":
        k = max(range(len(S)), key=lambda i: len(S[i]))
        s = S[k]
        if len(s) > 8:
            m = rng.randrange(len(s) // 4, 3 * len(s) // 4)
            S[k:k + 1] = [s[:m], s[m + 1:]]
    elif name == "retrace":
        k = rng.randrange(len(S))
        s = S[k]
        if len(s) > 3:
            m = int(len(s) * rng.uniform(0.3, 0.7))
            S[k] = s + s[-2:-m - 1:-1]
    elif name in ("hook", "tail"):
        a = S[0][0] if name == "hook" else S[-1][-1]
        ang = rng.uniform(0, 2 * math.pi)
        tick = (a[0] + 0.06 * H * math.cos(ang), a[1] + 0.06 * H * math.sin(ang))
        if name == "hook":
            S[0] = [tick] + S[0]
        else:
            S[-1] = S[-1] + [tick]
    elif name == "wobble":
        amp = float(arg) if arg else 0.03
        ph, f = rng.uniform(0, 2 * math.pi), rng.uniform(2, 4)
        S = [[(x + amp * H * math.sin(f * 2 * math.pi * (y - min(ys)) / H + ph),
               y + amp * H * math.cos(f * 2 * math.pi * (x - min(xs)) / H + ph)) for x, y in dense(s, 0.01 * H)]
             for s in S]
    elif name == "jitter":
        sd, step = (float(v) for v in arg.split(","))
        S = [[(x + rng.gauss(0, sd * H), y + rng.gauss(0, sd * H)) for x, y in dense(s, step * H)] for s in S]
    elif name == "overtrace":
        k = rng.randrange(len(S))
        s = S[k]
        if len(s) > 3:
            n = max(2, int(len(s) * rng.uniform(0.3, 0.7)))
            i = rng.randrange(0, len(s) - n + 1)
            ang = rng.uniform(0, 2 * math.pi)
            dx, dy = 0.02 * H * math.cos(ang), 0.02 * H * math.sin(ang)
            part = [(x + dx, y + dy) for x, y in s[i:i + n]]
            S = S + [part if rng.random() < 0.5 else part[::-1]]
    elif name == "rotate":
        a = math.radians(float(arg)) * rng.choice((-1, 1))
        cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
        c, n = math.cos(a), math.sin(a)
        S = [[(cx + (x - cx) * c - (y - cy) * n, cy + (x - cx) * n + (y - cy) * c) for x, y in s] for s in S]
    elif name == "stretch":
        f = float(arg)
        fx, fy = (f, 1.0) if rng.random() < 0.5 else (1.0, f)
        S = [[(x * fx, y * fy) for x, y in s] for s in S]
    elif name == "screen":
        lo, hi = (float(v) for v in arg.split(",")) if arg else (1.5, 8.0)
        k, px, apart = rng.uniform(110, 190) / H, rng.uniform(0.6, 1.3), rng.uniform(lo, hi)
        out = []
        for st in S:
            d = dense([(x * k, y * k) for x, y in st], 0.25)
            o, run, last = [], 0.0, None
            for i, p in enumerate(d):
                if i:
                    run += math.dist(p, d[i - 1])
                if i == 0 or run >= apart * px or i == len(d) - 1:
                    q = (round(p[0] / px) * px, round(p[1] / px) * px)
                    run = 0.0
                    if q != last:
                        o.append(q)
                        last = q
            out.append(o)
        S = out
    else:
        raise SystemExit("unknown mode " + mode)
    return S


def main():
    if len(sys.argv) not in (3, 4):
        raise SystemExit(__doc__)
    mode, out = sys.argv[1], sys.argv[2]
    src = sys.argv[3] if len(sys.argv) == 4 else os.path.join(ip.DATA_DIR, "train.jsonl.xz")
    rng = random.Random(7)
    opener = lzma.open if src.endswith(".xz") else open
    with opener(src, "rt") as f, open(out, "w") as g:
        for line in f:
            j = json.loads(line)
            if j["label"] not in "0123456789":
                g.write(line)
                continue
            S = [[(s[i], s[i + 1]) for i in range(0, len(s) - 1, 2)] for s in j["strokes"]]
            j["strokes"] = [[round(v, 2) for p in s for v in p] for s in perturb(mode, S, rng)]
            g.write(json.dumps(j) + "\n")


if __name__ == "__main__":
    main()
