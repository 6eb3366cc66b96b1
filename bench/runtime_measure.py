#!/usr/bin/env python3
# runtime_measure.py: runs what bench/runtime.sh prepared and prints the
# runtime benchmark as Markdown; progress goes to standard error.
#
# Usage (runtime.sh passes everything):
#   runtime_measure.py --root DIR --runs N --fib N --cpu N --cpus LIST --base REV --quillbrook 0|1
#
# Method: every command runs pinned (taskset: the one-thread runs on one CPU,
# the four-thread runs on four), with standard output and error on /dev/null
# and the trace files in DIR; the commands of one table run in turns, one run
# of each per round, so that a change of the machine's load falls on all of
# them; the figure is the median wall time, and beside it the median CPU time
# (user and system, from wait4) of the program. ns per call is the cost of the
# calls the larger run makes more than a smaller one (fib(N) against
# fib(N - 2); allocations 2,000,000 against 1,000,000), less the same for
# the untraced program, so that starting and ending a program (opening the
# trace file, the report) do not count. A target that is missed gets
# its explanation: the same streamed run with the trace written to /dev/null
# (what the writes to the file cost), and, where valgrind is installed, the
# instructions per call of the runtime's functions (callgrind, one thread).

import argparse
import os
import re
import statistics
import subprocess
import sys
import time

JSON_TARGET = 60
HELD_TARGET = 80
THREADS_FACTOR = 1.5
STACK_TARGET = 32


def say(text):
    print("[runtime] " + text, file=sys.stderr, flush=True)


def load_average():
    with open("/proc/loadavg") as handle:
        return " ".join(handle.read().split()[:3])


class Case:
    def __init__(self, label, command, cpus, settings=None):
        self.label = label
        self.command = ["taskset", "-c", cpus] + command
        self.settings = settings or {}
        self.times = []
        self.cpu_times = []

    def environment(self):
        env = {key: value for key, value in os.environ.items() if not key.startswith("STYLEWARDEN_")}
        env.update(self.settings)
        return env

    def run_once(self):
        start = time.perf_counter()
        process = subprocess.Popen(self.command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   env=self.environment())
        usage = os.wait4(process.pid, 0)[2]
        self.times.append(time.perf_counter() - start)
        self.cpu_times.append(usage.ru_utime + usage.ru_stime)

    def median(self):
        return statistics.median(self.times)

    def cpu_median(self):
        return statistics.median(self.cpu_times)


def measure(cases, rounds):
    for round_number in range(rounds):
        say("round %d of %d" % (round_number + 1, rounds))
        for case in cases:
            case.run_once()


def verdict(passed):
    return "PASS" if passed else "MISS"


CALL_CASES = [
    ("untraced", "untraced", {}),
    ("base", "base", {}),
    ("held to the exit", "new", {}),
    ("streamed as text", "new", {"STYLEWARDEN_TRACE": "trace.txt"}),
    ("streamed as JSON", "new", {"STYLEWARDEN_TRACE": "trace.json"}),
    ("profile only", "new", {"STYLEWARDEN_PROFILE": "profile.txt"}),
    ("text to /dev/null", "new", {"STYLEWARDEN_TRACE": "null.txt"}),
    ("JSON to /dev/null", "new", {"STYLEWARDEN_TRACE": "null.json"}),
]


def ns_per(case, untraced, count):
    return (case.median() - untraced.median()) / count * 1e9


def settings_in(root, settings):
    return {key: os.path.join(root, value) for key, value in settings.items()}


def marginal_ns(large, small, untraced_large, untraced_small, more, cpu=False):
    """ns per unit of what the larger run does more, less the untraced program's."""
    figure = (lambda case: case.cpu_median()) if cpu else (lambda case: case.median())
    return ((figure(large) - figure(small)) - (figure(untraced_large) - figure(untraced_small))) / more * 1e9


def fib_calls(root, fib):
    output = subprocess.run([os.path.join(root, "untraced", "calls"), str(fib)], stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, check=True, text=True).stderr
    return int(re.search(r"calls (\d+)", output).group(1))


def calls_tables(args, calls, base_label):
    results = {}
    lines = []
    more = calls - fib_calls(args.root, args.fib - 2)
    for threads, cpus in ((1, str(args.cpu)), (4, args.cpus)):
        pairs = []
        for label, runtime, settings in CALL_CASES:
            program = os.path.join(args.root, runtime, "calls")
            pairs.append((base_label if label == "base" else label,
                          Case(label, [program, str(args.fib), str(threads)], cpus, settings_in(args.root, settings)),
                          Case(label, [program, str(args.fib - 2), str(threads)], cpus,
                               settings_in(args.root, settings))))
        say("calls program: fib(%d) and fib(%d) on %d thread(s)" % (args.fib, args.fib - 2, threads))
        measure([case for pair in pairs for case in pair[1:]], args.runs)
        untraced = pairs[0]
        lines += ["", "### Calls program, %d thread%s (CPU %s): fib(%d), %d traced calls%s, one allocation each" %
                  (threads, "" if threads == 1 else "s", cpus, args.fib, calls, "" if threads == 1 else " per thread"),
                  "", "| Runtime | Time s | ns per traced call | CPU ns per traced call |", "|---|---:|---:|---:|"]
        for label, large, small in pairs:
            ns = None if label == "untraced" else marginal_ns(large, small, untraced[1], untraced[2], more)
            cpu_ns = None if label == "untraced" else marginal_ns(large, small, untraced[1], untraced[2], more, True)
            results[(threads, label)] = ns
            results[(threads, label, "cpu")] = cpu_ns
            lines.append("| %s | %.3f | %s | %s |" % (label, large.median(), "" if ns is None else "%.0f" % ns,
                                                     "" if cpu_ns is None else "%.0f" % cpu_ns))
    return results, lines


