#!/usr/bin/env python3
"""Synthesises every sound clip and both music loops into resources/sounds/ (44.1 kHz 16-bit mono
for effects, 22.05 kHz for music). Deterministic: every noise source has a fixed seed.

Run from anywhere: python3 tools/assets/make_sounds.py
"""

import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from synth import (SR, add, bandpass, bell, env_adsr, env_exp, fade, highpass, lowpass, noise,  # noqa: E402
                   normalize, note_freq, osc, scale, silence, soft_clip, write_wav)

OUT = os.path.normpath(os.path.join(HERE, "..", "..", "resources", "sounds"))


# ---------------------------------------------------------------- building blocks

def blip(freq, dur, wave_="square", decay=0.05, duty=0.5):
    return env_exp(osc(freq, dur, wave_, duty=duty), decay)


def arpeggio(notes, step, dur_each, decay=0.25, bright=1.0, gain=1.0):
    out = []
    for k, n in enumerate(notes):
        add(out, bell(note_freq(n), dur_each, decay, bright=bright), k * step, gain)
    return out


def sparkle(dur, seed, density=40, lo=2500, hi=6000):
    """Random tiny high chimes, like glitter."""
    rnd = random.Random(seed)
    out = silence(dur)
    for _ in range(int(density * dur)):
        t = rnd.uniform(0, dur - 0.08)
        add(out, env_exp(osc(rnd.uniform(lo, hi), 0.08), 0.02), t, rnd.uniform(0.1, 0.3))
    return out[:int(dur * SR)]


def whoosh(dur, seed, f0, f1, q=2.0):
    return env_adsr(bandpass(noise(dur, seed), lambda t: f0 + (f1 - f0) * t / dur, q), dur * 0.4, dur * 0.3,
                    0.5, dur * 0.3)


def boom(dur, seed, depth=1.0):
    body = env_exp(osc(lambda t: 40 + 90 * math.exp(-t * 14), dur, "sine"), dur * 0.35)
    rumble = env_exp(lowpass(noise(dur, seed), lambda t: 200 + 3000 * math.exp(-t * 10)), dur * 0.25)
    out = [a * depth + b * 0.9 for a, b in zip(body, rumble)]
    return soft_clip(out, 1.8)


# ---------------------------------------------------------------- effects

def click():
    out = add(env_exp(osc(1500, 0.05, "sine"), 0.012), env_exp(highpass(noise(0.01, 1), 2000), 0.002), 0, 0.4)
    return out


def swish(up):
    f0, f1 = (500, 4000) if up else (4000, 500)
    return whoosh(0.32, 3 if up else 4, f0, f1, 1.6)


def drop(k):
    pitch = (1.0, 1.15, 0.88)[k]
    thud = env_exp(osc(lambda t: pitch * (320 * math.exp(-t * 30) + 110), 0.12, "sine"), 0.035)
    tick = env_exp(lowpass(noise(0.02, 10 + k), 3000), 0.004)
    return add(thud, tick, 0, 0.35)


def destroy(k):
    base = (520, 620, 720)[k]
    pop = env_exp(osc(lambda t: base * (1 + 1.6 * (1 - math.exp(-t * 40))), 0.16, "sine"), 0.05)
    fizz = env_exp(bandpass(noise(0.08, 20 + k), 5000, 3), 0.02)
    ting = env_exp(osc(base * 3.0, 0.12, "triangle"), 0.04)
    out = add(pop, fizz, 0, 0.5)
    return add(out, ting, 0.02, 0.25)


def alert():
    out = []
    for k, f in enumerate((988, 740, 988, 740)):
        add(out, env_adsr(lowpass(osc(f, 0.11, "square", duty=0.3), 3500), 0.004, 0.03, 0.7, 0.03), k * 0.13, 0.6)
    return out


def time_out():
    out = []
    for k in range(4):
        f = 2200 if k % 2 == 0 else 1600
        add(out, env_exp(bandpass(noise(0.05, 30 + k), f, 8), 0.012), k * 0.18, 1.6)
        add(out, env_exp(osc(f / 2, 0.04, "triangle"), 0.01), k * 0.18, 0.4)
    add(out, bell(note_freq("E6"), 0.6, 0.25), 0.72, 0.5)
    return out


def star(k):
    root = ("C6", "E6", "G6")[k]
    out = bell(note_freq(root), 1.0, 0.45, bright=1.2)
    add(out, bell(note_freq(root) * 1.5, 0.8, 0.3), 0.06, 0.35)
    add(out, sparkle(0.6, 40 + k), 0.05, 0.6)
    return out


