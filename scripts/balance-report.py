#!/usr/bin/env python3
"""Plays the balance simulation of every level and player profile and writes its tables, targets and charts.

    scripts/balance-report.py [--runs 300] [--jobs 6] [--levels 1 2 3] [--profiles reference random nopickups]
                              [--no-pickup-trials] [--exe PATH] [--reuse]

For each level and profile it runs `hordedrive --simulate RUNS --jobs JOBS --level L --profile P` (seeds
1..RUNS) and keeps the summary in docs/balance/levelL-P.json. Unless --no-pickup-trials, it also plays level 1
with the reference player once for each power-up and the health pack taken out of every drop list (a copy of
the assets in a temporary folder, `--assets`), kept as docs/balance/level1-reference-without-KIND.json. It writes
the tables and the targets with their figures between the markers of docs/BALANCE.md and draws the charts in
docs/balance/. With --reuse it skips the simulations and redraws from the summaries already there (leaving out, and naming,
any that are missing).

Python 3 standard library only: the PNGs are rasterised here with a small built-in bitmap font.
"""

import argparse
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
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
# The pickups taken out of the drop lists one at a time, and their templates.
TRIALS = {"health": "pickups/health", "nuke": "pickups/nuke", "magnet": "pickups/magnet",
          "freeze": "pickups/freeze", "fire": "pickups/fire", "speed": "pickups/speed"}
PROFILE_COLOURS = {"reference": (52, 120, 200), "random": (230, 140, 30), "nopickups": (120, 120, 120),
                   "classic": (60, 160, 90)}
LEVEL_COLOURS = [(52, 120, 200), (230, 140, 30), (190, 50, 60), (60, 160, 90)]


# ---- simulation ----------------------------------------------------------------------------------------------

def summary_name(level, profile, without=None):
    return "level%d-%s%s.json" % (level, profile, "-without-" + without if without else "")


def simulate(exe, runs, jobs, level, profile, without=None, assets=None):
    report = os.path.join(OUT, summary_name(level, profile, without))
    command = [exe, "--simulate", str(runs), "--jobs", str(jobs), "--level", str(level), "--profile", profile,
               "--report", report]
    if assets:
        command += ["--assets", assets]
    print("balance-report: " + " ".join(command), flush=True)
    done = subprocess.run(command)
    if done.returncode != 0:
        sys.exit("balance-report: the simulation of level %d (%s) failed (exit %d)" % (level, profile, done.returncode))
    return load(summary_name(level, profile, without))


def strip_comments(text):
    return re.sub(r"^\s*//.*$", "", text, flags=re.M)


def without_pickup(source, template, target):
    """A copy of the assets folder `source` at `target` in which no drop list holds `template`."""
    shutil.copytree(source, target)
    entry = {"template": template}

    def prune(node):
        if isinstance(node, list):
            return [prune(n) for n in node if n != entry]
        if isinstance(node, dict):
            return {k: prune(v) for k, v in node.items()}
        return node

    for folder in ("templates/enemies", "templates/boxes"):
        for name in os.listdir(os.path.join(target, folder)):
            path = os.path.join(target, folder, name)
            with open(path) as f:
                data = json.loads(strip_comments(f.read()))
            with open(path, "w") as f:
                json.dump(prune(data), f, indent=1)


def kept(name):
    """Whether a summary is there to redraw from; --reuse leaves out (and names) the ones that are not."""
    if os.path.exists(os.path.join(OUT, name)):
        return True
    print("balance-report: no %s in %s: left out" % (name, OUT), flush=True)
    return False


def load(name):
    path = os.path.join(OUT, name)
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


def pct(v):
    return "-" if v is None else "%.0f%%" % (100 * v)


def num(v, fmt="%.1f"):
    return "-" if v is None else fmt % v


