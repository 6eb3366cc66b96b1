#!/usr/bin/env python3
# formats.py: what the machine-readable outputs cost next to the plain report.
#
# Usage: bench/formats.py --bin STYLEWARDEN [--base BIN] [--runs N] [--cpu N] FOLDER...
#
# Times, on one CPU, `-Rules FOLDER` (the plain report), `-Rules --format=gcc
# FOLDER` and `-Rules --format=sarif FOLDER` for every folder, in turns (one run
# of each per round, so that a change of load falls on all of them), standard
# output to /dev/null. With --base, the same three command lines of another
# build (say, the one before a change) are timed in the same rounds. Prints the
# median wall time of each command per folder, its ratio to the plain report
# and, with --base, the median of the per-round ratios to the same command of
# the base build, as Markdown. The target: --format=gcc costs at most 10% more
# than the plain report.

import argparse
import os
import statistics
import subprocess
import sys
import time


def timed(command, cwd):
    start = time.perf_counter()
    subprocess.run(command, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    return time.perf_counter() - start


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True)
    ap.add_argument("--base")
    ap.add_argument("--runs", type=int, default=9)
    ap.add_argument("--cpu", type=int, default=os.cpu_count() - 1)
    ap.add_argument("folders", nargs="+")
    args = ap.parse_args()
    os.sched_setaffinity(0, {args.cpu})
    # One file after the other, as on the one CPU this runs on.
    formats = [("report", []), ("gcc", ["--format=gcc"]), ("sarif", ["--format=sarif"])]
    commands = [(name, [args.bin, "-Rules", "--jobs=1"] + option + ["."]) for name, option in formats]
    if args.base:
        commands += [(name + " (base)", [args.base, "-Rules", "--jobs=1"] + option + ["."]) for name, option in formats]
    print("| folder | command | median s | vs report | vs base |")
    print("|---|---|---|---|---|")
    worst = 0.0
    for folder in args.folders:
        times = {name: [] for name, _ in commands}
        for _ in range(args.runs):
            for name, command in commands:
                times[name].append(timed(command, folder))
        plain = statistics.median(times["report"])
        for name, _ in commands:
            median = statistics.median(times[name])
            ratio = median / plain
            if name == "gcc":
                worst = max(worst, ratio)
            versus = ""
            if args.base and not name.endswith("(base)"):
                pairs = [mine / base for mine, base in zip(times[name], times[name + " (base)"])]
                versus = f"{statistics.median(pairs):.3f}"
            print(f"| {os.path.basename(os.path.abspath(folder))} | {name} | {median:.4f} | {ratio:.3f} | {versus} |")
    print(f"\ngcc vs report, worst folder: {worst:.3f} (target: at most 1.100)")
    return 0 if worst <= 1.10 else 1


if __name__ == "__main__":
    sys.exit(main())