def goal_reached():
    """A bright fanfare: a rising major arpeggio ending on a held, shimmering chord."""
    out = arpeggio(["G5", "B5", "D6"], 0.08, 0.5, 0.2, gain=0.55)
    for n in ("G5", "B5", "D6", "G6"):
        add(out, bell(note_freq(n), 0.9, 0.4, bright=1.1), 0.24, 0.3)
    add(out, sparkle(0.8, 210, 50), 0.2, 0.5)
    return out


def bonus_banner():
    """A bouncy run of rising blips, a coin-like shower for the bonus to come."""
    out = silence(0.9)
    for k, n in enumerate(["C5", "E5", "G5", "C6", "E6", "G6"]):
        add(out, blip(note_freq(n), 0.12, "square", 0.04, duty=0.25), k * 0.06, 0.35)
    add(out, bell(note_freq("C7"), 0.5, 0.25, bright=0.8), 0.36, 0.4)
    add(out, sparkle(0.5, 220, 60, 3000, 7000), 0.3, 0.5)
    return out


def win_star(k):
    """A short pop with a bell on top, a step higher for each star as it lands."""
    root = ("E5", "G5", "C6")[k]
    out = env_exp(osc(lambda t: note_freq(root) * (0.6 + 0.4 * min(1.0, t * 25)), 0.12, "triangle"), 0.04)
    add(out, bell(note_freq(root) * 2, 0.6, 0.3, bright=1.3), 0.03, 0.5)
    add(out, sparkle(0.4, 230 + k, 40), 0.04, 0.4)
    return out


def game_over(k):
    if k == 0:
        out = []
        for j, n in enumerate(("G4", "F#4", "F4")):
            add(out, env_adsr(lowpass(osc(note_freq(n), 0.42, "saw", vibrato=(0.25, 5.5), vib_delay=0.1), 1800),
                              0.02, 0.1, 0.7, 0.08), j * 0.42, 0.5)
        add(out, env_adsr(lowpass(osc(lambda t: note_freq("E4") * 2 ** (-0.8 * t / 12), 1.1, "saw",
                                      vibrato=(0.5, 6.0), vib_delay=0.2), 1600), 0.02, 0.2, 0.7, 0.4), 1.26, 0.5)
        return out
    return arpeggio(["E5", "C5", "A4", "E4"], 0.22, 1.1, 0.4, bright=0.6)


def cash():
    out = env_exp(lowpass(osc(note_freq("B5"), 0.08, "square", duty=0.25), 5000), 0.03)
    add(out, env_exp(lowpass(osc(note_freq("E6"), 0.45, "square", duty=0.25), 5000), 0.12), 0.07)
    add(out, sparkle(0.5, 50, 60, 4000, 8000), 0.05, 0.7)
    return scale(out, 0.6)


def boost_bomb():
    hiss = env_adsr(highpass(noise(0.45, 60), 3000), 0.02, 0.1, 0.6, 0.05)
    out = scale(hiss, 0.35)
    add(out, boom(0.9, 61), 0.4)
    return out


def boost_color_replace():
    out = arpeggio(["C5", "E5", "G5", "B5", "D6", "G6"], 0.06, 0.6, 0.25, gain=0.5)
    add(out, sparkle(0.8, 70, 60), 0.0, 0.8)
    add(out, scale(whoosh(0.5, 71, 800, 5000, 3), 0.4), 0.0)
    return out


def explosion():
    return boom(1.0, 80)


def get_star_ingr():
    out = bell(note_freq("A6"), 0.7, 0.3, bright=1.3)
    add(out, bell(note_freq("E6"), 0.6, 0.3), 0.0, 0.5)
    add(out, sparkle(0.5, 90), 0.03, 0.7)
    return out


def stripped_explosion():
    zap = env_exp(lowpass(osc(lambda t: 2400 * math.exp(-t * 7) + 160, 0.5, "saw"), 6000), 0.18)
    out = scale(zap, 0.6)
    add(out, scale(whoosh(0.5, 100, 6000, 800, 1.5), 0.9), 0)
    return soft_clip(out, 1.5)


