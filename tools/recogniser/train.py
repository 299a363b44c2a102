#!/usr/bin/python3
"""Trains the sign classifier, exports the compressed block and the golden file,
and measures it on held-out writers (isolated signs and composed answers).

    /usr/bin/python3 tools/recogniser/train.py --seed 1 --out build/recogniser-train

Reads the handwriting set from $INKSUMS_HANDWRITING_DIR (default
/work/shared/data/handwriting); never copies it into the repository."""
import argparse
import json
import lzma
import math
import multiprocessing as mp
import os
import struct
import subprocess
import sys
import time

import numpy as np
import torch
import torch.nn as nn
import torch.nn.functional as F

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import inkprep as ip  # noqa: E402
import layout  # noqa: E402

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
# Layers before the logits: "p<N>" a 3x3 convolution of N channels then 2x2
# max pooling, "c<N>" the convolution alone, "d<N>" the hidden dense layer (last).
ARCHS = {
    "default": "p24,p48,p96,d128",
    "deep": "p24,p48,c96,p96,d128",
}


def arch_layers(arch):
    """[(pooled, channels)] of the convolutions, and the hidden width."""
    tokens = ARCHS.get(arch, arch).split(",")
    try:
        convs = [("cp".index(t[0]) == 1, int(t[1:])) for t in tokens[:-1]]
        hidden = int(tokens[-1][1:]) if tokens[-1][:1] == "d" else 0
    except (ValueError, IndexError):
        convs, hidden = [], 0
    if not convs or hidden < 1 or min(w for _, w in convs) < 1 or sum(p for p, _ in convs) > 4:
        raise argparse.ArgumentTypeError(f"architecture {arch!r}: convolutions p<N> or c<N>, then d<N>")
    return convs, hidden


def checked_arch(arch):
    arch_layers(arch)
    return arch


class Net(nn.Module):
    def __init__(self, arch="default"):
        super().__init__()
        convs, hidden = arch_layers(arch)
        self.pools = [pool for pool, _ in convs]
        c = (ip.CHANNELS,) + tuple(w for _, w in convs)
        self.convs = nn.ModuleList([nn.Conv2d(c[i], c[i + 1], 3, padding=1) for i in range(len(convs))])
        self.bns = nn.ModuleList([nn.BatchNorm2d(c[i + 1]) for i in range(len(convs))])
        side = ip.GRID
        for _ in range(sum(self.pools)):
            side //= 2
        self.flat = c[-1] * side * side
        self.fc1 = nn.Linear(self.flat, hidden)
        self.fc2 = nn.Linear(hidden, ip.NUM_CLASSES)
        self.drop = nn.Dropout(0.3)

    def forward(self, x):
        for conv, bn, pool in zip(self.convs, self.bns, self.pools):
            x = F.relu(bn(conv(x)))
            if pool:
                x = F.max_pool2d(x, 2)
        x = self.drop(F.relu(self.fc1(x.flatten(1))))
        return self.fc2(x)


# ---------------------------------------------------------------------------
# Data

_SAMPLES = None
_AUG = {}


def _init_pool(samples, aug):
    global _SAMPLES, _AUG
    _SAMPLES, _AUG = samples, aug


def _make(job):
    # Indexes past the samples are scribbles, drawn from the job's own seed.
    idx, seed = job
    rng = np.random.default_rng(seed)
    if idx < len(_SAMPLES):
        strokes, label = _SAMPLES[idx]["strokes"], _SAMPLES[idx]["label"]
    else:
        strokes, label = ip.scribble(rng), ip.CLS_REJECT
    st, gain = ip.augment(strokes, rng, label=label, **_AUG)
    return ip.rasterise(st, gain)


def epoch_images(pool, n, seed, epoch):
    jobs = [(i, (seed * 1000003 + epoch) * 100003 + i) for i in range(n)]
    return np.stack(pool.map(_make, jobs, chunksize=64))


# ---------------------------------------------------------------------------
# Export: fold batch norm, quantise to int8 per output channel.

# Layer kinds of the block (src/recogniser/RecogniserModel.h).
CONV3_POOL, DENSE_RELU, DENSE, CONV3 = 1, 2, 3, 4
CONVS = (CONV3_POOL, CONV3)

