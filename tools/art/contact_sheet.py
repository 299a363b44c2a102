#!/usr/bin/python3
"""Renders every picture of assets/images into one labelled PNG sheet.

    /usr/bin/python3 tools/art/contact_sheet.py [-o /tmp/sheet.png] [--render PROG] [names...]

Pictures are rasterised by the game's own SVG decoder through the
contact-sheet tool (build/tools/contact-sheet --render), or by
the program given with --render (called as `PROG out_dir file.svg...`, writing
out_dir/<name>.png). Without either it falls back to ImageMagick `convert`,
whose SVG renderer differs (gradients, even-odd holes, rotations): use that
only for a rough look. Cells sit on a grey-blue ground so that white
silhouettes (the tinted pictures) show; each is labelled with its name and
size. Needs ImageMagick (`montage`).
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
IMAGES = os.path.join(ROOT, "assets", "images")


def svg_size(path):
    with open(path) as f:
        head = f.read(400)
    w = re.search(r'width="([0-9.]+)"', head)
    h = re.search(r'height="([0-9.]+)"', head)
    return (w.group(1) if w else "?"), (h.group(1) if h else "?")


def is_silhouette(path):
    with open(path) as f:
        colours = set(c.upper() for c in re.findall(r'(?:fill|stroke|stop-color)="(#[0-9A-Fa-f]{6})"', f.read()))
    return colours == {"#FFFFFF"}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("-o", "--out", default="/tmp/inksums-sheet.png")
    ap.add_argument("--render", help="program rendering SVGs: PROG out_dir file.svg...")
    ap.add_argument("--cell", type=int, default=170, help="cell size in pixels")
    ap.add_argument("--columns", type=int, default=12)
    ap.add_argument("--tint", action="store_true",
                    help="show white silhouettes (the pictures the screens tint) in the button colour")
    ap.add_argument("names", nargs="*", help="only these pictures (default: all)")
    args = ap.parse_args()

    names = args.names or sorted(f[:-4] for f in os.listdir(IMAGES) if f.endswith(".svg"))
    svgs = [os.path.join(IMAGES, n + ".svg") for n in names]
    tmp = tempfile.mkdtemp(prefix="inksums-sheet-")
    render = [args.render] if args.render else None
    if not render:
        tool = os.path.join(ROOT, "build", "tools", "contact-sheet")
        if os.path.exists(tool) and subprocess.run([tool, "--render", tmp, svgs[0]],
                                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0:
            render = [tool, "--render"]
        else:
            print("warning: the game's decoder is not available; ImageMagick renders differently", file=sys.stderr)
    if render:
        subprocess.run(render + [tmp] + svgs, check=True, stdout=subprocess.DEVNULL)
    else:
        for n, s in zip(names, svgs):
            subprocess.run(["convert", "-background", "none", s, os.path.join(tmp, n + ".png")], check=True)

    cells = []
    for n, s in zip(names, svgs):
        png = os.path.join(tmp, n + ".png")
        if not os.path.exists(png):
            print("not rendered:", n, file=sys.stderr)
            continue
        w, h = svg_size(s)
        cell = os.path.join(tmp, "cell_" + n + ".png")
        c = args.cell
        tint = ["-fill", "#07689F", "-colorize", "100"] if args.tint and is_silhouette(s) else []
        subprocess.run(["convert", "-size", "%dx%d" % (c, c), "xc:#9AA5B1", "(", png] + tint + ["-resize",
                        "%dx%d>" % (c - 8, c - 8), ")", "-gravity", "center", "-composite", cell], check=True)
        cells += ["-label", "%s\n%sx%s" % (n, w, h), cell]
    subprocess.run(["montage"] + cells + ["-tile", "%dx" % args.columns, "-geometry", "+4+4",
                                          "-pointsize", "11", "-background", "#F4F1E8", args.out], check=True)
    print(args.out)


if __name__ == "__main__":
    main()