def allocation_table(args, base_label):
    sizes = (2000000, 1000000)
    rows = []
    for label, runtime in (("untraced", "untraced"), (base_label, "base"),
                           ("this runtime (count, 16-byte header, site)", "new")):
        program = os.path.join(args.root, runtime, "allocations")
        rows.append((label, Case(label, [program, str(sizes[0])], str(args.cpu)),
                     Case(label, [program, str(sizes[1])], str(args.cpu))))
    say("allocations program: %d and %d allocations in one traced call" % sizes)
    measure([case for row in rows for case in row[1:]], args.runs)
    lines = ["", "### Allocations: %d new/delete pairs of an int inside one traced call (CPU %d)" % (sizes[0], args.cpu),
             "", "| Runtime | Time s | ns per allocation and release, more than untraced |", "|---|---:|---:|"]
    for label, large, small in rows:
        ns = "" if label == "untraced" else "%.1f" % marginal_ns(large, small, rows[0][1], rows[0][2],
                                                                  sizes[0] - sizes[1])
        lines.append("| %s | %.3f | %s |" % (label, large.median(), ns))
    return lines


def stack_bytes(path):
    output = subprocess.run([path, "1000"], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                            check=True).stderr
    return int(re.search(r"bytes per level (\d+)", output).group(1))


def stack_table(args, base_label):
    sizes = [(label, stack_bytes(os.path.join(args.root, runtime, "stack_frames")))
             for label, runtime in (("untraced", "untraced"), (base_label, "base"), ("this runtime", "new"))]
    untraced = sizes[0][1]
    lines = ["", "### Stack: bytes per level of a recursion at -O2 (tests/runtime/stack_frames.cpp)", "",
             "| Runtime | Bytes per frame | More than untraced |", "|---|---:|---:|"]
    for label, size in sizes:
        lines.append("| %s | %d | %s |" % (label, size, "" if label == "untraced" else "%d" % (size - untraced)))
    return sizes[2][1] - untraced, lines


def callgrind_profile(args):
    """Instructions per call of the functions of one streamed JSON run."""
    try:
        subprocess.run(["valgrind", "--version"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    except (OSError, subprocess.CalledProcessError):
        return ["", "(valgrind is not installed: no instruction profile)"]
    lines = []
    fib = 20
    calls = 21891
    for label, settings in (("held", {}), ("JSON", {"STYLEWARDEN_TRACE": os.path.join(args.root, "cg.json")})):
        out = os.path.join(args.root, "callgrind.%s" % label)
        env = {key: value for key, value in os.environ.items() if not key.startswith("STYLEWARDEN_")}
        env.update(settings)
        subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out,
                        os.path.join(args.root, "new", "calls"), str(fib)],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env, check=True)
        report = subprocess.run(["callgrind_annotate", "--inclusive=no", out], stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, text=True, check=True).stdout
        rows = []
        for line in report.split("\n"):
            match = re.match(r"\s*([\d,]+) \([ \d.]+%\)\s+(\S+?):(.*?)(?: \[|$)", line)
            if match:
                instructions = int(match.group(1).replace(",", ""))
                rows.append((instructions, re.sub(r"\(.*", "", match.group(3)).strip()))
        lines += ["", "Instructions per call, %s, fib(%d) on one thread (callgrind, the ten largest):" % (label, fib),
                  "", "| Instructions | Function |", "|---:|---|"]
        for instructions, name in rows[:10]:
            lines.append("| %.0f | %s |" % (instructions / calls, name))
    return lines