def complete(k):
    if k == 0:
        notes = [("C5", 0.0), ("E5", 0.12), ("G5", 0.24), ("C6", 0.36)]
        out = []
        for n, t in notes:
            add(out, env_adsr(lowpass(osc(note_freq(n), 0.7 - t, "square", duty=0.25), 4000), 0.005, 0.1, 0.5, 0.2),
                t, 0.4)
            add(out, bell(note_freq(n), 0.8 - t, 0.3), t, 0.3)
        return out
    out = []
    melody = [("G4", 0.0, 0.15), ("C5", 0.15, 0.15), ("E5", 0.3, 0.15), ("G5", 0.45, 0.3), ("E5", 0.75, 0.15),
              ("G5", 0.9, 0.9)]
    for n, t, d in melody:
        add(out, env_adsr(lowpass(osc(note_freq(n), d + 0.1, "square", duty=0.25, vibrato=(0.15, 6), vib_delay=0.2),
                                  4500), 0.005, 0.08, 0.6, 0.1), t, 0.4)
    for n in ("C4", "E4", "G4", "C5"):
        add(out, env_adsr(osc(note_freq(n), 1.3, "triangle"), 0.01, 0.3, 0.5, 0.5), 0.9, 0.25)
    add(out, sparkle(1.2, 110, 50), 0.9, 0.6)
    return out


def block_destroy():
    crack = env_exp(highpass(noise(0.12, 120), 2500), 0.025)
    out = scale(crack, 0.8)
    for k, f in enumerate((3200, 4100, 2700, 5000)):
        add(out, env_exp(osc(f, 0.15, "sine"), 0.04), 0.02 + k * 0.035, 0.25)
    return out


def wrong_match():
    out = env_adsr(lowpass(osc(note_freq("D3"), 0.14, "square"), 1500), 0.004, 0.04, 0.6, 0.03)
    add(out, env_adsr(lowpass(osc(note_freq("A2"), 0.2, "square"), 1200), 0.004, 0.05, 0.6, 0.08), 0.14)
    return scale(out, 0.6)


def no_match():
    out = arpeggio(["G5", "E5", "C5", "G4"], 0.1, 0.7, 0.3, bright=0.8)
    add(out, scale(whoosh(0.6, 130, 3000, 400, 1.8), 0.5), 0.35)
    return out


# compliments: rising chimes, one step higher for each better word
COMPLIMENTS = {
    "nice": ["C5", "E5", "G5"],
    "cool": ["D5", "F#5", "A5"],
    "fantastic": ["E5", "G#5", "B5", "E6"],
    "marvellous": ["F5", "A5", "C6", "F6"],
    "incredible": ["G5", "B5", "D6", "G6"],
    "excellent": ["A5", "C#6", "E6", "A6"],
}


def compliment(name):
    notes = COMPLIMENTS[name]
    out = arpeggio(notes, 0.07, 0.9, 0.35, gain=0.6)
    top = notes[-1]
    add(out, env_adsr(lowpass(osc(note_freq(top), 0.5, "square", duty=0.25, vibrato=(0.2, 6), vib_delay=0.1), 4000),
                      0.01, 0.1, 0.5, 0.25), 0.07 * len(notes), 0.15)
    if len(notes) > 3:
        add(out, sparkle(0.7, 140 + len(name), 45), 0.1, 0.6)
    return out


def appear_striped_color_bomb():
    rise = env_adsr(lowpass(osc(lambda t: 300 * 2 ** (t * 5), 0.5, "triangle"), 5000), 0.02, 0.2, 0.7, 0.15)
    out = scale(rise, 0.5)
    add(out, sparkle(0.6, 150, 50), 0.05, 0.8)
    add(out, bell(note_freq("E6"), 0.5, 0.2), 0.35, 0.5)
    return out


def appear_package():
    boing = env_exp(osc(lambda t: 330 * (1 + 0.25 * math.sin(2 * math.pi * 14 * t) * math.exp(-t * 6)), 0.45, "sine"),
                    0.15)
    out = scale(boing, 0.7)
    add(out, env_exp(osc(990, 0.1, "triangle"), 0.03), 0.0, 0.3)
    return out


def destroy_package():
    pop = env_exp(osc(lambda t: 200 * math.exp(-t * 12) + 70, 0.4, "sine"), 0.12)
    out = soft_clip(scale(pop, 1.2), 1.5)
    add(out, env_exp(bandpass(noise(0.25, 160), 1800, 1.5), 0.06), 0, 0.8)
    add(out, destroy(1), 0.0, 0.5)
    return out