def targets(summaries, trials):
    """Each target of the balance with its figure and whether it is met: (target, figure, met)."""
    rows = []
    ref = {l: summaries.get((l, "reference")) for l in (1, 2, 3)}
    r1, r2, r3 = ref[1], ref[2], ref[3]
    if r1:
        alive = r1.get("alive_per_minute_median", [])
        if len(alive) >= 14 and alive[2] and alive[13] is not None:
            ratio = alive[13] / alive[2]
            rows.append(("Level 1: enemies alive at minute 14 at least 5 times those at minute 3",
                         "%.0f / %.0f = %.1f times" % (alive[13], alive[2], ratio), ratio >= 5))
    if r3:
        late = [a for a in r3.get("alive_per_minute_median", [])[11:15] if a is not None]
        if late:
            rows.append(("Level 3: more than 1,000 enemies alive in its late minutes (median run, minutes 12-15)",
                         "%.0f at most" % max(late), max(late) > 1000))
    for level, r in sorted(ref.items()):
        if not r:
            continue
        ups = [u for u in r.get("level_ups_per_minute_median", []) if u is not None]
        if ups:
            rows.append(("Level %d: at least 0.8 level-ups a minute in every minute of the median run" % level,
                         "lowest minute %.1f" % min(ups), min(ups) >= 0.8))
        choices = (r.get("choices_in_won_runs") or {}).get("median")
        rows.append(("Level %d: 25 or more choices in the median won run" % level, num(choices, "%.0f"),
                     choices is not None and choices >= 25))
        top = r.get("top_grade_in_won_runs")
        rows.append(("Level %d: a weapon at its top grade in most won runs" % level, pct(top),
                     top is not None and top > 0.5))
    if r1:
        base = r1["win_rate"]
        moves = []
        for kind, n in sorted(r1.get("never_taken", {}).items()):
            if n.get("win_rate") is not None and n.get("runs", 0) > 0:
                moves.append((abs(n["win_rate"] - base), kind, n["win_rate"], n["runs"]))
        if moves:
            worst = max(moves)
            rows.append(("Level 1: never taking any one kind moves the win rate by 12 points at most",
                         "largest: %s, %s over %d runs against %s" % (worst[1], pct(worst[2]), worst[3], pct(base)),
                         worst[0] <= 0.12))
        for kind, t in sorted(trials.items()):
            drop = base - t["win_rate"]
            rows.append(("Level 1: without %s in the drop lists the win rate falls by 4 points or more" % kind,
                         "%s against %s (%+.0f points)" % (pct(t["win_rate"]), pct(base), -100 * drop), drop >= 0.04))
        rows.append(("Level 1 (reference player): won in 40-60%", pct(base), 0.4 <= base <= 0.6))
        late = r1.get("losses_after_minute_10")
        rows.append(("Level 1: at least a quarter of the losses after minute 10", pct(late),
                     late is not None and late >= 0.25))
    if r1 and r2:
        rows.append(("Level 2 won at least 10 points below level 1", "%s against %s" % (pct(r2["win_rate"]), pct(r1["win_rate"])),
                     r2["win_rate"] <= r1["win_rate"] - 0.1))
    if r2 and r3:
        rows.append(("Level 3 won at least 10 points below level 2", "%s against %s" % (pct(r3["win_rate"]), pct(r2["win_rate"])),
                     r3["win_rate"] <= r2["win_rate"] - 0.1))
    return rows


