#!/usr/bin/env python3
"""Plays the balance simulation with the garage at three spends and writes its table into docs/BALANCE.md.

    scripts/garage-table.py [--runs 100] [--jobs 4] [--levels 1 2 3] [--exe PATH] [--reuse]

For each level and each garage state of docs/balance/garage-SPEND.json (none, half, all) it runs
`hordedrive --simulate RUNS --jobs JOBS --level L --garage docs/balance/garage-SPEND.json` (seeds 1..RUNS), keeps
the summary in docs/balance/garage-levelL-SPEND.json and writes the table between the garage markers of
docs/BALANCE.md. With --reuse it skips the simulations and rewrites the table from the summaries already there.
Python 3 standard library only.
"""

import argparse
import json
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "docs", "balance")
DOCUMENT = os.path.join(ROOT, "docs", "BALANCE.md")
ROOT_SCENE = os.path.join(ROOT, "assets", "scenes", "root.json")
BEGIN = "<!-- garage-table: begin (written by scripts/garage-table.py) -->"
END = "<!-- garage-table: end -->"
SPENDS = ["none", "half", "all"]


def prices():
    """Each upgrade's rank prices, read from the Garage component of the root scene."""
    text = open(ROOT_SCENE).read()
    found = {}
    for m in re.finditer(r'"id":\s*"([a-z_]+)".*?"prices":\s*\[([0-9,\s]*)\]', text, re.S):
        found[m.group(1)] = [int(x) for x in m.group(2).split(",") if x.strip()]
    return found


def spend_of(state, table):
    return sum(sum(table.get(k, [])[:v]) for k, v in state.items())


def summary_path(level, spend):
    return os.path.join(OUT, "garage-level%d-%s.json" % (level, spend))


def simulate(exe, runs, jobs, level, spend):
    command = [exe, "--simulate", str(runs), "--jobs", str(jobs), "--level", str(level),
               "--garage", os.path.join(OUT, "garage-%s.json" % spend), "--report", summary_path(level, spend)]
    print("garage-table: " + " ".join(command), flush=True)
    done = subprocess.run(command)
    if done.returncode != 0:
        sys.exit("garage-table: level %d, spend %s failed (exit %d)" % (level, spend, done.returncode))


def load(path):
    try:
        with open(path) as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        sys.exit("garage-table: %s: %s" % (path, e))


def table(levels, runs):
    costs = prices()
    total = sum(sum(p) for p in costs.values())
    lines = ["Made by `scripts/garage-table.py --runs %d` (that is, `hordedrive --simulate %d --level L --garage "
             "docs/balance/garage-SPEND.json` for each level and spend, seeds 1 to %d)." % (runs, runs, runs), "",
             "| Level | Garage | Coins spent | Runs | Won | Time survived, s (median) | Coins a run (median / mean) "
             "| Revives a run | Rerolls, skips, banishes a run |",
             "|---|---|---|---|---|---|---|---|---|"]
    for level in levels:
        for spend in SPENDS:
            state = load(os.path.join(OUT, "garage-%s.json" % spend))
            s = load(summary_path(level, spend))
            coins = s.get("coins") or {}
            spent = s.get("per_run_spent") or {}
            lines.append("| %d | %s | %d of %d | %d | %.0f%% | %.0f | %.0f / %.0f | %.2f | %.2f, %.2f, %.2f |" % (
                level, spend, spend_of(state, costs), total, s.get("ended", 0), 100 * s.get("win_rate", 0),
                (s.get("time_survived") or {}).get("median", 0), coins.get("median", 0), coins.get("mean", 0),
                spent.get("revives", 0), spent.get("rerolls", 0), spent.get("skips", 0), spent.get("banishes", 0)))
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=100)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--levels", type=int, nargs="+", default=[1, 2, 3])
    parser.add_argument("--exe", default=None)
    parser.add_argument("--reuse", action="store_true")
    args = parser.parse_args()
    exe = args.exe
    if not exe:
        for preset in ("release", "debug"):
            candidate = os.path.join(ROOT, "build", preset, "apps", "hordedrive", "hordedrive")
            if os.access(candidate, os.X_OK):
                exe = candidate
                break
    if not args.reuse:
        if not exe:
            sys.exit("garage-table: no hordedrive executable (build one, or give --exe)")
        for level in args.levels:
            for spend in SPENDS:
                simulate(exe, args.runs, args.jobs, level, spend)
    text = open(DOCUMENT).read()
    if BEGIN not in text or END not in text:
        sys.exit("garage-table: %s has no garage-table markers" % DOCUMENT)
    head, rest = text.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    with open(DOCUMENT, "w") as f:
        f.write(head + BEGIN + "\n" + table(args.levels, args.runs) + "\n" + END + tail)
    print("garage-table: wrote the table into %s" % DOCUMENT)


if __name__ == "__main__":
    main()
