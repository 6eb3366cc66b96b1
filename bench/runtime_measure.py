#!/usr/bin/env python3
# runtime_measure.py: runs what bench/runtime.sh prepared and prints the
# runtime benchmark as Markdown; progress goes to standard error.
#
# Usage (runtime.sh passes everything):
#   runtime_measure.py --root DIR --corpus DIR --runs N --fib N --cpu N --base REV
#
# Method: every command runs with standard output on /dev/null and the trace
# files in DIR; the commands of one table run in turns, one run of each per
# round, so that a change of the machine's load falls on all of them; the
# figure is the median wall time. ns per call is (median - median of the
# untraced program) / traced calls. Peak resident memory comes from one
# extra run under /usr/bin/time, which also writes standard output to a file
# for its size: the trace printed at exit, or the file streamed.

import argparse
import os
import re
import statistics
import subprocess
import sys
import time


def say(text):
    print("[runtime] " + text, file=sys.stderr, flush=True)


class Case:
    def __init__(self, label, command, trace=None, runs=1):
        self.label = label
        self.command = command
        self.trace = trace
        self.runs = runs
        self.times = []

    def environment(self):
        env = dict(os.environ)
        env.pop("STYLEWARDEN_TRACE", None)
        env.pop("STYLEWARDEN_TRACE_DEPTH", None)
        if self.trace:
            env["STYLEWARDEN_TRACE"] = self.trace
        return env

    def run_once(self):
        start = time.perf_counter()
        subprocess.run(self.command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       env=self.environment(), check=True)
        self.times.append(time.perf_counter() - start)

    def peak(self, out_path):
        report = out_path + ".time"
        with open(out_path, "wb") as out:
            subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report] + self.command, stdout=out,
                           stderr=subprocess.DEVNULL, env=self.environment(), check=True)
        with open(report) as handle:
            self.peak_kb = int(handle.read().split()[-1])
        self.output_bytes = os.path.getsize(self.trace) if self.trace else os.path.getsize(out_path)

    def median(self):
        return statistics.median(self.times)


def measure(cases, rounds, work):
    for round_number in range(rounds):
        say("round %d of %d" % (round_number + 1, rounds))
        for case in cases:
            if len(case.times) < case.runs:
                case.run_once()
    for number, case in enumerate(cases):
        case.peak(os.path.join(work, "stdout.%d" % number))


def table(title, cases, calls, base_label):
    untraced = cases[0].median()
    base_ns = None
    lines = ["### " + title, "",
             "| Runtime | Time s | ns per traced call | Faster than base | Peak RSS MB | Trace MB |",
             "|---|---:|---:|---:|---:|---:|"]
    for case in cases:
        traced = case.label != cases[0].label
        ns = (case.median() - untraced) / calls * 1e9 if traced else None
        if case.label == base_label:
            base_ns = ns
        speedup = "%.1fx" % (base_ns / ns) if traced and base_ns and case.label != base_label else ""
        lines.append("| %s | %.3f | %s | %s | %.1f | %s |" % (
            case.label, case.median(), "%.0f" % ns if traced else "", speedup, case.peak_kb / 1024.0,
            "%.1f" % (case.output_bytes / 1e6) if traced else ""))
    return lines


def starting_records(path):
    count = 0
    with open(path, "rb") as handle:
        for line in handle:
            if line.startswith(b"starting: "):
                count += 1
    return count


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--corpus", required=True)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--fib", type=int, default=25)
    parser.add_argument("--cpu", type=int, default=-1)
    parser.add_argument("--base", default="57e2af9")
    args = parser.parse_args()
    if args.cpu >= 0:
        os.sched_setaffinity(0, {args.cpu})
    root = args.root
    text_trace = os.path.join(root, "trace.txt")
    json_trace = os.path.join(root, "trace.json")
    held = "new, held to the exit"
    base_label = "base %s (held)" % args.base

    calls_output = subprocess.run([os.path.join(root, "new", "calls"), str(args.fib)], stdout=subprocess.DEVNULL,
                                  stderr=subprocess.PIPE, check=True, text=True).stderr
    calls = int(re.search(r"calls (\d+)", calls_output).group(1))
    fib = [str(args.fib)]
    call_cases = [
        Case("untraced", [os.path.join(root, "untraced", "calls")] + fib, runs=args.runs),
        Case(base_label, [os.path.join(root, "base", "calls")] + fib, runs=args.runs),
        Case(held, [os.path.join(root, "new", "calls")] + fib, runs=args.runs),
        Case("new, streamed as text", [os.path.join(root, "new", "calls")] + fib, text_trace, args.runs),
        Case("new, streamed as JSON", [os.path.join(root, "new", "calls")] + fib, json_trace, args.runs),
    ]
    say("calls program: fib(%d), %d traced calls" % (args.fib, calls))
    measure(call_cases, args.runs, root)

    rules = ["-Rules", args.corpus]
    quillbrook = os.path.join(root, "new", "quillbrook")
    subprocess.run([quillbrook] + rules, stdout=subprocess.DEVNULL, env=dict(os.environ, STYLEWARDEN_TRACE=text_trace),
                   check=True)
    quill_calls = starting_records(text_trace) - 1
    quill_cases = [
        Case("untraced (stylewarden, Release)", [os.path.join(root, "build", "stylewarden")] + rules, runs=args.runs),
        Case(base_label, [os.path.join(root, "base", "quillbrook")] + rules, runs=min(args.runs, 3)),
        Case(held, [quillbrook] + rules, runs=args.runs),
        Case("new, streamed as text", [quillbrook] + rules, text_trace, args.runs),
        Case("new, streamed as JSON", [quillbrook] + rules, json_trace, args.runs),
    ]
    say("Quillbrook -Rules on the corpus: %d traced calls" % quill_calls)
    measure(quill_cases, args.runs, root)

    corpus_kb = sum(os.path.getsize(os.path.join(args.corpus, name)) for name in os.listdir(args.corpus)
                    if name.endswith((".cpp", ".h"))) / 1024.0
    report = ["## Tracing runtime", "",
              "Median wall time of %d runs (the base Quillbrook: %d), standard output on /dev/null, "
              "trace files on the disk of the temporary folder; g++ -O2. ns per traced call = "
              "(time - untraced time) / calls. Trace MB: printed at exit when held, the file when streamed."
              % (args.runs, min(args.runs, 3)), ""]
    report += table("Calls program: fib(%d), %d traced calls, one allocation each" % (args.fib, calls),
                    call_cases, calls, base_label)
    report += [""]
    report += table("Quillbrook -Rules on the corpus (%.0f KB of *.cpp and *.h): %d traced calls" % (corpus_kb, quill_calls),
                    quill_cases, quill_calls, base_label)
    print("\n".join(report))


main()