def tables(summaries, trials, runs, jobs, profiles, levels):
    out = []
    out.append("Made by `scripts/balance-report.py --runs %d --jobs %d --levels %s --profiles %s` (that is, `hordedrive "
               "--simulate %d --jobs %d --level L --profile P` for each level and profile, seeds 1 to %d%s)." % (
                   runs, jobs, " ".join(map(str, levels)), " ".join(profiles), runs, jobs, runs,
                   ", and level 1 with each power-up and the health pack out of the drop lists" if trials else ""))
    counts = {}
    for (level, profile), s in sorted(summaries.items()):
        counts.setdefault(s["runs"], []).append("level %d %s" % (level, profile))
    for kind, t in sorted(trials.items()):
        counts.setdefault(t["runs"], []).append("level 1 without %s" % kind)
    if len(counts) > 1:
        # Summaries kept from sittings of different sizes (--reuse): say which has how many seeds.
        out.append("")
        out.append("Not every summary has the same number of seeds: " + "; ".join(
            "%d seeds for %s" % (n, ", ".join(names)) for n, names in sorted(counts.items(), reverse=True)) + ".")
    out.append("")
    out.append("### Targets")
    out.append("")
    out.append("| Target | Figure | Met |")
    out.append("|---|---|---|")
    for target, figure, met in targets(summaries, trials):
        out.append("| %s | %s | %s |" % (target, figure, "yes" if met else "**no**"))
    out.append("")
    out.append("### Runs")
    out.append("")
    out.append("| Level | Profile | Runs | Won | Time survived, s (min / q1 / median / q3 / max) | Kills (median) "
               "| Player level (median) | Choices in won runs (median) | Bosses killed / met (median) "
               "| Losses after minute 10 |")
    out.append("|---|---|---|---|---|---|---|---|---|---|")
    for (level, profile) in sorted(summaries):
        s = summaries[(level, profile)]
        bosses = "%.0f / %.0f" % (s["boss_kills"]["median"], s["bosses_spawned"]["median"]) if s.get("boss_kills") else "-"
        out.append("| %d | %s | %d | %.0f%% | %s | %.0f | %.0f | %s | %s | %s |" % (
            level, profile, s["ended"], 100 * s["win_rate"], spread(s["time_survived"]), s["kills"]["median"],
            s["player_level"]["median"], num((s.get("choices_in_won_runs") or {}).get("median"), "%.0f"), bosses,
            pct(s.get("losses_after_minute_10"))))
    out.append("")
    ref = {l: summaries[(l, "reference")] for l in levels if (l, "reference") in summaries}
    if ref:
        def per_minute(key, fmt):
            minutes = max(len(r.get(key, [])) for r in ref.values())
            rows = ["| Level | " + " | ".join("%d" % (m + 1) for m in range(minutes)) + " |",
                    "|---|" + "---|" * minutes]
            for level, r in sorted(ref.items()):
                v = r.get(key, [])
                rows.append("| %d | %s |" % (level, " | ".join(
                    fmt % v[m] if m < len(v) and v[m] is not None else "-" for m in range(minutes))))
            return rows
        out.append("Reference player, minute by minute of the session clock. Level-ups (mean over the runs that "
                   "played the whole minute):")
        out.append("")
        out += per_minute("level_ups_per_minute_mean", "%.1f")
        out.append("")
        out.append("Enemies alive half-way through the minute (median over the runs still going):")
        out.append("")
        out += per_minute("alive_per_minute_median", "%.0f")
        out.append("")
        out.append("Damage the car took per minute (mean over the runs still going):")
        out.append("")
        out += per_minute("damage_taken_per_minute", "%.0f")
        out.append("")
        out.append("Health the car gained per minute (health packs, mean over the runs still going):")
        out.append("")
        out += per_minute("healed_per_minute", "%.0f")
        out.append("")
        out.append("Weapon kinds (reference player): share of all damage dealt, share of runs that picked the kind, "
                   "and the win rate of the runs that never took it (the chain ball is carried from the start).")
        out.append("")
        out.append("| Kind | " + " | ".join("Level %d damage | picked | won without" % l for l in sorted(ref)) + " |")
        out.append("|---|" + "---|---|---|" * len(ref))
        for kind in KINDS:
            cells = []
            for level in sorted(ref):
                w = ref[level]["weapons"].get(kind, {})
                never = ref[level].get("never_taken", {}).get(kind, {})
                cells.append("%.1f%%" % (100 * w.get("damage_share", 0)))
                cells.append("%.0f%%" % (100 * w.get("pick_rate", 0)))
                cells.append("%s of %d" % (pct(never.get("win_rate")), never.get("runs", 0)) if never else "-")
            out.append("| %s | %s |" % (kind, " | ".join(cells)))
        out.append("")
        out.append("Pickups collected per run (mean, reference player):")
        out.append("")
        out.append("| Level | " + " | ".join(PICKUPS) + " |")
        out.append("|---|" + "---|" * len(PICKUPS))
        for level, r in sorted(ref.items()):
            p = r["pickups"]
            out.append("| %d | %s |" % (level, " | ".join("%.1f" % p.get(k, {}).get("per_run", 0) for k in PICKUPS)))
        out.append("")
    if trials:
        out.append("Level 1, reference player, with one pickup out of every drop list:")
        out.append("")
        out.append("| Without | Won | Time survived (median) |")
        out.append("|---|---|---|")
        for kind, t in sorted(trials.items()):
            out.append("| %s | %s | %.0f |" % (kind, pct(t["win_rate"]), t["time_survived"]["median"]))
        out.append("")
    for name, title in (("win-rate.png", "Win rate per profile"), ("level-ups.png", "Level-ups per minute"),
                        ("alive.png", "Enemies alive per minute"), ("pressure.png", "Damage taken and healed per minute"),
                        ("time-survived.png", "Time survived per level"), ("damage-share.png", "Damage share per weapon kind")):
        out.append("![%s](balance/%s)" % (title, name))
        out.append("")
    return "\n".join(out).rstrip()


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

