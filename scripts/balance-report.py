#!/usr/bin/env python3
"""Plays the balance simulation of every level and writes its tables and charts.

    scripts/balance-report.py [--runs 100] [--jobs 8] [--levels 1 2 3] [--exe PATH] [--reuse]

For each level it runs `hordedrive --simulate RUNS --jobs JOBS --level L` (seeds 1..RUNS), keeps the summary in
docs/balance/levelL.json, writes the tables between the markers of docs/BALANCE.md and draws the charts
docs/balance/time-survived.png, docs/balance/damage-share.png and docs/balance/pressure.png. With --reuse it
skips the simulations and redraws from the summaries already there.

Python 3 standard library only: the PNGs are rasterised here with a small built-in bitmap font.
"""

import argparse
import json
import os
import struct
import subprocess
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DOCS = os.path.join(ROOT, "docs")
OUT = os.path.join(DOCS, "balance")
DOCUMENT = os.path.join(DOCS, "BALANCE.md")
BEGIN = "<!-- balance-tables: begin (written by scripts/balance-report.py) -->"
END = "<!-- balance-tables: end -->"
# The weapon kinds and their chart labels, in the registry's order: read from the simulation summary's
# "weapon_kinds" (the executable's weapons/WeaponKinds.h), never kept here.
KINDS = []
SHORT = {}
PICKUPS = ["gem", "health", "nuke", "magnet", "freeze", "fire", "speed"]
LEVEL_COLOURS = [(52, 120, 200), (230, 140, 30), (190, 50, 60), (60, 160, 90)]


# ---- simulation ----------------------------------------------------------------------------------------------

def simulate(exe, runs, jobs, level):
    report = os.path.join(OUT, "level%d.json" % level)
    command = [exe, "--simulate", str(runs), "--jobs", str(jobs), "--level", str(level), "--report", report]
    print("balance-report: " + " ".join(command), flush=True)
    done = subprocess.run(command)
    if done.returncode != 0:
        sys.exit("balance-report: the simulation of level %d failed (exit %d)" % (level, done.returncode))
    return load(level)


def load(level):
    path = os.path.join(OUT, "level%d.json" % level)
    try:
        with open(path) as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        sys.exit("balance-report: %s: %s" % (path, e))


# ---- tables --------------------------------------------------------------------------------------------------

def spread(s, fmt="%.0f"):
    if not s:
        return "-"
    return " / ".join(fmt % s[k] for k in ("min", "q1", "median", "q3", "max"))


def tables(summaries, runs, jobs):
    out = []
    levels = sorted(summaries)
    out.append("Made by `scripts/balance-report.py --runs %d --jobs %d` (that is, `hordedrive --simulate %d --jobs %d "
               "--level L` for each level, seeds 1 to %d)." % (runs, jobs, runs, jobs, runs))
    out.append("")
    out.append("| Level | Runs | Won | Time survived, s (min / q1 / median / q3 / max) | Kills (median) "
               "| Player level (median) | Bosses killed / met (median) | Damage taken (median) |")
    out.append("|---|---|---|---|---|---|---|---|")
    for level in levels:
        s = summaries[level]
        bosses = "%.0f / %.0f" % (s["boss_kills"]["median"], s["bosses_spawned"]["median"]) if s.get("boss_kills") else "-"
        out.append("| %d | %d | %.0f%% | %s | %.0f | %.0f | %s | %.0f |" % (
            level, s["ended"], 100 * s["win_rate"], spread(s["time_survived"]), s["kills"]["median"],
            s["player_level"]["median"], bosses, s["damage_taken"]["median"] if s.get("damage_taken") else 0))
    out.append("")
    out.append("Weapon kinds: share of all damage dealt over the runs, and the share of runs that picked the kind "
               "at a level-up (the chain ball is carried from the start).")
    out.append("")
    out.append("| Kind | " + " | ".join("Level %d damage | Level %d picked" % (l, l) for l in levels) + " |")
    out.append("|---|" + "---|---|" * len(levels))
    for kind in KINDS:
        cells = []
        for level in levels:
            w = summaries[level]["weapons"].get(kind, {})
            cells.append("%.1f%%" % (100 * w.get("damage_share", 0)))
            cells.append("%.0f%%" % (100 * w.get("pick_rate", 0)))
        out.append("| %s | %s |" % (kind, " | ".join(cells)))
    out.append("")
    out.append("Pickups collected per run (mean):")
    out.append("")
    out.append("| Level | " + " | ".join(PICKUPS) + " |")
    out.append("|---|" + "---|" * len(PICKUPS))
    for level in levels:
        p = summaries[level]["pickups"]
        out.append("| %d | %s |" % (level, " | ".join("%.1f" % p.get(k, {}).get("per_run", 0) for k in PICKUPS)))
    out.append("")
    out.append("Pressure: damage the car took per minute of the session clock (mean over the runs still going):")
    out.append("")
    minutes = max(len(summaries[l].get("damage_taken_per_minute", [])) for l in levels)
    out.append("| Level | " + " | ".join("%d" % (m + 1) for m in range(minutes)) + " |")
    out.append("|---|" + "---|" * minutes)
    for level in levels:
        d = summaries[level].get("damage_taken_per_minute", [])
        out.append("| %d | %s |" % (level, " | ".join("%.0f" % d[m] if m < len(d) else "-" for m in range(minutes))))
    out.append("")
    out.append("![Time survived per level](balance/time-survived.png)")
    out.append("")
    out.append("![Damage share per weapon kind](balance/damage-share.png)")
    out.append("")
    out.append("![Damage taken per minute](balance/pressure.png)")
    return "\n".join(out)


