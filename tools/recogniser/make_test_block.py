#!/usr/bin/python3
"""Writes a small untrained block with every layer kind, and what train.py's
integer arithmetic gives for the golden file's signs, for
tests/recogniser/RecogniserGoldenTest.cpp:

    /usr/bin/python3 tools/recogniser/make_test_block.py

Its convolutions without pooling run on sides of 28, 14 and 7 (a part-filled
last tile) with 30 channels (a part-filled last weight block) and odd inputs."""
import json
import os
import sys

import numpy as np
import torch

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import inkprep as ip  # noqa: E402
import layout  # noqa: E402
import train  # noqa: E402

ARCH = "c30,p8,c11,p12,c12,p16,d16"
DATA = os.path.join(train.REPO, "tests", "data", "recogniser")


def main():
    with open(os.path.join(DATA, "golden.json")) as f:
        signs = json.load(f)["signs"]
    imgs = np.stack([ip.rasterise([np.asarray(s, np.float64).reshape(-1, 2) for s in sign["strokes"]]) for sign in signs])
    torch.manual_seed(5)
    model = train.Net(ARCH)
    # Batch statistics of these signs, so each layer's outputs differ from
    # sign to sign; logits far apart, so the probabilities tell.
    with torch.no_grad():
        for bn in model.bns:
            bn.momentum = None
            bn.weight.uniform_(0.5, 1.5)
        model.train()
        model(torch.from_numpy(imgs))
        model.eval()
        model.fc2.weight.mul_(8.0)
    qlayers = train.quantise(train.folded_layers(model))
    raw = train.block_bytes(qlayers, layout.MIN_CONFIDENCE)
    qnet = train.QuantNet(train.read_block(raw))
    probs = qnet.probs(imgs)
    with open(os.path.join(DATA, "layer-kinds.block"), "wb") as f:
        f.write(raw)
    with open(os.path.join(DATA, "layer-kinds.json"), "w") as f:
        json.dump({"arch": ARCH, "probs": [[round(float(v), 5) for v in p] for p in probs]}, f, separators=(",", ":"))
        f.write("\n")
    print(f"{len(raw)} bytes; largest probability per sign " + " ".join(f"{p.max():.2f}" for p in probs))


if __name__ == "__main__":
    main()