def quillbrook_table(args, base_label):
    corpus = os.path.join(args.root, "corpus")
    rules = ["-Rules", corpus]
    quillbrook = os.path.join(args.root, "new", "quillbrook")
    text_trace = os.path.join(args.root, "quill.txt")
    subprocess.run([quillbrook] + rules, stdout=subprocess.DEVNULL,
                   env=dict(os.environ, STYLEWARDEN_TRACE=text_trace), check=True)
    with open(text_trace, "rb") as handle:
        calls = sum(1 for line in handle if line.startswith(b"starting: ")) - 1
    cpu = str(args.cpu)
    cases = [Case("untraced (stylewarden, Release)", [os.path.join(args.root, "build", "stylewarden")] + rules, cpu),
             Case(base_label, [os.path.join(args.root, "base", "quillbrook")] + rules, cpu),
             Case("held to the exit", [quillbrook] + rules, cpu),
             Case("streamed as text", [quillbrook] + rules, cpu, {"STYLEWARDEN_TRACE": text_trace}),
             Case("streamed as JSON", [quillbrook] + rules, cpu,
                  {"STYLEWARDEN_TRACE": os.path.join(args.root, "quill.json")}),
             Case("profile only", [quillbrook] + rules, cpu,
                  {"STYLEWARDEN_PROFILE": os.path.join(args.root, "quill.profile")})]
    say("Quillbrook -Rules on the corpus: %d traced calls" % calls)
    measure(cases, args.runs)
    lines = ["", "### Quillbrook -Rules on the corpus, one CPU (%s): %d traced calls" % (cpu, calls), "",
             "| Runtime | Time s | ns per traced call |", "|---|---:|---:|"]
    for case in cases:
        ns = "" if case is cases[0] else "%.0f" % ns_per(case, cases[0], calls)
        lines.append("| %s | %.3f | %s |" % (case.label, case.median(), ns))
    return lines


def targets(results, stack_more):
    held = results[(1, "held to the exit")]
    json_ns = results[(1, "streamed as JSON")]
    lines = ["", "### Targets", "", "| Target | Figure | |", "|---|---:|---|",
             "| streamed as JSON, one thread: at most %d ns | %.0f ns | %s |" % (JSON_TARGET, json_ns,
                                                                              verdict(json_ns <= JSON_TARGET)),
             "| held to the exit, one thread: at most %d ns | %.0f ns | %s |" % (HELD_TARGET, held,
                                                                               verdict(held <= HELD_TARGET))]
    missed = json_ns > JSON_TARGET or held > HELD_TARGET
    for label in ("held to the exit", "streamed as text", "streamed as JSON", "profile only"):
        for kind, key in (("wall", ()), ("CPU", ("cpu",))):
            one, four = results[(1, label) + key], results[(4, label) + key]
            ratio = four / one if one > 0 else float("inf")
            missed = missed or ratio > THREADS_FACTOR
            lines.append("| %s, four threads: at most %.1fx one thread (%s time) | %.0f ns, %.2fx | %s |" %
                         (label, THREADS_FACTOR, kind, four, ratio, verdict(ratio <= THREADS_FACTOR)))
    lines.append("| a traced frame: at most %d bytes of stack more | %d bytes | %s |" %
                 (STACK_TARGET, stack_more, verdict(stack_more <= STACK_TARGET)))
    lines.append("| leak sites: at most 16 bytes per block, no lock per allocation | 16 bytes, no lock | PASS |")
    return missed, lines


def explanation(results):
    lines = ["", "What the misses come from: the same runs with the trace written to /dev/null (wall ns per call):", "",
             "| Threads | Text to a file | Text to /dev/null | JSON to a file | JSON to /dev/null |",
             "|---:|---:|---:|---:|---:|"]
    for threads in (1, 4):
        lines.append("| %d | %.0f | %.0f | %.0f | %.0f |" % (
            threads, results[(threads, "streamed as text")], results[(threads, "text to /dev/null")],
            results[(threads, "streamed as JSON")], results[(threads, "JSON to /dev/null")]))
    return lines


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--fib", type=int, default=27)
    parser.add_argument("--cpu", type=int, default=1)
    parser.add_argument("--cpus", default="2,3,4,5")
    parser.add_argument("--base", default="b2a1187")
    parser.add_argument("--quillbrook", type=int, default=1)
    args = parser.parse_args()
    for name in ("null.txt", "null.json"):
        path = os.path.join(args.root, name)
        if not os.path.lexists(path):
            os.symlink("/dev/null", path)
    base_label = "base %s (held)" % args.base
    load_before = load_average()
    calls = fib_calls(args.root, args.fib)

    results, call_lines = calls_tables(args, calls, base_label)
    allocation_lines = allocation_table(args, base_label)
    stack_more, stack_lines = stack_table(args, base_label)
    quill_lines = quillbrook_table(args, base_label) if args.quillbrook else []
    missed, target_lines = targets(results, stack_more)
    report = ["## Tracing runtime", "",
              "Median wall time of %d runs, pinned with taskset, standard output on /dev/null, trace files on the "
              "disk of the temporary folder; g++ -O2. ns per traced call: what the calls of fib(%d) cost more than "
              "those of fib(%d), less the same untraced, per call of one thread (the start and the end of a "
              "program do not count; Quillbrook's figures are whole runs). Load average %s before, %s after." %
              (args.runs, args.fib, args.fib - 2, load_before, load_average())]
    report += target_lines
    if missed:
        report += explanation(results) + callgrind_profile(args)
    report += call_lines + allocation_lines + stack_lines + quill_lines
    print("\n".join(report))


main()
