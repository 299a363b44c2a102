"""Layout pass over one sign area list, the same rules as src/recogniser/SignLayout.cpp:
merge detached parts, decide minus / comma / digit from the areas' sizes and
positions relative to each other, and compose the answer array."""
import numpy as np

import inkprep as ip

UNREADABLE = 10
NOT_RECOGNISED = [10, 10, -1, -1, -1, -1, -1, -1, -1]

# geometry thresholds, relative to the reference digit height
MERGE_OVERLAP = 0.6     # share of the narrower one's width lying over the other
SMALL = 0.45            # max side of a comma or point
LOW = 0.55              # centre below this share of the digits' height
TUCKED = 0.8            # a comma under a digit reaches below this share of it
SMALL_DIGIT = 0.25      # a small sign last reads as a digit from this largest side
WHOLE_HEIGHT = 0.55     # a digit is at least this share of the tallest sign's height
FLAT = 1.8              # width / height of a minus
MINUS_HEIGHT = 0.4      # height of a minus
MINUS_WIDTH = 0.3       # width of a minus
MINUS_SHORT = 0.12      # width of a minus that is the first sign
MINUS_LOWEST = 0.8      # a minus's centre lies above this share of the digits' height
MINUS_HIGHEST = 0.3     # and, split off an area, below this share of its height
BAR_TOP = 0.15          # a bar's centre above this share of the sign below it
BAR_GAP = 0.25          # a bar may end this far short of the sign below it
LONE_FLAT = 2.5         # a lone area this flat is a minus
STACKED_OVERLAP = 0.3   # share of the narrower one's width over a part above or below
# a comma as large as a digit (at most SEPARATOR_LARGE) is one when its centre lies
# below SEPARATOR_LOW and it reads more as a separator than as any digit, or when
# it hangs below HANGING
SEPARATOR_LARGE = 1.3
SEPARATOR_LOW = 0.75
HANGING = 0.95
SPECK = 0.1             # largest side of a stray tap, left out of the number
SPECK_HIGH = 0.4        # when its centre lies above this share of the digits' height


class Box:
    def __init__(self, strokes):
        pts = np.concatenate(strokes)
        self.l, self.t = pts.min(axis=0)
        self.r, self.b = pts.max(axis=0)

    @property
    def w(self):
        return self.r - self.l

    @property
    def h(self):
        return self.b - self.t

    @property
    def cy(self):
        return (self.t + self.b) / 2


