#!/usr/bin/env python3
"""Compares two reports of `hordedrive --report`: the play must be the same, timings may differ.

    scripts/compare-reports.py BEFORE.json AFTER.json

Prints every key where the two runs played differently (outcome, kills, spawned, picks, pickups, damage, frames,
...), then the speed and the slowest frame of each. Timings, memory and pool sizes are left out of the comparison:
they change with the machine and with pool tuning. Exit status 0 when the play is the same, 1 otherwise.
"""
import json
import sys

TIMING_KEYS = {"frame_ms", "wall_seconds", "startup_ms", "max_rss_mb", "rss_mb_by_run", "heap_mb_by_run", "pools"}


def differences(a, b, path=""):
    if isinstance(a, dict) and isinstance(b, dict):
        for key in sorted(set(a) | set(b)):
            if key in TIMING_KEYS:
                continue
            where = f"{path}/{key}"
            if key not in a or key not in b:
                yield f"{where}: only in {'after' if key not in a else 'before'}"
            else:
                yield from differences(a[key], b[key], where)
    elif isinstance(a, list) and isinstance(b, list) and len(a) == len(b):
        for i, (x, y) in enumerate(zip(a, b)):
            yield from differences(x, y, f"{path}[{i}]")
    elif a != b:
        yield f"{path}: {json.dumps(a)} -> {json.dumps(b)}"


def speed(report):
    return report["sim_seconds"] / max(report["wall_seconds"], 1e-9)


def slowest(report):
    frames = report.get("frame_ms", {})
    value = frames.get("max_outside_loads", frames.get("max"))
    return "?" if value is None else f"{value:.2f}"


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    reports = []
    for name in argv[1:]:
        try:
            with open(name) as f:
                reports.append(json.load(f))
        except (OSError, ValueError) as e:
            print(f"compare-reports: {name}: {e}", file=sys.stderr)
            return 2
    before, after = reports
    found = list(differences(before, after))
    for line in found:
        print(line)
    print("same play" if not found else f"{len(found)} differences",
          f"| speed {speed(before):.0f}x -> {speed(after):.0f}x real time"
          f" | slowest frame outside loads {slowest(before)} -> {slowest(after)} ms")
    return 0 if not found else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
