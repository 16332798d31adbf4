"""A tiny additive/subtractive synthesiser on plain float lists (standard library only)."""

import math
import random
import struct
import wave

SR = 44100


def note_freq(name):
    """'A4' -> 440.0; sharps as '#', flats as 'b' (e.g. 'Bb4', 'F#5')."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    n = steps[name[0]]
    rest = name[1:]
    if rest[0] == "#":
        n, rest = n + 1, rest[1:]
    elif rest[0] == "b":
        n, rest = n - 1, rest[1:]
    return 440.0 * 2 ** ((n + 12 * (int(rest) - 4)) / 12)


def silence(dur, sr=SR):
    return [0.0] * int(dur * sr)


def osc(freq, dur, wave_="sine", sr=SR, duty=0.5, vibrato=(0.0, 0.0), vib_delay=0.0):
    """Oscillator; `freq` is a number or a function of time in seconds (for sweeps)."""
    n = int(dur * sr)
    out = [0.0] * n
    phase = 0.0
    fconst = None if callable(freq) else float(freq)
    vdepth, vrate = vibrato
    for i in range(n):
        t = i / sr
        f = fconst if fconst is not None else freq(t)
        if vdepth and t > vib_delay:
            f *= 2 ** (vdepth * math.sin(2 * math.pi * vrate * (t - vib_delay)) / 12)
        phase = (phase + f / sr) % 1.0
        if wave_ == "sine":
            v = math.sin(2 * math.pi * phase)
        elif wave_ == "square":
            # zero-mean pulse: narrow duty cycles would otherwise carry a DC offset
            v = (1.0 if phase < duty else -1.0) - (2 * duty - 1)
        elif wave_ == "triangle":
            v = 4 * phase - 1 if phase < 0.5 else 3 - 4 * phase
        else:  # saw
            v = 2 * phase - 1
        out[i] = v
    return out


def noise(dur, seed, sr=SR):
    rnd = random.Random(seed)
    return [rnd.uniform(-1, 1) for _ in range(int(dur * sr))]


def env_adsr(x, a, d, s, r, sr=SR):
    """Attack, decay to sustain level s, release over the last r seconds."""
    n = len(x)
    na, nd, nr = int(a * sr), int(d * sr), int(r * sr)
    out = [0.0] * n
    for i in range(n):
        if i < na:
            e = i / max(1, na)
        elif i < na + nd:
            e = 1 - (1 - s) * (i - na) / max(1, nd)
        else:
            e = s
        if i >= n - nr:
            e *= (n - i) / max(1, nr)
        out[i] = x[i] * e
    return out


def env_exp(x, decay, attack=0.002, sr=SR):
    """Fast attack, exponential decay with time constant `decay` seconds."""
    na = max(1, int(attack * sr))
    out = [0.0] * len(x)
    for i in range(len(x)):
        e = i / na if i < na else math.exp(-(i - na) / (decay * sr))
        out[i] = x[i] * e
    return out


def lowpass(x, cutoff, sr=SR):
    """One-pole low-pass; `cutoff` is a number or a function of time."""
    out = [0.0] * len(x)
    y = 0.0
    cconst = None if callable(cutoff) else cutoff
    for i, v in enumerate(x):
        c = cconst if cconst is not None else cutoff(i / sr)
        a = 1 - math.exp(-2 * math.pi * c / sr)
        y += a * (v - y)
        out[i] = y
    return out


def highpass(x, cutoff, sr=SR):
    low = lowpass(x, cutoff, sr)
    return [a - b for a, b in zip(x, low)]


def bandpass(x, centre, q=4.0, sr=SR):
    """State-variable band-pass; `centre` is a number or a function of time."""
    out = [0.0] * len(x)
    low = band = 0.0
    cconst = None if callable(centre) else centre
    damp = 1.0 / q
    for i, v in enumerate(x):
        c = cconst if cconst is not None else centre(i / sr)
        f = 2 * math.sin(math.pi * min(c, sr / 6) / sr)
        low += f * band
        high = v - low - damp * band
        band += f * high
        out[i] = band
    return out


def bell(freq, dur, decay=0.5, sr=SR, bright=1.0):
    """Chime: inharmonic partials, the higher ones dying faster."""
    partials = [(1.0, 1.0, 1.0), (2.0, 0.5 * bright, 0.6), (2.76, 0.35 * bright, 0.4), (5.4, 0.18 * bright, 0.25)]
    n = int(dur * sr)
    out = [0.0] * n
    for ratio, amp, dk in partials:
        f = freq * ratio
        if f > sr / 2.2:
            continue
        w = 2 * math.pi * f / sr
        tau = decay * dk * sr
        for i in range(n):
            out[i] += amp * math.sin(w * i) * math.exp(-i / tau)
    na = int(0.002 * sr)
    for i in range(min(na, n)):
        out[i] *= i / na
    return out


def scale(x, g):
    return [v * g for v in x]


def add(dst, src, start=0.0, gain=1.0, sr=SR, wrap=False):
    """Mixes `src` into `dst` at `start` seconds, growing `dst` or wrapping around it."""
    s = int(start * sr)
    n = len(dst)
    if not wrap and s + len(src) > n:
        dst.extend([0.0] * (s + len(src) - n))
    for i, v in enumerate(src):
        j = s + i
        if wrap:
            j %= n
        dst[j] += v * gain
    return dst


def fade(x, fin=0.002, fout=0.01, sr=SR):
    n = len(x)
    a, b = int(fin * sr), int(fout * sr)
    for i in range(min(a, n)):
        x[i] *= i / a
    for i in range(min(b, n)):
        x[n - 1 - i] *= i / b
    return x


def normalize(x, peak=0.85, max_rms=None):
    """Scales to `peak`; with `max_rms`, dense sounds (buzzes) are turned down to that loudness."""
    m = max((abs(v) for v in x), default=0.0)
    if m == 0:
        return x
    g = peak / m
    if max_rms is not None:
        rms = math.sqrt(sum(v * v for v in x) / len(x)) * g
        if rms > max_rms:
            g *= max_rms / rms
    return [v * g for v in x]


def soft_clip(x, drive=1.0):
    return [math.tanh(v * drive) / math.tanh(drive) for v in x]


def write_wav(path, x, sr=SR):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(sr)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767)) for v in x))
