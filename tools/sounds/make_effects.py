#!/usr/bin/env python3
"""Synthesises the game's effect sounds into assets/sounds/Snd*.wav.

Standard library only. Every clip is mono, 22050 Hz, 16-bit, peak-normalised
to -1 dBFS, with leading and trailing silence trimmed. The random generator is
seeded so that running the script again gives the same files.

    python3 tools/sounds/make_effects.py [output-folder]
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
PEAK_DB = -1.0
rng = random.Random(20261227)


def n_samples(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * n_samples(seconds)


def mix(*tracks):
    out = [0.0] * max(len(t) for t in tracks)
    for t in tracks:
        for i, v in enumerate(t):
            out[i] += v
    return out


def place(track, clip, at_seconds, gain=1.0):
    """Adds clip into track starting at at_seconds, growing the track as needed."""
    start = n_samples(at_seconds)
    if len(track) < start + len(clip):
        track.extend([0.0] * (start + len(clip) - len(track)))
    for i, v in enumerate(clip):
        track[start + i] += v * gain
    return track


def envelope(n, attack, release, shape=1.0):
    """Linear attack, then a decay towards 0 at the end (shape > 1 falls faster)."""
    a = max(1, n_samples(attack))
    r = max(1, n_samples(release))
    env = []
    for i in range(n):
        e = 1.0
        if i < a:
            e = i / a
        left = n - i
        if left < r:
            e *= (left / r) ** shape
        env.append(e)
    return env


def tone(freq, seconds, partials=((1, 1.0),), decay=None, vibrato=(0, 0), attack=0.005, release=0.03):
    """A pitched tone; freq may be a number or a function of time (a sweep)."""
    n = n_samples(seconds)
    fr = freq if callable(freq) else (lambda t, f=freq: f)
    vib_rate, vib_depth = vibrato
    phase = 0.0
    out = []
    env = envelope(n, attack, release)
    for i in range(n):
        t = i / RATE
        f = fr(t) * (1 + vib_depth * math.sin(2 * math.pi * vib_rate * t))
        phase += 2 * math.pi * f / RATE
        v = sum(a * math.sin(k * phase) for k, a in partials)
        if decay:
            v *= math.exp(-t / decay)
        out.append(v * env[i])
    return out


def bell(freq, seconds, decay=0.25):
    return tone(freq, seconds, partials=((1, 1.0), (2, 0.35), (3, 0.12), (4.2, 0.06)), decay=decay,
                attack=0.003, release=0.05)


def noise(seconds, colour="white"):
    n = n_samples(seconds)
    out = []
    brown = 0.0
    for _ in range(n):
        w = rng.uniform(-1, 1)
        if colour == "brown":
            brown = 0.98 * brown + 0.2 * w
            out.append(brown)
        else:
            out.append(w)
    return out


def bandpass(signal, centre, q=2.0):
    """State-variable band-pass; centre may be a function of time."""
    cf = centre if callable(centre) else (lambda t, c=centre: c)
    low = band = 0.0
    out = []
    damp = 1.0 / q
    for i, x in enumerate(signal):
        f = 2 * math.sin(math.pi * min(cf(i / RATE), RATE / 6) / RATE)
        high = x - low - damp * band
        band += f * high
        low += f * band
        out.append(band)
    return out


def lowpass(signal, cutoff):
    cf = cutoff if callable(cutoff) else (lambda t, c=cutoff: c)
    y = 0.0
    out = []
    for i, x in enumerate(signal):
        a = 1 - math.exp(-2 * math.pi * cf(i / RATE) / RATE)
        y += a * (x - y)
        out.append(y)
    return out


def shape(signal, env):
    return [v * e for v, e in zip(signal, env)]


def finish(samples):
    """Trims silence at both ends and normalises the peak."""
    peak = max(abs(v) for v in samples) or 1.0
    limit = peak * 10 ** (-50 / 20)
    first = next(i for i, v in enumerate(samples) if abs(v) > limit)
    last = len(samples) - next(i for i, v in enumerate(reversed(samples)) if abs(v) > limit)
    samples = samples[first:last]
    gain = 10 ** (PEAK_DB / 20) / peak
    fade = min(len(samples) // 4, n_samples(0.004))
    for i in range(fade):  # no click where the trim cut
        samples[-1 - i] *= i / fade
    return [v * gain for v in samples]


def write(folder, name, samples):
    path = os.path.join(folder, name + ".wav")
    data = finish(samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(max(-1, min(1, v)) * 32767))) for v in data))
    print(f"{path}: {len(data) / RATE:.2f} s")


NOTE = {"C4": 261.63, "D4": 293.66, "E4": 329.63, "F4": 349.23, "G4": 392.00, "A4": 440.00, "B4": 493.88,
        "C5": 523.25, "D5": 587.33, "E5": 659.26, "F5": 698.46, "G5": 783.99, "A5": 880.00, "B5": 987.77,
        "C6": 1046.50, "E6": 1318.51, "G6": 1567.98, "C7": 2093.00}


# --- the effects ------------------------------------------------------------------------------

def click():
    body = tone(1400, 0.03, partials=((1, 1.0), (2.3, 0.4)), decay=0.006, attack=0.0005, release=0.005)
    tick = shape(bandpass(noise(0.012), 3500, q=1.5), envelope(n_samples(0.012), 0.0005, 0.01))
    return mix(body, [v * 0.6 for v in tick])


def trash():
    # Crumpled paper: many short crackles thinning out, then a soft bump into the bin.
    out = silence(0.55)
    t = 0.0
    while t < 0.38:
        grain = bandpass(noise(rng.uniform(0.004, 0.015)), rng.uniform(1500, 5000), q=1.2)
        grain = shape(grain, envelope(len(grain), 0.001, len(grain) / RATE * 0.8))
        place(out, grain, t, gain=rng.uniform(0.4, 1.0) * (1 - t / 0.5))
        t += rng.uniform(0.004, 0.02) * (1 + 2 * t)
    bump = tone(lambda s: 140 - 60 * s / 0.15, 0.15, decay=0.05, attack=0.002)
    place(out, bump, 0.4, gain=0.8)
    return out


def whoosh():
    d = 0.45
    sweep = bandpass(noise(d), lambda t: 350 + 2200 * math.sin(math.pi * t / d) ** 2, q=1.8)
    env = [math.sin(math.pi * i / n_samples(d)) ** 2 for i in range(n_samples(d))]
    return shape(sweep, env)


def poof():
    d = 0.32
    puff = bandpass(noise(d), lambda t: 1400 * math.exp(-t / 0.08) + 250, q=1.0)
    env = [min(1, i / n_samples(0.01)) * math.exp(-i / RATE / 0.08) for i in range(n_samples(d))]
    return shape(puff, env)


def explosion():
    d = 1.1
    rumble = lowpass(noise(d, "brown"), lambda t: 2500 * math.exp(-t / 0.15) + 150)
    env = [min(1, i / n_samples(0.004)) * math.exp(-i / RATE / 0.28) for i in range(n_samples(d))]
    boom = tone(lambda t: 70 * math.exp(-t / 0.5) + 30, d, decay=0.3, attack=0.002, release=0.2)
    crack = shape(noise(0.05), envelope(n_samples(0.05), 0.0005, 0.045, shape=2))
    return mix(shape(rumble, env), [v * 0.5 for v in boom], [v * 0.3 for v in crack])


def pong():
    return tone(lambda t: 620 - 120 * t / 0.22, 0.22, partials=((1, 1.0), (2, 0.2), (3, 0.1)), decay=0.06,
                attack=0.001, release=0.03)


def split():
    # One pitch that parts into three.
    d = 0.35
    voices = [tone(lambda t, r=r: 700 * (1 + (r - 1) * min(1, t / 0.15)), d, decay=0.15, attack=0.002)
              for r in (0.75, 1.0, 1.33)]
    fizz = shape(bandpass(noise(0.08), 4000, q=1), envelope(n_samples(0.08), 0.001, 0.07))
    return mix(*voices, [v * 0.4 for v in fizz])


def won():
    out = silence(0.1)
    for k, (name, at) in enumerate((("C5", 0.0), ("E5", 0.12), ("G5", 0.24), ("C6", 0.36))):
        place(out, bell(NOTE[name], 0.35, decay=0.18), at, gain=0.7 + 0.1 * k)
    for name in ("C5", "E5", "G5", "C6"):
        place(out, bell(NOTE[name], 0.9, decay=0.35), 0.52, gain=0.45)
    return out


def lost():
    # A soft, slow descent ending on a calm low note: sorry, not scary.
    out = silence(0.1)
    soft = ((1, 1.0), (2, 0.15))
    for name, at, length in (("G4", 0.0, 0.3), ("F4", 0.28, 0.3), ("E4", 0.56, 0.3), ("C4", 0.84, 0.6)):
        vib = (5, 0.006) if name == "C4" else (0, 0)
        place(out, tone(NOTE[name], length, partials=soft, decay=0.35, vibrato=vib, attack=0.02, release=0.12),
              at, gain=0.8)
    return out


def star():
    out = silence(0.1)
    for k, name in enumerate(("C6", "E6", "G6", "C7")):
        place(out, bell(NOTE[name], 0.5, decay=0.15), 0.07 * k, gain=0.6)
    t = 0.1
    while t < 0.6:  # sparkle
        place(out, bell(rng.uniform(2500, 4000), 0.08, decay=0.02), t, gain=0.15)
        t += rng.uniform(0.03, 0.06)
    return out


def success():
    out = silence(0.1)
    place(out, bell(NOTE["G5"], 0.3, decay=0.12), 0.0)
    place(out, bell(NOTE["C6"], 0.5, decay=0.2), 0.13)
    return out


def time_warp_enabled():
    # A little clock chime: tick, tock, ding.
    out = silence(0.1)
    place(out, tone(2200, 0.03, decay=0.006, attack=0.0005, release=0.01), 0.0, gain=0.5)
    place(out, tone(1700, 0.03, decay=0.006, attack=0.0005, release=0.01), 0.12, gain=0.5)
    place(out, bell(NOTE["E6"], 0.5, decay=0.18), 0.26)
    place(out, bell(NOTE["B5"], 0.5, decay=0.18), 0.26, gain=0.5)
    return out


def warp_sweep(f_from, f_to, d):
    """A pitch glide with a widening wobble: time stretching or snapping back."""
    def freq(t):
        return f_from * (f_to / f_from) ** (t / d)
    voices = [tone(lambda t, det=det: freq(t) * det, d, partials=((1, 1.0), (2, 0.3)),
                   vibrato=(6, 0.02), attack=0.03, release=0.15) for det in (1.0, 1.006, 0.994)]
    return mix(*voices)


def time_warp():
    return warp_sweep(880, 220, 0.9)


def end_time_warp():
    return warp_sweep(220, 880, 0.6)


EFFECTS = {
    "SndClick": click,
    "SndTrash": trash,
    "SndWhoosh": whoosh,
    "SndPoof": poof,
    "SndExplosion": explosion,
    "SndPong": pong,
    "SndSplit": split,
    "SndWon": won,
    "SndLost": lost,
    "SndStar": star,
    "SndSuccess": success,
    "SndTimeWarpEnabled": time_warp_enabled,
    "SndTimeWarp": time_warp,
    "SndEndTimeWarp": end_time_warp,
}


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sounds")
    os.makedirs(folder, exist_ok=True)
    for name, make in EFFECTS.items():
        write(folder, name, make())


if __name__ == "__main__":
    main()
