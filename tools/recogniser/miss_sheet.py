#!/usr/bin/python3
"""Draws the digits a block reads wrong into one PNG, to look at them.

    build/test/tools/inksums-recognise --writers W --model BLOCK --predictions P DATA
    /usr/bin/python3 tools/recogniser/miss_sheet.py --writers W --predictions P --out misses.png [DATA]

Each cell shows the sign as written (strokes in turn black, red, blue, green, a
ring where each begins), "label>read" and the writer. --unreadable adds the
digits read as "?". Needs python3-pil.
"""
import argparse
import json
import lzma
import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import inkprep as ip  # noqa: E402

COLOURS = [(0, 0, 0), (200, 0, 0), (0, 0, 200), (0, 140, 0)]


def misses(rows, preds, unreadable):
    if len(rows) != len(preds):
        sys.exit(f"{len(preds)} predictions for {len(rows)} signs: not the same writers or data")
    out = []
    for r, p in zip(rows, preds):
        if r["writer"] != p["writer"]:
            sys.exit(f"predictions out of step with the data at writer {r['writer']}")
        if r["label"].isdigit() and p["predicted"] != r["label"] and (p["predicted"].isdigit() or unreadable):
            out.append((r, p["predicted"]))
    return out


def sheet(items, cell=120, columns=12):
    rows = max(1, (len(items) + columns - 1) // columns)
    img = Image.new("RGB", (columns * cell, rows * cell), "white")
    d = ImageDraw.Draw(img)
    for i, (r, read) in enumerate(items):
        x0, y0 = (i % columns) * cell, (i // columns) * cell
        sy = (r.get("ppi") or 1) / (r.get("ppi_y") or r.get("ppi") or 1)
        xs = [v for s in r["strokes"] for v in s[0::2]]
        ys = [v * sy for s in r["strokes"] for v in s[1::2]]
        scale = (cell - 30) / max(max(xs) - min(xs), max(ys) - min(ys), 1)
        for k, s in enumerate(r["strokes"]):
            pts = [(x0 + 10 + (s[j] - min(xs)) * scale, y0 + 22 + (s[j + 1] * sy - min(ys)) * scale)
                   for j in range(0, len(s) - 1, 2)]
            colour = COLOURS[k % len(COLOURS)]
            if len(pts) > 1:
                d.line(pts, fill=colour, width=2)
            d.ellipse([pts[0][0] - 3, pts[0][1] - 3, pts[0][0] + 3, pts[0][1] + 3], outline=colour)
        d.text((x0 + 2, y0 + 2), f"{r['label']}>{read} {r['writer'][-12:]}", fill=(0, 0, 0))
        d.rectangle([x0, y0, x0 + cell - 1, y0 + cell - 1], outline=(200, 200, 200))
    return img


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("data", nargs="?", default=os.path.join(ip.DATA_DIR, "train.jsonl.xz"))
    ap.add_argument("--writers", required=True, help="the writers list given to inksums-recognise")
    ap.add_argument("--predictions", required=True, help="inksums-recognise --predictions output")
    ap.add_argument("--out", required=True)
    ap.add_argument("--unreadable", action="store_true", help="also the digits read as ?")
    args = ap.parse_args()
    writers = set(open(args.writers).read().split())
    opener = lzma.open if args.data.endswith(".xz") else open
    with opener(args.data, "rt") as f:
        rows = [r for r in map(json.loads, f) if r["writer"] in writers]
    with open(args.predictions) as f:
        preds = [json.loads(line) for line in f]
    items = misses(rows, preds, args.unreadable)
    sheet(items).save(args.out)
    print(f"{len(items)} signs drawn to {args.out}")


if __name__ == "__main__":
    main()
