#!/usr/bin/env python3
"""Measures the real game under a virtual X server and prints JSON.

Starts Xvfb, starts the game in it, and reports (medians over --runs):
  first_frame_ms     from exec to the first picture presented (the topic list)
  topics.cpu_game    CPU of the game on the still topic list, percent of one core
  topics.cpu_x       CPU of the X server meanwhile
  topics.rss_mib     resident memory of the game there (and pss_mib)
  board.*            the same on the practice screen of the trainer with a board open
  writing.*          CPU while writing on that board in separate strokes (small
                     circles, the button lifted between them)
  writing_long.*     CPU while one slow continuous stroke (one big circle with the
                     button held the whole time, as a child writing slowly) goes on
  load_average       the machine's load average over one minute, at start and end

Needs Xvfb and xdotool (Debian: apt-get install xvfb xdotool). Button positions
come from the headless runner's `where` command, so the build's inksums-play
must sit beside inksums.

  bench/measure.py --build build/test [--runs 3] [--seconds 10]
"""
import argparse
import json
import math
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TICKS = os.sysconf("SC_CLK_TCK")
SCREEN = (1280, 800)
# The taps from the topic list to the trainer's first level, then the board.
PATH = ["mBtn1", "mBtn0Trainer", "mBtn_1"]
BOARD = "mBtnFracInputTop"


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def memory_mib(pid):
    out = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                out["rss_mib"] = round(int(line.split()[1]) / 1024, 1)
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                if line.startswith("Pss:"):
                    out["pss_mib"] = round(int(line.split()[1]) / 1024, 1)
    except OSError:
        pass
    return out


def cpu_over(pids, seconds):
    before = [cpu_seconds(p) for p in pids]
    t0 = time.monotonic()
    time.sleep(seconds)
    wall = time.monotonic() - t0
    return [round(100 * (cpu_seconds(p) - b) / wall, 2) for p, b in zip(pids, before)]


def positions(play, env):
    """Design positions of the buttons on the way to an open board, from the headless runner."""
    lines = [f"screen {SCREEN[0]} {SCREEN[1]}", "fresh-store measure-store", "start", "wait 500"]
    for name in PATH + [BOARD]:
        lines += [f"where @{name}", f"tap @{name}", "wait 800"]
    with tempfile.TemporaryDirectory() as work:
        r = subprocess.run([play], input="\n".join(lines) + "\n", capture_output=True, text=True, cwd=work,
                           env=env, timeout=120)
    if r.returncode != 0:
        sys.exit(f"inksums-play could not find the buttons:\n{r.stderr}")
    found = {}
    for line in r.stdout.splitlines():
        try:
            j = json.loads(line)
        except ValueError:
            continue
        if isinstance(j, dict) and "name" in j:
            found[j["name"]] = (round(j["x"]), round(j["y"]))
    return found


def xdo(display, *args):
    subprocess.run(["xdotool", *args], env={**os.environ, "DISPLAY": display}, check=True)


def circle(x, y, radius, moves):
    """xdotool lines of one circle written with the button held, 60 moves a second."""
    script = [f"mousemove {round(x + radius)} {y}", "mousedown 1"]
    for i in range(1, moves + 1):
        a = 2 * math.pi * i / moves
        script += [f"mousemove {round(x + radius * math.cos(a))} {round(y + radius * math.sin(a))}", "sleep 0.016"]
    return script + ["mouseup 1"]


def separate_strokes(x, y, seconds):
    """Small circles of 40 moves each, with a pause between them."""
    script = []
    for _ in range(max(1, int(seconds / 0.8))):
        script += circle(x, y, 40, 40) + ["sleep 0.12"]
    return script


def long_stroke(x, y, seconds):
    """One circle of radius 100 drawn over the whole time: about 1.5 pixels a move."""
    return circle(x, y, 100, int(seconds * 60))


def writing(display, procs, script, seconds):
    """CPU of procs while xdotool plays script (which lasts a little longer than the measurement)."""
    env = {**os.environ, "DISPLAY": display}
    writer = subprocess.Popen(["xdotool", "-"], stdin=subprocess.PIPE, env=env, text=True)
    writer.stdin.write("\n".join(script) + "\n")
    writer.stdin.close()
    time.sleep(0.5)
    cg, cx = cpu_over(procs, seconds)
    writer.wait()
    return {"cpu_game": cg, "cpu_x": cx}


