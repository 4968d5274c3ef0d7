#!/usr/bin/env python3
"""Writes the game's sound effects and music loops into assets/sounds/ as 16-bit mono WAV files.

Every sound is synthesised here from oscillators, noise and envelopes, so the project owns all of it.
Run it again after changing a recipe: python3 scripts/make-sounds.py
The output is the same on every run (the noise generator is seeded).
"""

import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sounds")
rng = random.Random(7)


def seconds(s):
    return int(s * RATE)


def silence(s):
    return [0.0] * seconds(s)


def envelope(n, attack, release, curve=2.0):
    """Attack then a power-curve decay over n samples; attack and release in seconds."""
    a = max(1, seconds(attack))
    out = []
    for i in range(n):
        if i < a:
            out.append(i / a)
        else:
            t = (i - a) / max(1, n - a)
            out.append((1 - t) ** curve)
    return out


def tone(freq, s, shape="sine", freq_end=None, duty=0.5):
    n = seconds(s)
    out = []
    phase = 0.0
    for i in range(n):
        f = freq if freq_end is None else freq + (freq_end - freq) * i / n
        phase += f / RATE
        p = phase % 1.0
        if shape == "sine":
            v = math.sin(2 * math.pi * p)
        elif shape == "square":
            v = 1.0 if p < duty else -1.0
        elif shape == "saw":
            v = 2 * p - 1
        elif shape == "tri":
            v = 4 * abs(p - 0.5) - 1
        else:
            raise ValueError(shape)
        out.append(v)
    return out


def noise(s, smooth=0.0):
    """White noise; smooth in [0, 1) low-passes it (0.9 is a dull rumble)."""
    out = []
    last = 0.0
    for _ in range(seconds(s)):
        v = rng.uniform(-1, 1)
        last = last * smooth + v * (1 - smooth)
        out.append(last)
    if smooth > 0:
        peak = max(abs(v) for v in out) or 1
        out = [v / peak for v in out]
    return out


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def mix(*parts):
    """Sums (signal, gain) pairs; shorter signals end early."""
    n = max(len(p) for p, _ in parts)
    out = [0.0] * n
    for p, g in parts:
        for i, v in enumerate(p):
            out[i] += v * g
    return out


def concat(*parts):
    out = []
    for p in parts:
        out += p
    return out


def shaped(sig, attack, release, curve=2.0):
    return mul(sig, envelope(len(sig), attack, release, curve))


def normalise(sig, peak=0.9):
    m = max(abs(v) for v in sig) or 1
    return [v * peak / m for v in sig]


def note(name):
    names = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
    semis = names[name[0]] + (1 if "#" in name else 0) - (1 if "b" in name[1:] else 0)
    octave = int(name[-1])
    return 440.0 * 2 ** ((semis - 9) / 12 + (octave - 4))


def loop_tone(freq, cycles, shape):
    """A loopable tone: a whole number of cycles."""
    return tone(freq, cycles / freq, shape)


# ---- effects ----

def engine_hum():
    # Whole cycles of 55 Hz and its harmonics, so the loop has no seam; the game bends its pitch with speed.
    base = 55.0
    n = seconds(1.0)
    out = []
    for i in range(n):
        t = i / RATE
        v = (0.6 * math.sin(2 * math.pi * base * t) + 0.3 * math.sin(2 * math.pi * 2 * base * t + 0.5)
             + 0.15 * math.sin(2 * math.pi * 3 * base * t + 1.0) + 0.1 * (2 * ((base * 4 * t) % 1) - 1))
        # A slow throb of the cylinders, also a whole number of beats a second.
        v *= 0.8 + 0.2 * math.sin(2 * math.pi * 11 * t)
        out.append(v)
    return normalise(out, 0.7)


def ram_thud():
    return normalise(mix((shaped(tone(130, 0.3, "sine", 40), 0.002, 0.3, 3), 1.0),
                         (shaped(noise(0.12, 0.7), 0.001, 0.12, 2), 0.5)))


def car_hit():
    return normalise(mix((shaped(tone(220, 0.18, "square", 120), 0.002, 0.18, 2), 0.5),
                         (shaped(noise(0.15, 0.3), 0.001, 0.15, 2), 0.6)), 0.8)


def enemy_hit():
    return normalise(mix((shaped(tone(320, 0.07, "tri", 180), 0.001, 0.07, 2), 0.7),
                         (shaped(noise(0.05, 0.5), 0.001, 0.05, 3), 0.4)), 0.6)


def enemy_death():
    return normalise(mix((shaped(tone(420, 0.32, "square", 90, duty=0.3), 0.003, 0.32, 1.5), 0.5),
                         (shaped(noise(0.2, 0.6), 0.002, 0.2, 2), 0.4)), 0.7)