def colour_of(level):
    return LEVEL_COLOURS[(level - 1) % len(LEVEL_COLOURS)]


def chart_bars(path, title, labels, series, ylabel, xlabel="", fmt=lambda v: "%g" % v, line=None):
    """Grouped bars: `series` is a list of (name, colour, values by label)."""
    values = [v for _, _, vs in series for v in vs if v is not None]
    ymax = max(values + [line[0] if line else 0, 1e-9]) or 1
    c = Canvas(1200, 560)
    left, top, right, bottom = 90, 70, 1000, 470
    to_y = axes(c, left, top, right, bottom, ymax, fmt, title)
    if line:
        y = to_y(line[0])
        for x in range(left, right, 14):
            c.rect(x, y, x + 8, y + 2, (200, 40, 40))
        c.text(right - 4, y - 18, line[1], colour=(200, 40, 40), anchor="right")
    group = (right - left) / max(1, len(labels))
    bar = (group - 8) / max(1, len(series))
    for b, label in enumerate(labels):
        for i, (_, colour, vs) in enumerate(series):
            if b < len(vs) and vs[b] is not None:
                x = left + b * group + 4 + i * bar
                c.rect(x, to_y(vs[b]), x + bar - 1, bottom, colour)
        c.text(left + b * group + group / 2, bottom + 12, label, anchor="centre")
    if xlabel:
        c.text((left + right) // 2, bottom + 42, xlabel, anchor="centre")
    c.text(30, top - 34, ylabel)
    for i, (name, colour, _) in enumerate(series):
        c.rect(right + 30, top + 10 + i * 24, right + 46, top + 26 + i * 24, colour)
        c.text(right + 54, top + 11 + i * 24, name)
    c.save(path)


def minutes_of(summaries, key):
    return max([len(s.get(key, [])) for s in summaries] + [1])


def charts(summaries):
    ref = {l: s for (l, p), s in summaries.items() if p == "reference"}
    levels = sorted({l for l, _ in summaries})
    profiles = [p for p in ("reference", "random", "nopickups", "classic") if any(q == p for _, q in summaries)]
    chart_bars(os.path.join(OUT, "win-rate.png"), "WIN RATE PER LEVEL AND PROFILE", ["LEVEL %d" % l for l in levels],
               [(p.upper(), PROFILE_COLOURS.get(p, (90, 90, 90)),
                 [100 * summaries[(l, p)]["win_rate"] if (l, p) in summaries else None for l in levels]) for p in profiles],
               "WON", fmt=lambda v: "%g%%" % v)
    if not ref:
        return
    def series(key, scale=1):
        return [("LEVEL %d" % l, colour_of(l), [None if v is None else v * scale for v in s.get(key, [])])
                for l, s in sorted(ref.items())]
    m = minutes_of(ref.values(), "level_ups_per_minute_mean")
    chart_bars(os.path.join(OUT, "level-ups.png"), "LEVEL-UPS PER MINUTE (REFERENCE PLAYER, MEAN)",
               ["%d" % (i + 1) for i in range(m)], series("level_ups_per_minute_mean"), "LEVEL-UPS",
               "MINUTE OF THE RUN", line=(0.8, "0.8"))
    m = minutes_of(ref.values(), "alive_per_minute_median")
    chart_bars(os.path.join(OUT, "alive.png"), "ENEMIES ALIVE (REFERENCE PLAYER, MEDIAN RUN)",
               ["%d" % (i + 1) for i in range(m)], series("alive_per_minute_median"), "ENEMIES", "MINUTE OF THE RUN")
    pressure = []
    for l, s in sorted(ref.items()):
        pressure.append(("TAKEN %d" % l, colour_of(l), s.get("damage_taken_per_minute", [])))
        pressure.append(("HEALED %d" % l, tuple(min(255, c + 90) for c in colour_of(l)), s.get("healed_per_minute", [])))
    m = minutes_of(ref.values(), "damage_taken_per_minute")
    chart_bars(os.path.join(OUT, "pressure.png"), "DAMAGE TAKEN AND HEALED PER MINUTE (RUNS STILL GOING)",
               ["%d" % (i + 1) for i in range(m)], pressure, "HEALTH", "MINUTE OF THE RUN")
    bins = 16
    survived = []
    for l, s in sorted(ref.items()):
        h = [0] * bins
        for run in s["per_run"]:
            h[bins - 1 if run["outcome"] == "win" else min(bins - 2, int(run["time_survived"]) // 60)] += 1
        survived.append(("LEVEL %d" % l, colour_of(l), h))
    chart_bars(os.path.join(OUT, "time-survived.png"), "TIME SURVIVED: RUNS LOST IN EACH MINUTE, AND WON",
               ["WON" if b == bins - 1 else "%d" % (b + 1) for b in range(bins)], survived, "RUNS",
               "MINUTE OF THE RUN IN WHICH THE CAR WAS DESTROYED")
    chart_bars(os.path.join(OUT, "damage-share.png"), "SHARE OF ALL DAMAGE BY WEAPON KIND (REFERENCE PLAYER)",
               [SHORT[k] for k in KINDS],
               [("LEVEL %d" % l, colour_of(l), [100 * s["weapons"].get(k, {}).get("damage_share", 0) for k in KINDS])
                for l, s in sorted(ref.items())], "", fmt=lambda v: "%g%%" % v, line=(40, "40%"))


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
    parser = argparse.ArgumentParser(description="Balance tables, targets and charts from seeded autoplay runs.")
    parser.add_argument("--runs", type=int, default=300)
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--levels", type=int, nargs="+", default=[1, 2, 3])
    parser.add_argument("--profiles", nargs="+", default=["reference", "random", "nopickups"])
    parser.add_argument("--no-pickup-trials", action="store_true",
                        help="skip the level 1 runs with one pickup out of the drop lists")
    parser.add_argument("--exe", default=os.path.join(ROOT, "build", "release", "apps", "hordedrive", "hordedrive"))
    parser.add_argument("--reuse", action="store_true", help="redraw from the summaries in docs/balance/")
    args = parser.parse_args()
    if args.runs < 1 or args.jobs < 1 or any(l < 1 for l in args.levels):
        parser.error("runs, jobs and levels are positive numbers")
    os.makedirs(OUT, exist_ok=True)
    if not args.reuse and not os.access(args.exe, os.X_OK):
        sys.exit("balance-report: no executable at %s (build the release preset, or pass --exe)" % args.exe)
    summaries = {}
    for level in args.levels:
        for profile in args.profiles:
            if args.reuse and not kept(summary_name(level, profile)):
                continue
            summaries[(level, profile)] = (load(summary_name(level, profile)) if args.reuse
                                           else simulate(args.exe, args.runs, args.jobs, level, profile))
    if not summaries:
        sys.exit("balance-report: no summaries in %s to redraw from" % OUT)
    trials = {}
    if not args.no_pickup_trials and 1 in args.levels and "reference" in args.profiles:
        with tempfile.TemporaryDirectory(prefix="balance-") as work:
            for kind, template in sorted(TRIALS.items()):
                if args.reuse:
                    if kept(summary_name(1, "reference", kind)):
                        trials[kind] = load(summary_name(1, "reference", kind))
                    continue
                assets = os.path.join(work, kind)
                without_pickup(os.path.join(ROOT, "assets"), template, assets)
                trials[kind] = simulate(args.exe, args.runs, args.jobs, 1, "reference", kind, assets)
    read_kinds(summaries)
    runs = max(s["runs"] for s in summaries.values())
    write_tables(tables(summaries, trials, runs, args.jobs, args.profiles, args.levels))
    charts(summaries)
    print("balance-report: wrote %s and the charts in %s" % (DOCUMENT, OUT))


if __name__ == "__main__":
    main()