def write_tables(text):
    try:
        with open(DOCUMENT) as f:
            doc = f.read()
    except OSError:
        doc = "# Balance\n\n%s\n%s\n" % (BEGIN, END)
    if BEGIN not in doc or END not in doc:
        sys.exit("balance-report: %s lacks the markers %s ... %s" % (DOCUMENT, BEGIN, END))
    head, rest = doc.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    with open(DOCUMENT, "w") as f:
        f.write(head + BEGIN + "\n" + text + "\n" + END + tail)


# ---- a small raster canvas -----------------------------------------------------------------------------------

FONT = {  # 5 x 7 glyphs, one string of five bits per row
    "0": "01110 10001 10011 10101 11001 10001 01110", "1": "00100 01100 00100 00100 00100 00100 01110",
    "2": "01110 10001 00001 00010 00100 01000 11111", "3": "11110 00001 00001 01110 00001 00001 11110",
    "4": "00010 00110 01010 10010 11111 00010 00010", "5": "11111 10000 11110 00001 00001 10001 01110",
    "6": "00110 01000 10000 11110 10001 10001 01110", "7": "11111 00001 00010 00100 01000 01000 01000",
    "8": "01110 10001 10001 01110 10001 10001 01110", "9": "01110 10001 10001 01111 00001 00010 01100",
    "A": "01110 10001 10001 11111 10001 10001 10001", "B": "11110 10001 10001 11110 10001 10001 11110",
    "C": "01110 10001 10000 10000 10000 10001 01110", "D": "11110 10001 10001 10001 10001 10001 11110",
    "E": "11111 10000 10000 11110 10000 10000 11111", "F": "11111 10000 10000 11110 10000 10000 10000",
    "G": "01110 10001 10000 10111 10001 10001 01111", "H": "10001 10001 10001 11111 10001 10001 10001",
    "I": "01110 00100 00100 00100 00100 00100 01110", "J": "00111 00010 00010 00010 00010 10010 01100",
    "K": "10001 10010 10100 11000 10100 10010 10001", "L": "10000 10000 10000 10000 10000 10000 11111",
    "M": "10001 11011 10101 10101 10001 10001 10001", "N": "10001 10001 11001 10101 10011 10001 10001",
    "O": "01110 10001 10001 10001 10001 10001 01110", "P": "11110 10001 10001 11110 10000 10000 10000",
    "Q": "01110 10001 10001 10001 10101 10010 01101", "R": "11110 10001 10001 11110 10100 10010 10001",
    "S": "01111 10000 10000 01110 00001 00001 11110", "T": "11111 00100 00100 00100 00100 00100 00100",
    "U": "10001 10001 10001 10001 10001 10001 01110", "V": "10001 10001 10001 10001 10001 01010 00100",
    "W": "10001 10001 10001 10101 10101 10101 01010", "X": "10001 10001 01010 00100 01010 10001 10001",
    "Y": "10001 10001 01010 00100 00100 00100 00100", "Z": "11111 00001 00010 00100 01000 10000 11111",
    " ": "00000 00000 00000 00000 00000 00000 00000", ".": "00000 00000 00000 00000 00000 01100 01100",
    ",": "00000 00000 00000 00000 01100 00100 01000", ":": "00000 01100 01100 00000 01100 01100 00000",
    "-": "00000 00000 00000 11111 00000 00000 00000", "/": "00001 00010 00010 00100 01000 01000 10000",
    "%": "11001 11010 00010 00100 01000 01011 10011", "(": "00010 00100 01000 01000 01000 00100 00010",
    ")": "01000 00100 00010 00010 00010 00100 01000", "=": "00000 00000 11111 00000 11111 00000 00000",
}