def color_bomb_expl():
    out = scale(whoosh(0.7, 170, 300, 7000, 2.2), 0.7)
    for n in ("C5", "E5", "G5", "C6", "E6"):
        add(out, bell(note_freq(n), 1.0, 0.35), 0.55, 0.22)
    add(out, boom(0.8, 171, 0.6), 0.55, 0.7)
    add(out, sparkle(0.9, 172, 60), 0.6, 0.7)
    return out


def effects():
    clips = {
        "click": click(),
        "swish1": swish(True),
        "swish2": swish(False),
        "alert": alert(),
        "timeOut": time_out(),
        "cash": cash(),
        "boostBomb": boost_bomb(),
        "boostColorReplace": boost_color_replace(),
        "explosion": explosion(),
        "getStarIngr": get_star_ingr(),
        "strippedExplosion": stripped_explosion(),
        "block_destroy": block_destroy(),
        "wrongMatch": wrong_match(),
        "noMatch": no_match(),
        "appearStipedColorBomb": appear_striped_color_bomb(),
        "appearPackage": appear_package(),
        "destroyPackage": destroy_package(),
        "colorBombExpl": color_bomb_expl(),
        "goalReached": goal_reached(),
        "bonusBanner": bonus_banner(),
    }
    for k in range(3):
        clips[f"drop{k + 1}"] = drop(k)
        clips[f"destroy{k + 1}"] = destroy(k)
        clips[f"star{k + 1}"] = star(k)
        clips[f"winStar{k + 1}"] = win_star(k)
    for k in range(2):
        clips[f"gameOver{k + 1}"] = game_over(k)
        clips[f"complete{k + 1}"] = complete(k)
    for name in COMPLIMENTS:
        clips[name] = compliment(name)
    return clips


# ---------------------------------------------------------------- music

MSR = 22050


def _voice(freq, dur, kind):
    if kind == "lead":
        x = osc(freq, dur, "square", MSR, duty=0.25, vibrato=(0.12, 5.5), vib_delay=0.18)
        return env_adsr(lowpass(x, 3800, MSR), 0.006, 0.08, 0.6, 0.04, MSR)
    if kind == "bass":
        return env_adsr(osc(freq, dur, "triangle", MSR), 0.004, 0.05, 0.8, 0.03, MSR)
    # soft pluck for the chord layer
    return env_exp(osc(freq, dur, "triangle", MSR), 0.12, sr=MSR)


def _drums(buf, beat, bars, pattern, seed):
    """pattern: per eighth of a bar, a string of 'k' (kick), 's' (snare), 'h' (hat)."""
    kick = env_exp(osc(lambda t: 50 + 110 * math.exp(-t * 30), 0.2, "sine", MSR), 0.06, sr=MSR)
    snare = env_exp(highpass(noise(0.15, seed, MSR), 1200, MSR), 0.045, sr=MSR)
    hat = env_exp(highpass(noise(0.05, seed + 1, MSR), 6000, MSR), 0.012, sr=MSR)
    sounds = {"k": (kick, 0.8), "s": (snare, 0.35), "h": (hat, 0.18)}
    for bar in range(bars):
        for e, hits in enumerate(pattern):
            for h in hits:
                x, g = sounds[h]
                add(buf, x, (bar * 8 + e) * beat / 2, g, MSR, wrap=True)


def _play_line(buf, bars, beat, kind, gain):
    """Each bar is a string of eight eighths: a note name starts a note, '-' holds it, '.' rests."""
    events = []
    for b, bar in enumerate(bars):
        for e, tok in enumerate(bar.split()):
            pos = b * 8 + e
            if tok == "-":
                if events:
                    events[-1][2] += 1
            elif tok == ".":
                events.append([None, pos, 1])
            else:
                events.append([tok, pos, 1])
    for name, pos, length in events:
        if name:
            add(buf, _voice(note_freq(name), length * beat / 2, kind), pos * beat / 2, gain, MSR, wrap=True)


def _bass_line(chords, pattern):
    """Roots of the chords through a pattern of 'R' (root), 'O' (octave up), 'F' (fifth), '.'."""
    bars = []
    for c in chords:
        root = c[0] + ("b" if len(c) > 1 and c[1] == "b" else "")
        toks = []
        for p in pattern.split():
            if p == "R":
                toks.append(root + "2")
            elif p == "O":
                toks.append(root + "3")
            elif p == "F":
                toks.append(_fifth(root) + ("3" if root[0] in "FGAB" else "2"))
            else:
                toks.append(p)
        bars.append(" ".join(toks))
    return bars