def one_run(args, game, where, home):
    display = f":{args.display}"
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    sock = f"/tmp/.X11-unix/X{args.display}"
    for _ in range(200):
        if os.path.exists(sock):
            break
        time.sleep(0.025)
    else:
        xvfb.kill()
        sys.exit("Xvfb did not start")
    time.sleep(0.3)
    env = {**os.environ, "DISPLAY": display, "SDL_AUDIODRIVER": "dummy", "INKSUMS_REPORT_FIRST_FRAME": "1",
           "XDG_DATA_HOME": f"{home}/data", "XDG_CACHE_HOME": f"{home}/cache", "XDG_CONFIG_HOME": f"{home}/config"}
    env.pop("SDL_VIDEODRIVER", None)
    shutil.rmtree(f"{home}/data", ignore_errors=True)
    start = time.monotonic() * 1000
    proc = subprocess.Popen([game], env=env, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, text=True)
    result = {}
    try:
        first = None
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            line = proc.stderr.readline()
            if not line:
                break
            if "first frame presented at" in line:
                first = float(line.split(" at ")[1].split()[0]) - start
                break
        if first is None:
            raise RuntimeError("the game showed no frame")
        result["first_frame_ms"] = round(first, 1)
        # Drain the rest of standard error so that the game never blocks on it.
        subprocess.Popen(["cat"], stdin=proc.stderr, stdout=subprocess.DEVNULL)
        time.sleep(args.settle)
        cg, cx = cpu_over([proc.pid, xvfb.pid], args.seconds)
        result["topics"] = {"cpu_game": cg, "cpu_x": cx, **memory_mib(proc.pid)}
        for name in PATH + [BOARD]:
            x, y = where[name]
            xdo(display, "mousemove", str(x), str(y), "click", "1")
            time.sleep(1.0)
        xdo(display, "mousemove", "5", "5")
        time.sleep(args.settle)
        cg, cx = cpu_over([proc.pid, xvfb.pid], args.seconds)
        result["board"] = {"cpu_game": cg, "cpu_x": cx, **memory_mib(proc.pid)}
        procs = [proc.pid, xvfb.pid]
        result["writing"] = writing(display, procs, separate_strokes(520, 340, args.seconds + 1), args.seconds)
        time.sleep(args.settle)
        result["writing_long"] = writing(display, procs, long_stroke(520, 340, args.seconds + 1), args.seconds)
    finally:
        proc.kill()
        proc.wait()
        xvfb.kill()
        xvfb.wait()
    return result


def median_of(runs):
    out = {}
    for key, value in runs[0].items():
        if isinstance(value, dict):
            out[key] = median_of([r[key] for r in runs])
        else:
            out[key] = round(statistics.median(r[key] for r in runs), 2)
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default="build/test", help="build folder holding inksums and inksums-play")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--seconds", type=float, default=10, help="length of each CPU measurement")
    ap.add_argument("--settle", type=float, default=2, help="wait before each measurement")
    ap.add_argument("--display", type=int, default=97, help="X display number for Xvfb")
    args = ap.parse_args()
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is missing: apt-get install xvfb xdotool")
    game = os.path.abspath(os.path.join(args.build, "inksums"))
    play = os.path.abspath(os.path.join(args.build, "inksums-play"))
    with tempfile.TemporaryDirectory() as home:
        penv = {**os.environ, "SDL_VIDEODRIVER": "offscreen", "SDL_AUDIODRIVER": "dummy",
                "XDG_DATA_HOME": f"{home}/p", "XDG_CACHE_HOME": f"{home}/p", "XDG_CONFIG_HOME": f"{home}/p"}
        where = positions(play, penv)
        load = [round(os.getloadavg()[0], 1)]
        runs = [one_run(args, game, where, home) for _ in range(args.runs)]
        load.append(round(os.getloadavg()[0], 1))
    print(json.dumps({"runs": args.runs, "seconds": args.seconds, "screen": list(SCREEN), "load_average": load,
                      "median": median_of(runs), "each": runs}, indent=1))


if __name__ == "__main__":
    main()
