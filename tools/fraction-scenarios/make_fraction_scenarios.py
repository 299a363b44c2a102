#!/usr/bin/env python3
"""Writes tests/scenarios/fractions_reply_line<N>.play: each of the six fraction topic
lines opened from the topic list in the trainer and played to the won panel.

The game is driven live through inksums-play (one command a line on stdin, `state`
answered with one JSON line); the answer of each task is read from the state and
written back as recogniser replies, so the script records a real play of the
seeded tasks. Re-run after anything changes the draws of a level:

    tools/fraction-scenarios/make_fraction_scenarios.py build/inksums-play tests/scenarios
"""
import json
import os
import subprocess
import sys
import tempfile

LINES = {1: 160, 2: 164, 3: 187, 4: 188, 5: 138, 6: 186}
# Range and task-type buttons tapped on the level menu (None: the line offers none).
BAR = {1: (2, 3), 2: (1, 4), 3: (4, 4), 4: (2, 2), 5: (None, None), 6: (3, None)}
BOARD_BUTTON = {"numerator": "mBtnFracInputTop", "denominator": "mBtnFracInputBottom", "whole": "mBtnFracInputLeft"}


def reply(n):
    digits = [int(c) for c in str(n)][:6]
    parts = digits + [-1] * (6 - len(digits))
    return "reply 0 " + " ".join(str(p) for p in parts) + " 0 -1"


class Game:
    def __init__(self, binary, workdir):
        self.proc = subprocess.Popen([binary, "-"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     text=True, cwd=workdir, bufsize=1)
        self.script = []

    def send(self, line, record=True):
        if record:
            self.script.append(line)
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def state(self):
        self.send("state", record=False)
        line = self.proc.stdout.readline()
        if not line:
            raise RuntimeError("inksums-play stopped; the script so far:\n" + "\n".join(self.script[-12:]))
        return json.loads(line)

    def close(self):
        self.proc.stdin.close()
        return self.proc.wait()


def parts_to_write(task, line, k):
    """The parts of the answer, in a form of their own per task."""
    if line == 6:  # lowest terms: only the reduced pair
        return [("numerator", task["numerator"]), ("denominator", task["denominator"])]
    w, n, d = task.get("whole", 0), task["numerator"], task["denominator"]
    improper = w * d + n
    if improper % d == 0 and k % 2 == 0:
        return [("whole", improper // d)]  # a whole value as its whole part alone
    if w > 0 and n > 0 and k % 3 == 0:
        return [("whole", w), ("numerator", n), ("denominator", d)]
    if k % 4 == 1 and 2 * improper < 10 ** 6:
        return [("denominator", 2 * d), ("numerator", 2 * improper)]  # unreduced
    return [("numerator", improper), ("denominator", d)]


def make(binary, outdir, line):
    name = "fractions_reply_line%d" % line
    with tempfile.TemporaryDirectory() as work:
        g = Game(binary, work)
        g.script.append("# Topic line %d (mode %d) in the trainer, from the topic list to the won panel,"
                        % (line, LINES[line]))
        g.script.append("# each answer written with `reply` on the fraction boards in a form of its own: improper,")
        g.script.append("# mixed, unreduced, or the whole part alone (written by tools/fraction-scenarios).")
        for cmd in ["screen 1280 800", "lang en", "seed %d" % (100 + line), "fresh-store scenario-stores/%s" % name, "start",
                    "wait 300", "expect view 3", "tap @mBtn%d" % line, "wait 100", "tap @mBtn0Trainer", "wait 100",
                    "expect view 0"]:
            g.send(cmd)
        rng, typ = BAR[line]
        if rng:
            g.send("tap @mBtnRange%d" % rng)
            g.send("expect bar.range %d" % rng)
        if typ:
            g.send("tap @mBtnTaskType%d" % typ)
            g.send("expect bar.type %d" % typ)
        for cmd in ["tap @mBtn_1", "wait 100", "expect view 2", "expect panel none"]:
            g.send(cmd)
        k = 0
        while True:
            s = g.state()
            if s.get("panel") == "won":
                break
            if k > 40:
                raise RuntimeError("line %d: no won panel after %d tasks" % (line, k))
            for part, value in parts_to_write(s["task"], line, k):
                g.send("tap @" + BOARD_BUTTON[part])
                g.send(reply(value))
                now = g.state()
                if now.get("accepted"):
                    break
                if now.get("fractionBoard", 0) != 0:
                    g.send("tap @mBtnCloseFracBoard")  # not complete yet: close the board
            g.send("expect accepted true")
            done, total = s["progress"]
            g.send("expect progress [%d, %d]" % (done + 1, total))
            g.send("wait 2100")
            k += 1
        g.send("expect panel won")
        g.send("expect totalStars 1")
        g.send("state")
        for cmd in ["tap @mBtnBackToMenu", "expect view 0", "expect levels.0.stars 1", "expect levels.1.open true",
                    "key back", "expect view 3", "expect topics.%d.stars 1" % (line - 1)]:
            g.send(cmd)
        g.close()
    with open(os.path.join(outdir, name + ".play"), "w") as f:
        f.write("\n".join(g.script) + "\n")
    return k


def main():
    binary, outdir = os.path.abspath(sys.argv[1]), sys.argv[2]
    for line in LINES:
        print("line %d: %d tasks" % (line, make(binary, outdir, line)))


if __name__ == "__main__":
    main()