def _fifth(root):
    names = ["C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"]
    alias = {"Db": "C#", "D#": "Eb", "Gb": "F#", "G#": "Ab", "A#": "Bb"}
    i = names.index(alias.get(root, root))
    return names[(i + 7) % 12]


CHORD_TONES = {
    "C": ["C4", "E4", "G4"], "G": ["B3", "D4", "G4"], "Am": ["A3", "C4", "E4"], "F": ["A3", "C4", "F4"],
    "Dm": ["A3", "D4", "F4"], "Bb": ["Bb3", "D4", "F4"], "Gm": ["Bb3", "D4", "G4"],
}


def _chord_line(chords, rhythm):
    """A soft broken-chord layer: `rhythm` picks chord tone 0..2 per eighth, '.' rests."""
    bars = []
    for c in chords:
        tones = CHORD_TONES[c]
        bars.append(" ".join(tones[int(r)] if r != "." else "." for r in rhythm.split()))
    return bars


def song(bpm, chords, melody, bass_pattern, chord_rhythm, drum_pattern, seed):
    beat = 60.0 / bpm
    length = len(chords) * 4 * beat
    buf = [0.0] * int(length * MSR)
    _play_line(buf, melody, beat, "lead", 0.32)
    _play_line(buf, _bass_line(chords, bass_pattern), beat, "bass", 0.42)
    _play_line(buf, _chord_line(chords, chord_rhythm), beat, "pluck", 0.16)
    _drums(buf, beat, len(chords), drum_pattern, seed)
    return normalize(soft_clip(buf, 1.2), 0.8)


def music_map():
    chords = ["F", "C", "Dm", "Bb", "F", "C", "Bb", "C", "Dm", "Bb", "Gm", "C"]
    melody = [
        "A4 C5 F5 - E5 C5 A4 -", "G4 - C5 E5 G5 - E5 -", "F5 - E5 D5 A4 - D5 -", "D5 - C5 Bb4 F4 - - .",
        "A4 C5 F5 - A5 - G5 F5", "E5 - G5 - C5 - E5 -", "D5 F5 Bb5 - A5 - G5 F5", "E5 - D5 - C5 - - .",
        "D5 - F5 - A5 - F5 D5", "F5 - D5 - Bb4 - D5 F5", "G5 - Bb5 - A5 G5 F5 E5", "G5 - - - E5 - C5 .",
    ]
    return song(112, chords, melody, "R . O . F . O .", "0 1 2 1 0 1 2 1", [
        "k", "h", "", "h", "k", "h", "", "h"], 300)


def music_game():
    chords = ["C", "G", "Am", "F", "C", "G", "F", "G", "Am", "F", "C", "G", "Am", "F", "G", "G"]
    melody = [
        "E5 G5 C6 - G5 E5 G5 -", "D5 G5 B5 - A5 G5 D5 -", "C5 E5 A5 - G5 E5 C5 E5", "F5 - A5 - G5 F5 E5 D5",
        "E5 - G5 E5 C6 - B5 A5", "B5 - G5 - D5 - G5 -", "A5 - F5 A5 C6 - A5 F5", "G5 - - - B4 C5 D5 .",
        "E5 - A5 - E5 - C5 -", "F5 - A5 - F5 - C5 -", "G5 - E5 - C5 E5 G5 -", "D5 - G5 - B5 - D6 -",
        "C6 - B5 A5 E5 - A5 -", "A5 - G5 F5 C5 - F5 -", "G5 - A5 - B5 - D6 -", "C6 - B5 - G5 - D5 .",
    ]
    return song(138, chords, melody, "R R O R F R O R", "0 2 1 2 0 2 1 2", [
        "kh", "h", "sh", "h", "kh", "kh", "sh", "h"], 400)


def main():
    os.makedirs(OUT, exist_ok=True)
    clips = effects()
    for name, x in sorted(clips.items()):
        write_wav(os.path.join(OUT, name + ".wav"), fade(normalize(x, 0.85, max_rms=0.24)), SR)
    write_wav(os.path.join(OUT, "music_map.wav"), music_map(), MSR)
    write_wav(os.path.join(OUT, "music_game.wav"), music_game(), MSR)
    print(f"wrote {len(clips)} clips and 2 music loops to {OUT}")


if __name__ == "__main__":
    main()