class Canvas:
    def __init__(self, width, height, background=(255, 255, 255)):
        self.w, self.h = width, height
        self.px = bytearray(bytes(background) * (width * height))

    def rect(self, x0, y0, x1, y1, colour):
        x0, x1 = max(0, int(min(x0, x1))), min(self.w, int(max(x0, x1)))
        y0, y1 = max(0, int(min(y0, y1))), min(self.h, int(max(y0, y1)))
        row = bytes(colour) * (x1 - x0)
        for y in range(y0, y1):
            i = (y * self.w + x0) * 3
            self.px[i:i + len(row)] = row

    def text(self, x, y, s, colour=(30, 30, 30), scale=2, anchor="left"):
        s = s.upper()
        width = self.text_width(s, scale)
        if anchor == "centre":
            x -= width // 2
        elif anchor == "right":
            x -= width
        for ch in s:
            glyph = FONT.get(ch, FONT[" "]).split()
            for gy, bits in enumerate(glyph):
                for gx, bit in enumerate(bits):
                    if bit == "1":
                        self.rect(x + gx * scale, y + gy * scale, x + (gx + 1) * scale, y + (gy + 1) * scale, colour)
            x += 6 * scale

    @staticmethod
    def text_width(s, scale=2):
        return max(0, len(s) * 6 * scale - scale)

    def save(self, path):
        raw = bytearray()
        stride = self.w * 3
        for y in range(self.h):
            raw.append(0)
            raw += self.px[y * stride:(y + 1) * stride]

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


def nice_step(top, ticks=5):
    raw = max(top, 1e-9) / ticks
    for m in (1, 2, 2.5, 5, 10):
        step = m * 10 ** int(("%e" % raw).split("e")[1])
        if step >= raw:
            return step
    return raw