def folded_layers(model):
    layers = []
    for conv, bn, pool in zip(model.convs, model.bns, model.pools):
        s = bn.weight.detach() / torch.sqrt(bn.running_var + bn.eps)
        w = conv.weight.detach() * s[:, None, None, None]
        b = (conv.bias.detach() - bn.running_mean) * s + bn.bias.detach()
        layers.append((CONV3_POOL if pool else CONV3, w.numpy().astype(np.float64), b.numpy().astype(np.float64)))
    layers.append((DENSE_RELU, model.fc1.weight.detach().numpy().astype(np.float64), model.fc1.bias.detach().numpy().astype(np.float64)))
    layers.append((DENSE, model.fc2.weight.detach().numpy().astype(np.float64), model.fc2.bias.detach().numpy().astype(np.float64)))
    return layers


def quantise(layers):
    out = []
    for kind, w, b in layers:
        flat = w.reshape(w.shape[0], -1)
        scale = np.maximum(np.abs(flat).max(axis=1), 1e-12) / 127.0
        q = np.clip(np.round(flat / scale[:, None]), -127, 127).astype(np.int8)
        out.append((kind, w.shape, scale.astype(np.float32), q, b.astype(np.float32)))
    return out


def block_bytes(qlayers, min_conf):
    body = bytearray()
    body += b"INKR" + struct.pack("<I", 1)
    body += struct.pack("<HHHH", ip.GRID, ip.CHANNELS, ip.NUM_CLASSES, len(qlayers))
    body += struct.pack("<ffff", ip.MARGIN, ip.STEP, ip.INK, min_conf)
    for kind, shape, scale, q, b in qlayers:
        k = shape[2] if kind in CONVS else 1
        body += struct.pack("<BHHH", kind, shape[1], shape[0], k)
        body += scale.tobytes() + q.tobytes() + b.tobytes()
    h = 2166136261
    for byte in body:
        h = ((h ^ byte) * 16777619) & 0xFFFFFFFF
    body += struct.pack("<I", h)
    return bytes(body)


def read_block(raw):
    """The layers of a block as block_bytes wrote them: (kind, shape, scale, q, bias)."""
    count = struct.unpack_from("<H", raw, 14)[0]
    pos, layers = 32, []
    for _ in range(count):
        kind, n_in, n_out, k = struct.unpack_from("<BHHH", raw, pos)
        pos += 7
        shape = (n_out, n_in, 3, 3) if kind in CONVS else (n_out, n_in)
        size = int(np.prod(shape))
        scale = np.frombuffer(raw, np.float32, n_out, pos)
        q = np.frombuffer(raw, np.int8, size, pos + 4 * n_out).reshape(n_out, -1)
        b = np.frombuffer(raw, np.float32, n_out, pos + 4 * n_out + size)
        pos += 8 * n_out + size
        layers.append((kind, shape, scale, q, b))
    return layers


class QuantNet:
    """The C++ side's arithmetic (src/recogniser/RecogniserModel.cpp), to the
    bit but for the softmax: each layer's input is quantised to 0..255 against
    its largest value in that sign (float32 products, rounded half up), summed
    with the int8 weights in integers (float64 holds these sums exactly), then
    scaled by the two scales and biased in float32."""

    def __init__(self, qlayers):
        self.layers = []
        for kind, shape, scale, q, b in qlayers:
            w = torch.from_numpy(q.astype(np.float64).reshape(shape))
            self.layers.append((kind, w, scale.astype(np.float32), b.astype(np.float32)))

    @torch.no_grad()
    def logits(self, x, chunk=256):
        x = np.asarray(x, dtype=np.float32)
        if len(x) > chunk:
            return torch.cat([self.logits(x[i:i + chunk]) for i in range(0, len(x), chunk)])
        for kind, w, scale, b in self.layers:
            if kind not in CONVS:
                x = x.reshape(len(x), -1)
            top = x.reshape(len(x), -1).max(axis=1)
            some = top > 0
            s = np.divide(top, np.float32(255), out=np.zeros_like(top), where=some)
            inv = np.divide(np.float32(255), top, out=np.zeros_like(top), where=some)
            at = (slice(None),) + (None,) * (x.ndim - 1)
            q = np.minimum(np.floor(x * inv[at] + np.float32(0.5)), np.float32(255))
            qt = torch.from_numpy(q.astype(np.float64))
            acc = (F.conv2d(qt, w, padding=1) if kind in CONVS else F.linear(qt, w)).numpy().astype(np.float32)
            comb = s[:, None] * scale[None, :]
            if kind in CONVS:
                v = acc * comb[:, :, None, None] + b[None, :, None, None]
                x = np.maximum(v, np.float32(0))
                if kind == CONV3_POOL:
                    x = F.max_pool2d(torch.from_numpy(x), 2).numpy()
            else:
                v = acc * comb + b[None, :]
                x = np.maximum(v, np.float32(0)) if kind == DENSE_RELU else v
        return torch.from_numpy(x)

    def probs(self, x):
        return torch.softmax(self.logits(x), dim=1).numpy()

    def classify_areas(self, areas):
        imgs = np.stack([ip.rasterise(a) for a in areas])
        return self.probs(imgs)