def explosion(length=0.9):
    return normalise(mix((shaped(noise(length, 0.85), 0.002, length, 2.5), 1.0),
                         (shaped(tone(70, length, "sine", 30), 0.002, length, 2), 0.8),
                         (shaped(noise(0.08, 0.2), 0.001, 0.08, 2), 0.3)))


def chain_swing():
    n = seconds(0.45)
    whoosh = noise(0.45, 0.8)
    env = [math.sin(math.pi * i / n) ** 2 for i in range(n)]
    return normalise(mix((mul(whoosh, env), 1.0), (shaped(tone(900, 0.05, "tri", 600), 0.001, 0.05), 0.15)), 0.5)


def rocket_launch():
    return normalise(mix((shaped(noise(0.5, 0.5), 0.02, 0.5, 1.5), 0.8),
                         (shaped(tone(200, 0.5, "saw", 500), 0.01, 0.5, 2), 0.3)), 0.7)


def molotov_throw():
    glass = concat(shaped(noise(0.03, 0.0), 0.001, 0.03), silence(0.02), shaped(noise(0.05, 0.1), 0.001, 0.05),
                   silence(0.01), shaped(noise(0.08, 0.2), 0.001, 0.08))
    fire = shaped(noise(0.5, 0.9), 0.05, 0.5, 1.2)
    return normalise(concat(glass, fire), 0.6)


def saw_loop():
    # Whole cycles again: a buzz at 150 Hz with a whine at 1,200 Hz, looped while saws are carried.
    a = loop_tone(150, 75, "saw")
    b = loop_tone(1200, 600, "sine")
    return normalise(mix((a, 0.6), (b, 0.15)), 0.35)


def drone_loop():
    n = seconds(0.5)
    out = []
    for i in range(n):
        t = i / RATE
        out.append(math.sin(2 * math.pi * 180 * t) * (0.6 + 0.4 * math.sin(2 * math.pi * 24 * t))
                   + 0.3 * math.sin(2 * math.pi * 360 * t))
    return normalise(out, 0.3)


def bomb_drop():
    return normalise(shaped(tone(1400, 0.45, "sine", 500), 0.01, 0.45, 0.7), 0.35)


def machine_gun_shot():
    return normalise(mix((shaped(noise(0.07, 0.2), 0.0005, 0.07, 3), 1.0),
                         (shaped(tone(160, 0.07, "square", 80), 0.0005, 0.07, 3), 0.4)), 0.55)


def gas_hiss():
    n = seconds(0.7)
    env = [min(1, i / seconds(0.1)) * (1 - i / n) for i in range(n)]
    return normalise(mul(noise(0.7, 0.1), env), 0.35)


def pickup_gem():
    return normalise(concat(shaped(tone(note("E6"), 0.05, "sine"), 0.002, 0.05, 1),
                            shaped(tone(note("B6"), 0.08, "sine"), 0.002, 0.08, 2)), 0.45)


def pickup_health():
    return normalise(concat(shaped(tone(note("C5"), 0.1, "tri"), 0.005, 0.1, 1),
                            shaped(tone(note("G5"), 0.2, "tri"), 0.005, 0.2, 2)), 0.55)


def level_up():
    notes = ["C5", "E5", "G5", "C6"]
    parts = [shaped(mix((tone(note(n), 0.11, "square", duty=0.25), 0.4), (tone(note(n) * 2, 0.11, "sine"), 0.3)),
                    0.003, 0.11, 1.2) for n in notes[:-1]]
    parts.append(shaped(mix((tone(note("C6"), 0.5, "square", duty=0.25), 0.4), (tone(note("C7"), 0.5, "sine"), 0.2)),
                        0.003, 0.5, 2))
    return normalise(concat(*parts), 0.6)


def power_up():
    return normalise(mix((shaped(tone(300, 0.5, "square", 1200, duty=0.4), 0.01, 0.5, 1.3), 0.4),
                         (shaped(tone(600, 0.5, "sine", 2400), 0.01, 0.5, 1.3), 0.3)), 0.55)


def freeze():
    parts = [shaped(tone(note(n), 0.09, "sine"), 0.002, 0.09, 2) for n in ["B6", "G6", "E7", "B6", "E7", "G7"]]
    return normalise(mix((concat(*parts), 0.6), (shaped(noise(0.54, 0.0), 0.05, 0.54, 2), 0.08)), 0.5)


def magnet():
    n = seconds(0.6)
    out = []
    phase = 0.0
    for i in range(n):
        f = 400 + 150 * math.sin(2 * math.pi * 9 * i / RATE) + 300 * i / n
        phase += f / RATE
        out.append(math.sin(2 * math.pi * phase))
    return normalise(shaped(out, 0.02, 0.6, 1.2), 0.45)


def button_tap():
    return normalise(shaped(tone(1800, 0.035, "sine", 1200), 0.0005, 0.035, 2), 0.4)