def axes(c, left, top, right, bottom, ymax, ylabel_fmt, title):
    """Frame, horizontal grid and y labels; returns the value-to-pixel mapping."""
    step = nice_step(ymax)
    top_value = step * max(1, -(-ymax // step))
    c.text((left + right) // 2, top - 34, title, anchor="centre")
    v = 0
    while v <= top_value + 1e-9:
        y = bottom - (bottom - top) * v / top_value
        c.rect(left, y, right, y + 1, (225, 225, 225))
        c.text(left - 8, y - 7, ylabel_fmt(v), scale=2, anchor="right")
        v += step
    c.rect(left, top, left + 2, bottom, (60, 60, 60))
    c.rect(left, bottom, right, bottom + 2, (60, 60, 60))
    return lambda value: bottom - (bottom - top) * value / top_value


def legend(c, x, y, levels):
    for i, level in enumerate(levels):
        colour = LEVEL_COLOURS[(level - 1) % len(LEVEL_COLOURS)]
        c.rect(x, y + i * 24, x + 16, y + i * 24 + 16, colour)
        c.text(x + 24, y + i * 24 + 1, "LEVEL %d" % level)


# ---- charts --------------------------------------------------------------------------------------------------

def chart_time_survived(summaries, path):
    """Runs per level by the minute in which they were lost, and the runs won (survived to the exit time)."""
    levels = sorted(summaries)
    bins = 16  # minutes 1 to 15 of a loss, then the wins
    counts = {}
    for level in levels:
        h = [0] * bins
        for run in summaries[level]["per_run"]:
            if run["outcome"] == "win":
                h[bins - 1] += 1
            else:
                h[min(bins - 2, int(run["time_survived"]) // 60)] += 1
        counts[level] = h
    ymax = max(max(h) for h in counts.values()) or 1
    c = Canvas(1200, 560)
    left, top, right, bottom = 90, 70, 1020, 470
    to_y = axes(c, left, top, right, bottom, ymax, lambda v: "%g" % v, "TIME SURVIVED: RUNS LOST IN EACH MINUTE, AND WON")
    group = (right - left) / bins
    bar = (group - 8) / len(levels)
    for b in range(bins):
        for i, level in enumerate(levels):
            x = left + b * group + 4 + i * bar
            c.rect(x, to_y(counts[level][b]), x + bar - 1, bottom, LEVEL_COLOURS[(level - 1) % len(LEVEL_COLOURS)])
        c.text(left + b * group + group / 2, bottom + 12, "WON" if b == bins - 1 else "%d" % (b + 1), anchor="centre")
    c.text((left + right) // 2, bottom + 42, "MINUTE OF THE RUN IN WHICH THE CAR WAS DESTROYED", anchor="centre")
    c.text(30, top - 34, "RUNS")
    legend(c, right + 30, top + 10, levels)
    c.save(path)


def chart_damage_share(summaries, path):
    levels = sorted(summaries)
    shares = {l: [100 * summaries[l]["weapons"].get(k, {}).get("damage_share", 0) for k in KINDS] for l in levels}
    ymax = max(45, max(max(s) for s in shares.values()))
    c = Canvas(1200, 560)
    left, top, right, bottom = 90, 70, 1020, 470
    to_y = axes(c, left, top, right, bottom, ymax, lambda v: "%g%%" % v, "SHARE OF ALL DAMAGE BY WEAPON KIND")
    # The ceiling no kind should pass.
    y40 = to_y(40)
    for x in range(left, right, 14):
        c.rect(x, y40, x + 8, y40 + 2, (200, 40, 40))
    c.text(right - 4, y40 - 18, "40%", colour=(200, 40, 40), anchor="right")
    group = (right - left) / len(KINDS)
    bar = (group - 16) / len(levels)
    for k, kind in enumerate(KINDS):
        for i, level in enumerate(levels):
            x = left + k * group + 8 + i * bar
            c.rect(x, to_y(shares[level][k]), x + bar - 1, bottom, LEVEL_COLOURS[(level - 1) % len(LEVEL_COLOURS)])
        c.text(left + k * group + group / 2, bottom + 12, SHORT[kind], anchor="centre")
    legend(c, right + 30, top + 10, levels)
    c.save(path)


def chart_pressure(summaries, path):
    levels = sorted(summaries)
    series = {l: summaries[l].get("damage_taken_per_minute", []) for l in levels}
    minutes = max(len(s) for s in series.values()) or 1
    ymax = max([max(s) for s in series.values() if s] + [1])
    c = Canvas(1200, 560)
    left, top, right, bottom = 90, 70, 1020, 470
    to_y = axes(c, left, top, right, bottom, ymax, lambda v: "%g" % v, "DAMAGE TAKEN PER MINUTE (RUNS STILL GOING)")
    group = (right - left) / minutes
    bar = (group - 8) / len(levels)
    for m in range(minutes):
        for i, level in enumerate(levels):
            s = series[level]
            if m < len(s):
                x = left + m * group + 4 + i * bar
                c.rect(x, to_y(s[m]), x + bar - 1, bottom, LEVEL_COLOURS[(level - 1) % len(LEVEL_COLOURS)])
        c.text(left + m * group + group / 2, bottom + 12, "%d" % (m + 1), anchor="centre")
    c.text((left + right) // 2, bottom + 42, "MINUTE OF THE RUN", anchor="centre")
    c.text(30, top - 34, "HEALTH")
    legend(c, right + 30, top + 10, levels)
    c.save(path)


def read_kinds(summaries):
    listed = [s["weapon_kinds"] for s in summaries.values() if "weapon_kinds" in s]
    if not listed:
        # Summaries written before they listed the kinds: the kinds they hold, by name.
        names = sorted({k for s in summaries.values() for k in s.get("weapons", {})})
        listed = [[{"name": n, "label": n.upper()[:7]} for n in names]]
    KINDS[:] = [k["name"] for k in listed[0]]
    SHORT.clear()
    SHORT.update({k["name"]: k["label"] for k in listed[0]})


def main():
    parser = argparse.ArgumentParser(description="Balance tables and charts from seeded autoplay runs.")
    parser.add_argument("--runs", type=int, default=100)
    parser.add_argument("--jobs", type=int, default=8)
    parser.add_argument("--levels", type=int, nargs="+", default=[1, 2, 3])
    parser.add_argument("--exe", default=os.path.join(ROOT, "build", "release", "apps", "hordedrive", "hordedrive"))
    parser.add_argument("--reuse", action="store_true", help="redraw from docs/balance/levelL.json")
    args = parser.parse_args()
    if args.runs < 1 or args.jobs < 1 or any(l < 1 for l in args.levels):
        parser.error("runs, jobs and levels are positive numbers")
    os.makedirs(OUT, exist_ok=True)
    if not args.reuse and not os.access(args.exe, os.X_OK):
        sys.exit("balance-report: no executable at %s (build the release preset, or pass --exe)" % args.exe)
    summaries = {}
    for level in args.levels:
        summaries[level] = load(level) if args.reuse else simulate(args.exe, args.runs, args.jobs, level)
    read_kinds(summaries)
    runs = max(s["runs"] for s in summaries.values())
    write_tables(tables(summaries, runs, args.jobs))
    chart_time_survived(summaries, os.path.join(OUT, "time-survived.png"))
    chart_damage_share(summaries, os.path.join(OUT, "damage-share.png"))
    chart_pressure(summaries, os.path.join(OUT, "pressure.png"))
    print("balance-report: wrote %s and the charts in %s" % (DOCUMENT, OUT))


if __name__ == "__main__":
    main()
