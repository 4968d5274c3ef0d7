#!/usr/bin/env python3
"""Runs benchmarks one to a fresh process, several times, alternating between builds, and prints medians.

    scripts/bench-fresh.py [--repeat 5] [--cpu N] [--json OUT] BENCH [BENCH ...] -- NAME [NAME ...]

BENCH is a `hordedrive_bench` executable (give two to compare a tree with the one before it); NAME a benchmark's
full name (`BM_Horde/10000`, `BM_Level10k`). For every name, round after round, each executable runs that one
benchmark in a process of its own, one after the other, so that the builds see the same minutes of the machine
and no benchmark inherits the caches, heap or huge pages of another. Prints, per name and executable, the median
CPU time per iteration with the least and the most of the rounds, the median of each counter (`per_enemy`,
`allocs`, ...), the machine's one-minute load average over the rounds, and, with two executables, the ratio of
their medians with the least and most ratio of a round. `--cpu` pins every process to one processor.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys


def run_one(bench, name, cpu):
    command = [bench, f"--benchmark_filter=^{name}(/|$)", "--benchmark_format=json"]
    if cpu is not None:
        command = ["taskset", "-c", str(cpu)] + command
    load = os.getloadavg()[0]
    done = subprocess.run(command, capture_output=True, text=True)
    if done.returncode != 0:
        raise RuntimeError(f"{bench} {name}: exit status {done.returncode}: {done.stderr.strip()[-400:]}")
    try:
        found = [b for b in json.loads(done.stdout)["benchmarks"] if b.get("run_type", "iteration") == "iteration"]
    except (ValueError, KeyError) as e:
        raise RuntimeError(f"{bench} {name}: unreadable output ({e})")
    if not found:
        raise RuntimeError(f"{bench} {name}: no benchmark of that name")
    b = found[0]
    if b.get("error_occurred"):
        raise RuntimeError(f"{bench} {name}: {b.get('error_message', 'skipped')}")
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
    skip = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations", "real_time",
            "cpu_time", "time_unit", "family_index", "per_family_instance_index", "aggregate_name", "label"}
    counters = {k: v for k, v in b.items() if k not in skip and isinstance(v, (int, float))}
    return {"cpu_ms": b["cpu_time"] * scale, "real_ms": b["real_time"] * scale, "load": load, "counters": counters}


def spread(values, fmt):
    return f"{fmt(statistics.median(values))} ({fmt(min(values))}-{fmt(max(values))})"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--repeat", type=int, default=5, help="fresh processes per benchmark and executable")
    parser.add_argument("--cpu", type=int, help="pin every process to this processor")
    parser.add_argument("--json", help="write every round's figures to this file")
    parser.add_argument("benches", nargs="+", metavar="BENCH", help="executables to run, alternating")
    argv = sys.argv[1:]
    if "--" not in argv:
        parser.error("give one or more executables, then --, then one or more benchmark names")
    cut = argv.index("--")
    names = argv[cut + 1:]
    args = parser.parse_args(argv[:cut])
    benches = args.benches
    if not names or args.repeat < 1:
        parser.error("give one or more benchmark names after -- and a --repeat of at least 1")
    for b in benches:
        if not os.access(b, os.X_OK):
            parser.error(f"{b}: not an executable")

    results = {name: {b: [] for b in benches} for name in names}
    for name in names:
        for round_ in range(args.repeat):
            for b in benches:
                try:
                    r = run_one(b, name, args.cpu)
                except RuntimeError as e:
                    print(f"bench-fresh: {e}", file=sys.stderr)
                    return 1
                results[name][b].append(r)
                print(f"  {name} round {round_ + 1}/{args.repeat} {b}: {r['cpu_ms']:.3f} ms (load {r['load']:.1f})",
                      file=sys.stderr, flush=True)

    for name in names:
        print(f"{name}")
        for b in benches:
            rounds = results[name][b]
            line = f"  {b}: {spread([r['cpu_ms'] for r in rounds], lambda v: f'{v:.3f}')} ms"
            for key in sorted(rounds[0]["counters"]):
                values = [r["counters"].get(key, 0) for r in rounds]
                if key.startswith("per_"):  # seconds per item (an inverted rate), shown in nanoseconds
                    line += f", {key} {spread([v * 1e9 for v in values], lambda v: f'{v:.1f}')} ns"
                else:
                    line += f", {key} {spread(values, lambda v: f'{v:.4g}')}"
            line += f", load {spread([r['load'] for r in rounds], lambda v: f'{v:.1f}')}"
            print(line)
        if len(benches) == 2:
            a, b = (results[name][x] for x in benches)
            ratios = [y["cpu_ms"] / x["cpu_ms"] for x, y in zip(a, b)]
            median = statistics.median(r["cpu_ms"] for r in b) / statistics.median(r["cpu_ms"] for r in a)
            print(f"  second / first: x{median:.3f} (rounds x{min(ratios):.3f}-x{max(ratios):.3f})")
    if args.json:
        with open(args.json, "w") as out:
            json.dump(results, out, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