def sting(notes, step, tail, shape):
    parts = [shaped(mix((tone(note(n), step, shape), 0.5), (tone(note(n) / 2, step, "sine"), 0.3)), 0.005, step, 1)
             for n in notes[:-1]]
    parts.append(shaped(mix((tone(note(notes[-1]), tail, shape), 0.5), (tone(note(notes[-1]) / 2, tail, "sine"), 0.3)),
                        0.005, tail, 1.5))
    return normalise(concat(*parts), 0.7)


# ---- music ----

def drum_kick():
    return shaped(tone(110, 0.18, "sine", 40), 0.001, 0.18, 2)


def drum_snare():
    return mix((shaped(noise(0.14, 0.3), 0.001, 0.14, 2.5), 0.7), (shaped(tone(190, 0.08, "tri"), 0.001, 0.08), 0.3))


def drum_hat():
    return shaped(noise(0.04, 0.0), 0.0005, 0.04, 3)


def place(track, sig, at, gain):
    start = seconds(at)
    for i, v in enumerate(sig):
        j = start + i
        if j >= len(track):
            break
        track[j] += v * gain


def music_run():
    bpm = 128
    beat = 60 / bpm
    bars = 8
    length = bars * 4 * beat
    track = [0.0] * seconds(length)
    kick, snare, hat = drum_kick(), drum_snare(), drum_hat()
    # A minor riff: i - VI - III - VII, two bars each.
    roots = ["A2", "F2", "C3", "G2"]
    lead = ["E5", "C5", "A4", "C5", "D5", "C5", "B4", "G4"]
    for bar in range(bars):
        root = note(roots[bar // 2])
        for b in range(4):
            t = (bar * 4 + b) * beat
            place(track, kick, t, 0.9)
            if b % 2 == 1:
                place(track, snare, t, 0.6)
            for half in range(2):
                place(track, hat, t + half * beat / 2, 0.25)
                bass = shaped(tone(root * (2 if half else 1), beat / 2 * 0.95, "saw"), 0.003, beat / 2, 1.5)
                place(track, bass, t + half * beat / 2, 0.35)
        lead_note = note(lead[bar])
        melody = shaped(mix((tone(lead_note, beat * 1.5, "square", duty=0.25), 0.5),
                            (tone(lead_note * 1.005, beat * 1.5, "square", duty=0.25), 0.3)), 0.01, beat * 1.5, 1.5)
        place(track, melody, bar * 4 * beat, 0.22)
        place(track, melody, bar * 4 * beat + 2 * beat, 0.16)
    return normalise(track, 0.6)


def music_menu():
    bpm = 90
    beat = 60 / bpm
    bars = 4
    length = bars * 4 * beat
    track = [0.0] * seconds(length)
    chords = [["A3", "C4", "E4"], ["F3", "A3", "C4"], ["C3", "E3", "G3"], ["G3", "B3", "D4"]]
    arp = [0, 1, 2, 1]
    for bar, chord in enumerate(chords):
        pad = mix(*[(tone(note(n), 4 * beat, "tri"), 0.25) for n in chord])
        pad = mul(pad, [min(1, i / seconds(0.4), (seconds(4 * beat) - i) / seconds(0.4)) for i in range(len(pad))])
        place(track, pad, bar * 4 * beat, 0.6)
        for b in range(8):
            n = note(chord[arp[b % 4]]) * 2
            place(track, shaped(tone(n, beat / 2, "sine"), 0.005, beat / 2, 2), bar * 4 * beat + b * beat / 2, 0.25)
    return normalise(track, 0.5)


SOUNDS = {
    "engine_hum": engine_hum,
    "ram_thud": ram_thud,
    "car_hit": car_hit,
    "enemy_hit": enemy_hit,
    "enemy_death": enemy_death,
    "explosion": explosion,
    "nuke": lambda: explosion(1.6),
    "chain_swing": chain_swing,
    "rocket_launch": rocket_launch,
    "molotov_throw": molotov_throw,
    "saw_loop": saw_loop,
    "drone_loop": drone_loop,
    "bomb_drop": bomb_drop,
    "machine_gun": machine_gun_shot,
    "gas_hiss": gas_hiss,
    "pickup_gem": pickup_gem,
    "pickup_health": pickup_health,
    "level_up": level_up,
    "power_up": power_up,
    "freeze": freeze,
    "magnet": magnet,
    "button_tap": button_tap,
    "win": lambda: sting(["C5", "E5", "G5", "C6"], 0.15, 0.9, "square"),
    "loss": lambda: sting(["A4", "F4", "D4", "A3"], 0.22, 1.0, "tri"),
    "music_run": music_run,
    "music_menu": music_menu,
}


def write(name, samples):
    path = os.path.join(OUT, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, v)) * 32767)) for v in samples))
    return path


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, make in SOUNDS.items():
        samples = make()
        write(name, samples)
        print(f"{name}.wav  {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