def parse(request):
    areas = []
    for a in request:
        strokes = []
        for st in a.get("strokes", []):
            v = np.asarray(st, dtype=np.float64)
            if v.size >= 2:
                strokes.append(v[: v.size // 2 * 2].reshape(-1, 2))
        if strokes:
            areas.append(strokes)
    return areas


SPLIT_NO_SIGN, SURE_WHOLE = 0.7, 0.9
LEANING_TALL, LEANING_OVERLAP = 0.8, 0.15


def parts_are_signs(whole, parts, probs):
    """An area split apart is read as those signs: no part of a digit's height
    is taken for no sign at all (the parts of a letter), and a whole read
    surely as one digit is read so by one of them (two signs squeezed into one
    box often read as one of them; a sure reading as another digit is one
    sign in parts, a 4 of two strokes)."""
    tallest = max(Box(p).h for p in parts)
    whole_digit = digit_code(whole, 2.0, 0.0)
    among = False
    for part, p in zip(parts, probs):
        if Box(part).h < WHOLE_HEIGHT * tallest:
            continue  # a minus or comma: told by its shape
        if p[ip.CLS_REJECT] >= SPLIT_NO_SIGN:
            return False
        among = among or digit_code(p, 2.0, 0.0) == whole_digit
    return not (whole[ip.CLS_REJECT] < 0.5 and digit_share(whole) >= SURE_WHOLE) or among


def least_digit_share(parts, probs):
    """How surely the least sure part reads as a digit (0 when one reads as no
    sign); 1 when one is lower than a digit (a comma or minus, which no cut
    into digits would keep)."""
    tallest = max(Box(p).h for p in parts)
    least = 1.0
    for part, p in zip(parts, probs):
        if Box(part).h < WHOLE_HEIGHT * tallest:
            return 1.0
        if p[ip.CLS_REJECT] >= 0.5:
            return 0.0
        least = min(least, digit_share(p))
    return least


def split_apart(area):
    """Signs written close together reach the recogniser as one area: strokes
    falling into groups side by side (horizontal extents apart, or tall ones
    barely overlapping) come back as
    one area each, left to right, where each group is a whole digit, a minus
    or a comma; any other group (the bar of a 5 ending past its body) stays
    with its nearer neighbour. An area of one sign comes back as it came."""
    boxes = [Box([st]) for st in area]
    order = sorted(range(len(area)), key=lambda i: boxes[i].l)
    groups, reach = [], -np.inf
    # two tall strokes whose extents overlap a little are signs leaning on each other
    whole_h = Box(area).h
    tall, slack = LEANING_TALL * whole_h, LEANING_OVERLAP * whole_h
    g_top, g_bottom = np.inf, -np.inf
    for i in order:
        leaning = boxes[i].h >= tall and g_bottom - g_top >= tall and boxes[i].l > reach - slack
        if not groups or boxes[i].l > reach or leaning:
            groups.append([])
            g_top, g_bottom = np.inf, -np.inf
        groups[-1].append(i)
        reach = max(reach, boxes[i].r)
        g_top, g_bottom = min(g_top, boxes[i].t), max(g_bottom, boxes[i].b)

    def box_of(g):
        return Box([area[i] for i in g])

    while len(groups) > 1:
        whole_box = Box(area)
        tallest = max(box_of(g).h for g in groups)
        span = max(whole_box.h, 1.0)
        part = None
        for k, g in enumerate(groups):
            b = box_of(g)
            whole = b.h >= WHOLE_HEIGHT * tallest
            # a minus comes first, at mid height (a bar high up or after a body is a 5's)
            minus = (k == 0 and b.w >= FLAT * max(b.h, 1.0) and b.h < MINUS_HEIGHT * tallest
                     and b.cy > whole_box.t + MINUS_HIGHEST * span)
            comma = max(b.w, b.h) < SMALL * tallest and b.cy > whole_box.t + LOW * span
            if not (whole or minus or comma):
                part = k
                break
        if part is None:
            break
        gap_left = box_of(groups[part]).l - box_of(groups[part - 1]).r if part > 0 else np.inf
        gap_right = box_of(groups[part + 1]).l - box_of(groups[part]).r if part + 1 < len(groups) else np.inf
        into = part - 1 if gap_left <= gap_right else part + 1
        groups[into] = groups[into] + groups[part]
        del groups[part]
    if len(groups) < 2:
        return [area]
    return [[area[i] for i in sorted(g)] for g in groups]


SURE_CUT = 0.8         # both halves read at least this surely as digits
SURE_CUT_ONE = 0.6     # a part read above all as a 1 (a lead-in makes it partly a 7 or a 2)
NO_SIGN_UNCUT = 0.95   # a whole this surely no sign is cut only into surer parts
SURE_CUT_NO_SIGN = 0.9  # each part of a whole read this surely as no sign
EDGE_SLACK = 0.05      # the narrower sign's middle may lie this far (area heights) within the other's edge
NARROW, NARROW_SLACK = 0.25, 0.15  # further for a sign as narrow as a 1: the next one leaning over it
CUT_STROKES = 4        # strokes of a sign at most, in a cut
CUT_SIGNS = 24         # signs of a cut at most (no answer has more)
LEANING_SIGNS = 3      # signs of a cut of a whole read as no sign that may lean within each other
CUT_MORE_SIGNS = 0.12  # a cut into more signs is taken when its least share is within this of the surest


def side_by_side(bl, br, tallest, narrow_leans):
    """Two parts of an area may be signs side by side: each a whole digit's
    height, at most about half of the narrower one lying over the other (a 1
    leaning on its neighbour may lie a little more; with narrow_leans, a sign as
    narrow as a 1 more still)."""
    narrow, wide = (bl, br) if bl.w <= br.w else (br, bl)
    middle = (narrow.l + narrow.r) / 2
    # both whole signs: the halves of a 0 written apart are not a 1 and a 0
    leaning = (narrow_leans and narrow.w <= NARROW * tallest and bl.h >= LEANING_TALL * tallest
               and br.h >= LEANING_TALL * tallest)
    slack = (NARROW_SLACK if leaning else EDGE_SLACK) * tallest
    return (bl.h >= WHOLE_HEIGHT * tallest and br.h >= WHOLE_HEIGHT * tallest
            and not (wide.l + slack < middle < wide.r - slack))


def cut_apart(area, whole, sure_at, classify, twice=None, lean_anyway=False):
    """The area cut into signs side by side (strokes in order of their centres,
    at most CUT_STROKES to a sign), each read surely as a digit and the least
    sure more surely than `whole`: (signs, probs) of the surest cut (or of the
    most signs within CUT_MORE_SIGNS of it), or None. With `twice` (the digit
    the whole reads as) a cut no surer is taken when two of its signs, wider
    than a 1, read as that digit: two signs squeezed into one area read as one
    of them as surely as apart. With `lean_anyway` a narrow sign may lie within
    its neighbour as in a whole read as a digit."""
    n = len(area)
    if n < 2:
        return None
    boxes = [Box([st]) for st in area]
    order = sorted(range(n), key=lambda i: boxes[i].l + boxes[i].r)
    tallest = Box(area).h
    # a whole surely no sign is not cut at a narrow stroke well within the next (an R's stem)
    narrow_leans = lean_anyway or sure_at < SURE_CUT_NO_SIGN
    runs = {}

    def run(i, j):
        if (i, j) not in runs:
            strokes = [area[k] for k in sorted(order[i:j])]
            box, p, sure = Box(strokes), None, False
            if box.h >= WHOLE_HEIGHT * tallest:
                p = classify([strokes])[0]
                at = SURE_CUT_ONE if sure_at == SURE_CUT and int(np.argmax(p)) == 1 else sure_at
                sure = digit_share(p) >= at and p[ip.CLS_REJECT] < 0.5
            runs[(i, j)] = (strokes, box, p, sure)
        return runs[(i, j)]

    # best[(j, i, c)]: the surest least share of the cuts of order[:j] into c
    # signs ending in the sign order[i:j]
    best, frm = {}, {}
    for j in range(1, n + 1):
        for i in range(max(0, j - CUT_STROKES), j):
            if i == 0 and j == n:
                continue
            strokes, box, p, sure = run(i, j)
            if not sure:
                continue
            share = digit_share(p)
            if i == 0:
                best[(j, 0, 1)] = share
                continue
            for k in range(max(0, i - CUT_STROKES), i):
                if not side_by_side(runs[(k, i)][1], box, tallest, narrow_leans):
                    continue
                for c in range(1, min(i, CUT_SIGNS - 1) + 1):
                    if (i, k, c) not in best:
                        continue
                    v = min(best[(i, k, c)], share)
                    if v > best.get((j, i, c + 1), -1):
                        best[(j, i, c + 1)], frm[(j, i, c + 1)] = v, k
    # the surest cut, or one of more signs nearly as sure (a 1 beside a 0
    # read surely as a 0 is no surer a reading than the two apart)
    top = max([-1.0] + [v for (j, i, c), v in best.items() if j == n])
    if top < 0 or top <= whole and twice is None:
        return None
    floor = whole if top > whole else -1.0
    last = count = 0
    for c in range(n, 1, -1):
        for i in range(1, n):
            v = best.get((n, i, c), -1)
            if v > floor and v >= top - CUT_MORE_SIGNS and (last == 0 or v > best[(n, last, c)]):
                last, count = i, c
        if last:
            break
    signs, probs = [], []
    j, i, c = n, last, count
    while True:
        signs.insert(0, runs[(i, j)][0])
        probs.insert(0, runs[(i, j)][2])
        if i == 0:
            break
        j, i, c = i, frm[(j, i, c)], c - 1
    if top <= whole and sum(1 for st, p in zip(signs, probs)
                            if digit_code(p, 2.0, 0.0) == twice and Box(st).w > NARROW * tallest) < 2:
        return None
    return signs, probs


def cut_whole(area, whole, classify):
    """An area of a digit's height, read as `whole`, cut into the signs side by
    side it holds (cut_apart, else one_before), or None when it is one sign."""
    no_sign = whole[ip.CLS_REJECT]
    sure_at = SURE_CUT_NO_SIGN if no_sign >= NO_SIGN_UNCUT else SURE_CUT
    sure_whole = no_sign < 0.5
    cut = cut_apart(area, digit_share(whole) if sure_whole else 0.0, sure_at, classify,
                    digit_code(whole, 2.0, 0.0) if sure_whole else None)
    if cut is None and sure_at == SURE_CUT_NO_SIGN and len(area) >= LEANING_SIGNS:
        # three digits or more squeezed together read as a letter; a
        # letter's stem cut off leaves two signs at most (an R)
        cut = cut_apart(area, 0.0, sure_at, classify, None, True)
        if cut and len(cut[0]) < LEANING_SIGNS:
            cut = None
    if cut is None and sure_whole:
        cut = one_before(area, whole, classify)
    return cut


def one_before(area, whole, classify):
    """A narrow 1 first that the next sign leans back over: the whole reads as
    that sign alone (a 0), the rest reads so surely and the 1 as a 1."""
    tallest = Box(area).h
    first = min(range(len(area)), key=lambda k: Box([area[k]]).l + Box([area[k]]).r)
    b = Box([area[first]])
    if b.w > NARROW * tallest or b.h < LEANING_TALL * tallest:
        return None
    rest = [st for k, st in enumerate(area) if k != first]
    p1, pr = classify([[area[first]], rest])
    d = digit_code(whole, 2.0, 0.0)
    if not (digit_code(p1, 2.0, 0.0) == 1 and digit_share(p1) >= SURE_CUT and p1[ip.CLS_REJECT] < 0.5):
        return None
    if not (digit_code(pr, 2.0, 0.0) == d and digit_share(pr) >= SURE_CUT and pr[ip.CLS_REJECT] < 0.5):
        return None
    if Box(rest).h < LEANING_TALL * tallest or not side_by_side(b, Box(rest), tallest, True):
        return None
    return [[area[first]], rest], [p1, pr]


def merge_parts(areas):
    """A detached bar or tail lying over a neighbour joins that neighbour; of
    two candidate neighbours the one it overlaps more wins."""
    while len(areas) > 1:
        boxes = [Box(a) for a in areas]
        best = None
        for i in range(len(areas)):
            for j in (i - 1, i + 1):
                if j < 0 or j >= len(areas):
                    continue
                p, q = boxes[i], boxes[j]
                # not larger: the two loops of an 8 written apart are alike
                smaller = max(p.w, p.h) <= max(q.w, q.h)
                # a 5's bar may be wider than its body is tall, but is thin beside it
                if not smaller and not p.h < MINUS_HEIGHT * q.h:
                    continue
                overlap = min(p.r, q.r) - max(p.l, q.l)
                # a comma tucked under the digit before it reaches the digit's foot
                comma_like = (max(p.w, p.h) < SMALL * q.h and p.cy > q.t + LOW * q.h
                              and p.b > q.t + TUCKED * q.h)
                # two tall ones, the right reaching back over the left a little,
                # lean on each other (a narrow 1 beside a 0)
                h = max(p.h, q.h)
                lo, hi = (p, q) if p.l <= q.l else (q, p)
                leaning = (p.h >= LEANING_TALL * h and q.h >= LEANING_TALL * h and hi.r > lo.r
                           and lo.r - hi.l <= LEANING_OVERLAP * h)
                over = (smaller and overlap >= MERGE_OVERLAP * min(p.w, q.w) and overlap >= 0 and not comma_like
                        and not leaning)
                top_bar = (p.w >= FLAT * max(p.h, 1.0) and p.cy < q.t + BAR_TOP * q.h
                           and overlap >= -BAR_GAP * q.h)
                # one above the other: no two signs of a number lie so (a slanted 8's loops)
                stacked = (smaller and (p.b <= q.t or p.t >= q.b) and overlap > 0
                           and overlap >= STACKED_OVERLAP * min(p.w, q.w) and not comma_like)
                if (over or top_bar or stacked) and (best is None or overlap > best[0]):
                    best = (overlap, i, j)
        if best is None:
            break
        lo, hi = min(best[1], best[2]), max(best[1], best[2])
        areas = areas[:lo] + [areas[lo] + areas[hi]] + areas[lo + 1:hi] + areas[hi + 1:]
    return areas


def roles(boxes, probs):
    """Per area: ('digit', code) / ('minus',) / ('comma',) / ('speck',)."""
    n = len(boxes)
    if n == 1:
        b = boxes[0]
        if b.w >= LONE_FLAT * max(b.h, 1.0):
            return [("minus",)]
        return [("digit", digit_code(probs[0], REJECT_LONE))]
    hmax = max(b.h for b in boxes)
    big = [b for b in boxes if b.h >= WHOLE_HEIGHT * hmax]
    H = float(np.median([b.h for b in big]))
    top = float(np.median([b.t for b in big]))
    bottom = float(np.median([b.b for b in big]))
    span = max(bottom - top, 1.0)
    out = []
    for i, (b, p) in enumerate(zip(boxes, probs)):
        small = max(b.w, b.h) < SMALL * H
        low = b.cy > top + LOW * span
        # before the first digit a short dash is a minus too (no comma comes first)
        minus = (b.w >= FLAT * max(b.h, 1.0) and b.h < MINUS_HEIGHT * H
                 and b.w >= (MINUS_SHORT if i == 0 else MINUS_WIDTH) * H and b.cy < top + MINUS_LOWEST * span)
        # a stray tap high up is no sign at all (a point lies low)
        speck = max(b.w, b.h) < SPECK * H and b.cy < top + SPECK_HIGH * span
        if speck:
            out.append(("speck",))
        elif minus:
            out.append(("minus",))
        elif (small and low) or (0 < i < n - 1 and large_separator(b, p, H, top, span)):
            out.append(("comma",))
        else:
            out.append(("digit", digit_code(p, REJECT_AMONG)))
    # no comma comes before the digits: a small first sign is a small digit
    for i in range(n):
        if out[i][0] == "digit":
            break
        if out[i][0] == "comma":
            out[i] = ("digit", digit_code(probs[i], REJECT_AMONG))
    # nor after them: a small last sign that reads as a digit is one (a point, as of a question mark, does not)
    for i in reversed(range(n)):
        if out[i][0] == "digit":
            break
        b, p = boxes[i], probs[i]
        if out[i][0] != "comma" or max(b.w, b.h) < SMALL_DIGIT * H:
            continue
        code = digit_code(p, REJECT_AMONG)
        if code != UNREADABLE and separator_over_digit(p) < 0:
            out[i] = ("digit", code)
    return out


def large_separator(b, p, H, top, span):
    if max(b.w, b.h) >= SEPARATOR_LARGE * H:
        return False
    if b.cy > top + HANGING * span:
        return True
    if b.cy <= top + SEPARATOR_LOW * span:
        return False
    return separator_over_digit(p) > 0


def separator_over_digit(p):
    """How much more the comma and point outputs together hold than the best digit."""
    return p[ip.CLS_COMMA] + p[ip.CLS_POINT] - max(p[:10])


# The best digit's share of the ten digit outputs below which a digit is
# unsure (stored in the block).
MIN_CONFIDENCE = 0.35
MAX_AREAS = 24


# "Not a sign" wins at this probability for a lone sign, and at this one among others.
REJECT_LONE = 0.75
REJECT_AMONG = 0.995


def digit_code(p, reject=1.0, min_confidence=None):
    if len(p) > ip.CLS_REJECT and p[ip.CLS_REJECT] >= reject:
        return UNREADABLE
    d = p[:10]
    s = float(d.sum())
    k = int(np.argmax(d))
    if s <= 0 or d[k] / s < (MIN_CONFIDENCE if min_confidence is None else min_confidence):
        return UNREADABLE
    return k


def compose(role_list):
    out = [-1] * 9
    minus, comma, digits = False, -1, []
    for r in role_list:
        if r[0] == "minus":
            if minus or digits or comma >= 0:
                return list(NOT_RECOGNISED)
            minus = True
        elif r[0] == "comma":
            if comma >= 0:
                return list(NOT_RECOGNISED)
            comma = len(digits)
        elif r[0] == "digit":
            digits.append(r[1])
    if not digits or len(digits) > 6 or comma == len(digits):
        return list(NOT_RECOGNISED)
    out[0] = UNREADABLE if UNREADABLE in digits else 0
    for i, d in enumerate(digits):
        out[1 + i] = d
    out[7] = 1 if minus else 0
    out[8] = comma
    return out


UPPER_PART_HEIGHT = 0.75   # a part of the sign right of it is at most this tall
UPPER_PART_RISE = 0.25     # and ends at least this far above its bottom
UPPER_PART_GAP = 0.25      # at most this far left of it
SURE_MERGE = 0.8           # the two read together as a digit at least this surely


def upper_left_part(p, q):
    """p could be the detached left part of the taller sign q (the two strokes of a 4)."""
    return (p.h < UPPER_PART_HEIGHT * q.h and p.b < q.b - UPPER_PART_RISE * q.h
            and p.t > q.t - UPPER_PART_RISE * q.h and q.l - p.r <= UPPER_PART_GAP * q.h
            and not p.w >= FLAT * max(p.h, 1.0))


BAR_AFTER = 0.35  # a 5's bar written apart right of its body: its centre within the body's upper share


def bar_after(q, bar):
    """The flat, thin bar may be the top bar of the sign q before it, written
    apart to its right (no minus comes after a sign)."""
    return (bar.w >= FLAT * max(bar.h, 1.0) and bar.h < MINUS_HEIGHT * q.h
            and bar.l > (q.l + q.r) / 2 and bar.l - q.r <= BAR_GAP * q.h
            and q.t <= bar.cy < q.t + BAR_AFTER * q.h)


BROKEN_GAP = 0.3    # a broken stroke's gap, in the two halves' height
BROKEN_COS = 0.8    # least cosine between the two ends' directions and the gap
BROKEN_TALL = 0.85  # either half at most this share of the two's height


def continues_stroke(a, b):
    """A stroke of b begins close to where one of a ends and runs on in its
    direction, and together they are taller than either: one stroke broken in two."""
    pa, pb = Box(a), Box(b)
    h = max(pa.b, pb.b) - min(pa.t, pb.t)
    if not h > 0 or max(pa.h, pb.h) > BROKEN_TALL * h:
        return False

    def towards_end(st, back, reach):
        # from the point `reach` along the stroke, or its other end when shorter but not a dot
        pts = st[::-1] if back else st
        d, v = 0.0, None
        for q in pts[1:]:
            v = pts[0] - q
            d = float(np.hypot(*v))
            if d >= reach:
                break
        if not d >= reach / 4:
            return None
        return v / d

    reach = 0.1 * h
    # a sign hanging below the other's foot, set down beside it, is a comma
    hangs_beside = pb.cy > pa.b
    for st in a:
        e = towards_end(st, True, reach) if len(st) >= 2 else None
        if e is None:
            continue
        for t in b:
            d = towards_end(t, False, reach) if len(t) >= 2 else None
            if d is None:
                continue
            g = t[0] - st[-1]
            gap = float(np.hypot(*g))
            if gap > BROKEN_GAP * h or -float(e @ d) < BROKEN_COS:
                continue
            if gap <= 0.05 * h:
                return True
            if float(e @ g) / gap >= BROKEN_COS and not (hangs_beside and abs(g[0]) > abs(g[1])):
                return True
    return False


OVER_NEAR = 0.03   # a stroke gone over again lies this near another, in the area's height,
OVER_SHARE = 0.9   # with this share of its points
OVER_MOST_STROKES = 16  # no sign has more strokes


def without_gone_over(area):
    """The area without the strokes that only go over another, at least as
    long, of its strokes again (a child mending a line); the later of two goes."""
    if len(area) < 2 or len(area) > OVER_MOST_STROKES:
        return area
    h = Box(area).h
    if not h > 0:
        return area
    near = OVER_NEAR * h

    def distance(p, s):
        best = float(np.hypot(*(p - s[0])))
        for k in range(1, len(s)):
            v = s[k] - s[k - 1]
            vv = float(v @ v)
            t = min(max(float((p - s[k - 1]) @ v) / vv, 0.0), 1.0) if vv > 0 else 0.0
            best = min(best, float(np.hypot(*(p - s[k - 1] - t * v))))
        return best

    lengths = [float(np.hypot(*np.diff(s, axis=0).T).sum()) if len(s) > 1 else 0.0 for s in area]
    kept = [True] * len(area)
    for j in range(len(area) - 1, -1, -1):
        if len(area[j]) < 2:
            continue
        for i in range(len(area)):
            if i == j or not kept[i] or len(area[i]) < 2 or lengths[i] < lengths[j]:
                continue
            n, close, far = len(area[j]), 0, 0
            for p in area[j]:
                if distance(p, area[i]) <= near:
                    close += 1
                else:
                    far += 1
                if n - far < OVER_SHARE * n:
                    break
            if close >= OVER_SHARE * n:
                kept[j] = False
                break
    return [s for s, k in zip(area, kept) if k]


def digit_share(p):
    d = p[:10]
    s = float(d.sum())
    return float(d.max()) / s if s > 0 else 0.0


def recognise(request, classify):
    """classify: list of stroke lists -> (n, 13) probabilities."""
    areas = parse(request)
    if not areas or len(areas) > MAX_AREAS:
        return list(NOT_RECOGNISED)
    areas = [without_gone_over(a) for a in areas]
    # only an area of a digit's height among the others may hold several
    # signs: a comma of two strokes is no two signs
    tall_in = max(Box(a).h for a in areas)
    apart, split = [], False
    for area in areas:
        parts = split_apart(area) if Box(area).h >= WHOLE_HEIGHT * tall_in else [area]
        part_probs = list(classify(parts)) if len(parts) > 1 else []
        if part_probs and parts_are_signs(classify([area])[0], parts, part_probs):
            # groups side by side may share a sign between them: a surer cut of the
            # whole into as many signs or more wins
            least = least_digit_share(parts, part_probs)
            cut = cut_apart(area, least, SURE_CUT, classify) if least < SURE_CUT else None
            apart += cut[0] if cut and len(cut[0]) >= len(parts) else parts
            split = True
        else:
            apart.append(area)
    areas = apart
    if split:
        areas.sort(key=lambda a: Box(a).l)
    if len(areas) > MAX_AREAS:
        return list(NOT_RECOGNISED)
    areas = merge_parts(areas)
    probs = list(classify(areas))
    i = 0
    while i + 1 < len(areas):
        part = upper_left_part(Box(areas[i]), Box(areas[i + 1])) or bar_after(Box(areas[i]), Box(areas[i + 1]))
        # the two halves of a broken stroke, in writing order, read as a digit, not as no sign
        after = not part and continues_stroke(areas[i + 1], areas[i])
        if part or after or continues_stroke(areas[i], areas[i + 1]):
            merged = areas[i + 1] + areas[i] if after else areas[i] + areas[i + 1]
            pm = classify([merged])[0]
            if digit_share(pm) >= SURE_MERGE and (part or digit_code(pm, REJECT_LONE) != UNREADABLE):
                areas[i:i + 2] = [merged]
                probs[i:i + 2] = [pm]
                continue
        i += 1

    # a stroke of the next sign that touched the sign before went into its
    # area: two neighbours on the line (a comma as large as a digit hangs below
    # it) and close together, one read unsurely, cut again as one when that
    # reads surer
    for i in range(len(areas) - 1):
        a, b = Box(areas[i]), Box(areas[i + 1])
        if min(a.b, b.b) - max(a.t, b.t) < 0.5 * min(a.h, b.h) or b.l - a.r > BAR_GAP * max(a.h, b.h):
            continue
        least = least_digit_share([areas[i], areas[i + 1]], [probs[i], probs[i + 1]])
        if least >= SURE_CUT:
            continue
        cut = cut_apart(areas[i] + areas[i + 1], least, SURE_CUT, classify)
        if cut and len(cut[0]) == 2:
            areas[i:i + 2] = cut[0]
            probs[i:i + 2] = cut[1]

    tall_merged = max(Box(a).h for a in areas)
    i = 0
    while i < len(areas):
        cut = None
        if len(areas[i]) >= 2 and Box(areas[i]).h >= WHOLE_HEIGHT * tall_merged:
            cut = cut_whole(areas[i], probs[i], classify)
        if cut and len(areas) + len(cut[0]) - 1 <= MAX_AREAS:
            areas[i:i + 1] = cut[0]
            probs[i:i + 1] = cut[1]
            i += len(cut[0])
        else:
            i += 1
    return compose(roles([Box(a) for a in areas], probs))