# ---------------------------------------------------------------------------
# Evaluation sets

def composed_set(samples, writers, seed, per_writer):
    rng = np.random.default_rng(seed)
    by_writer = {}
    for s in samples:
        if s["writer"] in writers:
            by_writer.setdefault(s["writer"], {}).setdefault(s["label"], []).append(s["strokes"])
    out = []
    for w in sorted(by_writer):
        bl = by_writer[w]
        if sum(1 for d in range(10) if bl.get(d)) < 5:
            continue
        for _ in range(per_writer):
            text, strokes = ip.compose_answer(bl, rng)
            req = ip.to_request(ip.group_areas(strokes))
            out.append({"writer": w, "text": text, "expected": ip.answer_array(text), "request": req})
    return out


def confusion_summary(conf):
    lines = []
    n = conf.shape[0]
    pairs = []
    for i in range(n):
        for j in range(n):
            if i != j and conf[i, j] > 0:
                pairs.append((conf[i, j], i, j))
    pairs.sort(reverse=True)
    for c, i, j in pairs[:12]:
        lines.append(f"  {ip.LABELS[i]} read as {ip.LABELS[j]}: {c} ({100.0 * c / conf[i].sum():.1f}%)")
    return lines


def evaluate(qnet, samples, val_writers, seed, out_dir, tag):
    val = [s for s in samples if s["writer"] in val_writers]
    imgs = np.stack([ip.rasterise(s["strokes"]) for s in val])
    labels = np.array([s["label"] for s in val])
    probs = qnet.probs(imgs)
    pred = probs.argmax(axis=1)
    conf = np.zeros((ip.NUM_CLASSES, ip.NUM_CLASSES), dtype=np.int64)
    for a, b in zip(labels, pred):
        conf[a, b] += 1
    rep = [f"[{tag}] isolated signs of {len(val_writers)} held-out writers: {len(val)} samples"]
    acc13 = (pred == labels).mean()
    dig = labels < 10
    dpred = probs[:, :10].argmax(axis=1)
    place = np.array([layout.digit_code(p, layout.REJECT_AMONG) for p in probs[dig]])
    rep.append(f"  13-class accuracy {100 * acc13:.2f}%; digits only (argmax over 0-9) {100 * (dpred[dig] == labels[dig]).mean():.2f}%; "
               f"in a digit's place {100 * (place == labels[dig]).mean():.2f}% ({100 * (place == layout.UNREADABLE).mean():.2f}% unsure)")
    rep.append("  per class: " + ", ".join(f"{ip.LABELS[k]} {100 * conf[k, k] / max(conf[k].sum(), 1):.1f}%" for k in range(ip.NUM_CLASSES)))
    rep += confusion_summary(conf)
    comp = composed_set(samples, val_writers, seed + 7, 20)
    exact = rejected = wrong = 0
    for item in comp:
        got = layout.recognise(item["request"], qnet.classify_areas)
        if got == item["expected"]:
            exact += 1
        elif got[0] == 10:
            rejected += 1
        else:
            wrong += 1
    n = len(comp)
    rep.append(f"  composed answers: {n}, exact {100 * exact / n:.2f}%, not recognised / unsure {100 * rejected / n:.2f}%, wrong number {100 * wrong / n:.2f}%")
    if out_dir:
        with open(os.path.join(out_dir, "val-writers.txt"), "w") as f:
            f.write("".join(w + "\n" for w in sorted(val_writers)))
        with open(os.path.join(out_dir, "eval-set.jsonl"), "w") as f:
            for s in val:
                f.write(json.dumps({"kind": "sign", "label": int(s["label"]), "writer": s["writer"],
                                    "strokes": [[float(v) for v in st.reshape(-1)] for st in s["strokes"]]}) + "\n")
            for item in comp:
                f.write(json.dumps({"kind": "answer", **item}) + "\n")
    return rep


def write_golden(qnet, samples, val_writers, path, seed):
    rng = np.random.default_rng(seed + 11)
    val = [s for s in samples if s["writer"] in val_writers]
    picks = []
    for k in range(ip.NUM_CLASSES):
        cand = [s for s in val if s["label"] == k]
        picks.append(cand[int(rng.integers(0, len(cand)))])
    signs = []
    for s in picks:
        img = ip.rasterise(s["strokes"])
        p = qnet.probs(img[None])[0]
        signs.append({"strokes": [[float(v) for v in st.reshape(-1)] for st in s["strokes"]],
                      "ink": round(float(img.sum()), 4),
                      "probs": [round(float(v), 5) for v in p]})
    answers = []
    for item in composed_set(samples, val_writers, seed + 13, 1)[:6]:
        answers.append({"request": item["request"], "reply": layout.recognise(item["request"], qnet.classify_areas)})
    with open(path, "w") as f:
        json.dump({"signs": signs, "answers": answers}, f, separators=(",", ":"))
        f.write("\n")


# ---------------------------------------------------------------------------

def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--epochs", type=int, default=24)
    ap.add_argument("--threads", type=int, default=6, help="torch threads")
    ap.add_argument("--workers", type=int, default=5, help="augmentation processes")
    ap.add_argument("--scribbles", type=int, default=1000, help="random scrawls taught as not a sign, per epoch")
    ap.add_argument("--max-lr", type=float, default=3e-3)
    ap.add_argument("--reverse", type=float, default=0.4, help="share of signs drawn with strokes reversed or reordered")
    ap.add_argument("--snap", type=float, default=0.0, help="share of signs with points snapped to a coarse grid")
    ap.add_argument("--cut", type=float, default=0.3, help="share of signs with one stroke's start or end cut")
    ap.add_argument("--cut-max", type=float, default=0.12, help="largest share of a stroke's points cut")
    ap.add_argument("--flag", type=float, default=0.6, help="share of 1s given a longer lead-in")
    ap.add_argument("--warp", type=float, default=0.25, help="sd (log) of the power warp of the sign's proportions")
    ap.add_argument("--slash", type=float, default=0.0, help="share of one-stroke 0s given a slash through them")
    ap.add_argument("--break", dest="brk", type=float, default=0.1, help="share of signs with one stroke broken in two")
    ap.add_argument("--retrace", type=float, default=0.05, help="share of signs with a stroke's end gone back over")
    ap.add_argument("--shake", type=float, default=0.15, help="share of signs written by a shaky hand")
    ap.add_argument("--overtrace", type=float, default=0.0, help="share of signs with a part of a stroke gone over again")
    ap.add_argument("--rotate", type=float, default=9.0, help="sd of the sign's rotation, degrees")
    ap.add_argument("--stretch", type=float, default=0.16, help="sd (log) of the sign's width scale; its height's is half")
    ap.add_argument("--spacing-max", type=float, default=14.0, help="sparsest point spacing drawn, per 100 units of sign")
    ap.add_argument("--digit-loss", type=float, default=1.0, help="weight of the loss over the ten digit outputs alone")
    ap.add_argument("--arch", default="default", type=checked_arch,
                    help="layers: " + ", ".join(f"{k} ({v})" for k, v in ARCHS.items()) + ", or such a list")
    ap.add_argument("--from", dest="from_", help="skip training: export and measure this state (model.pt)")
    ap.add_argument("--out", default=os.path.join(REPO, "build", "recogniser-train"))
    ap.add_argument("--no-export", action="store_true", help="train and measure only")
    ap.add_argument("--all-writers", action="store_true", help="train on every writer (no held-out figures)")
    ap.add_argument("--grid", type=int, default=ip.GRID, help="input image side in pixels")
    ap.add_argument("--margin", type=float, default=ip.MARGIN, help="empty border of the input image in pixels")
    args = ap.parse_args()
    ip.GRID, ip.MARGIN = args.grid, args.margin
    os.makedirs(args.out, exist_ok=True)
    torch.set_num_threads(args.threads)
    torch.manual_seed(args.seed)
    torch.use_deterministic_algorithms(True)
    samples = ip.load_samples()
    others = ip.load_samples(os.path.join(ip.DATA_DIR, "nondigits-train.jsonl.xz"))
    val_writers = ip.split_writers(samples, args.seed)
    train = [s for s in samples + others if args.all_writers or s["writer"] not in val_writers]
    val = [s for s in samples if s["writer"] in val_writers]
    labels = torch.tensor([s["label"] for s in train] + [ip.CLS_REJECT] * args.scribbles)
    val_imgs = torch.from_numpy(np.stack([ip.rasterise(s["strokes"]) for s in val]))
    val_labels = torch.tensor([s["label"] for s in val])
    print(f"train {len(train)} samples, validation {len(val)} samples of {len(val_writers)} writers", flush=True)

    model = Net(args.arch)
    opt = torch.optim.AdamW(model.parameters(), lr=2e-3, weight_decay=1e-4)
    count = len(train) + args.scribbles
    steps_per_epoch = math.ceil(count / 128)
    sched = torch.optim.lr_scheduler.OneCycleLR(opt, max_lr=args.max_lr, total_steps=args.epochs * steps_per_epoch)
    gen = torch.Generator().manual_seed(args.seed)
    t0 = time.time()
    if args.from_:
        model.load_state_dict(torch.load(args.from_))
        args.epochs = 0
    aug = {"reverse": args.reverse, "snap": args.snap, "cut": args.cut, "cut_max": args.cut_max,
           "flag": args.flag, "warp": args.warp, "slash": args.slash, "spacing_max": args.spacing_max,
           "brk": args.brk, "retrace": args.retrace,
           "shake": args.shake, "rotate": args.rotate, "stretch": args.stretch,
           "overtrace": args.overtrace}
    with mp.get_context("fork").Pool(args.workers, initializer=_init_pool, initargs=(train, aug)) as pool:
        if args.epochs:
            pending = pool.map_async(_make, [(i, (args.seed * 1000003 + 0) * 100003 + i) for i in range(count)], chunksize=64)
        for epoch in range(args.epochs):
            imgs = torch.from_numpy(np.stack(pending.get()))
            if epoch + 1 < args.epochs:
                pending = pool.map_async(_make, [(i, (args.seed * 1000003 + epoch + 1) * 100003 + i) for i in range(count)], chunksize=64)
            model.train()
            perm = torch.randperm(count, generator=gen)
            total = 0.0
            for b in range(steps_per_epoch):
                idx = perm[b * 128:(b + 1) * 128]
                out, y = model(imgs[idx]), labels[idx]
                loss = F.cross_entropy(out, y, label_smoothing=0.05)
                # The layout reads a sign in a digit's place by the ten digit
                # outputs alone: teach them to be right among themselves too.
                dig = y < 10
                if args.digit_loss > 0 and bool(dig.any()):
                    loss = loss + args.digit_loss * F.cross_entropy(out[dig, :10], y[dig], label_smoothing=0.05)
                opt.zero_grad()
                loss.backward()
                opt.step()
                sched.step()
                total += float(loss) * len(idx)
            model.eval()
            with torch.no_grad():
                acc = (model(val_imgs).argmax(1) == val_labels).float().mean().item()
            print(f"epoch {epoch + 1}/{args.epochs} loss {total / count:.4f} val {100 * acc:.2f}% ({time.time() - t0:.0f}s)", flush=True)
    model.eval()
    if not args.from_:
        torch.save(model.state_dict(), os.path.join(args.out, "model.pt"))

    qlayers = quantise(folded_layers(model))
    qnet = QuantNet(qlayers)
    raw = block_bytes(qlayers, layout.MIN_CONFIDENCE)
    # A dictionary just larger than the block: unpacking then needs a few
    # hundred kilobytes, not the 64 MiB of preset 9.
    dict_size = max(1 << 16, 1 << (len(raw) - 1).bit_length())
    packed = lzma.compress(raw, format=lzma.FORMAT_XZ, check=lzma.CHECK_CRC64,
                           filters=[{"id": lzma.FILTER_LZMA2, "preset": 9 | lzma.PRESET_EXTREME, "dict_size": dict_size}])
    print(f"block {len(raw)} bytes, compressed {len(packed)} bytes")
    with open(os.path.join(args.out, "VectorCollector.xz"), "wb") as f:
        f.write(packed)
    report = evaluate(qnet, samples, val_writers, args.seed, args.out, "python")
    print("\n".join(report))
    with open(os.path.join(args.out, "report.txt"), "w") as f:
        f.write("\n".join(report) + "\n")
    if not args.no_export:
        os.makedirs(os.path.join(REPO, "assets", "recogniser"), exist_ok=True)
        with open(os.path.join(REPO, "assets", "recogniser", "VectorCollector.xz"), "wb") as f:
            f.write(packed)
        os.makedirs(os.path.join(REPO, "tests", "data", "recogniser"), exist_ok=True)
        write_golden(qnet, samples + others, val_writers, os.path.join(REPO, "tests", "data", "recogniser", "golden.json"), args.seed)
        print("exported assets/recogniser/VectorCollector.xz and tests/data/recogniser/golden.json")


if __name__ == "__main__":
    main()
