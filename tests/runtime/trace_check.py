#!/usr/bin/env python3
"""Checks a JSON trace written by the runtime and prints what it holds.

trace_check.py events FILE  prints the events of each thread in the order
                            they began, as "<thread> <ph> <name>", indented
                            by their nesting depth; threads are numbered in
                            the order they first appear, names are written
                            as JSON strings.
trace_check.py threads FILE prints, one line per thread, sorted, how many
                            calls of each name it holds.

Either way the file must parse and hold {"traceEvents": [...]} with one
pid, complete ("X") events with numeric microsecond timestamps and
durations, whose calls nest within each thread, and instant ("i") events;
a failure exits with status 1.
"""
import collections
import json
import sys


def fail(message):
    print("trace_check: " + message, file=sys.stderr)
    sys.exit(1)


def load(path):
    with open(path, encoding="utf-8") as handle:
        trace = json.load(handle)
    if list(trace) != ["traceEvents"] or not isinstance(trace["traceEvents"], list):
        fail("not a {\"traceEvents\": [...]} object")
    events = trace["traceEvents"]
    if len({event["pid"] for event in events}) > 1:
        fail("more than one pid")
    calls = collections.defaultdict(list)
    for event in events:
        phase, ts = event["ph"], event["ts"]
        if not isinstance(ts, (int, float)) or ts < 0:
            fail("bad timestamp %r" % ts)
        if phase == "X":
            duration = event["dur"]
            if not isinstance(duration, (int, float)) or duration < 0:
                fail("bad duration %r" % duration)
            # In nanoseconds, as written: three decimals of a microsecond.
            start = round(ts * 1000)
            calls[event["tid"]].append((start, start + round(duration * 1000), event["name"]))
        elif phase != "i":
            fail("unknown phase %r" % phase)
    for tid, intervals in calls.items():
        open_calls = []
        for start, end, name in sorted(intervals, key=lambda call: (call[0], -call[1])):
            while open_calls and open_calls[-1][1] <= start:
                open_calls.pop()
            if open_calls and end > open_calls[-1][1]:
                fail("%r overlaps %r in thread %r" % (name, open_calls[-1][2], tid))
            open_calls.append((start, end, name))
    return events


def shape(events, threads):
    """The lines of the events mode."""
    lines = []
    for tid in threads:
        items = []
        for index, event in enumerate(events):
            if event["tid"] != tid:
                continue
            start = round(event["ts"] * 1000)
            end = start + round(event.get("dur", 0) * 1000)
            items.append((start, -end, index, event))
        open_ends = []
        for start, negative_end, _, event in sorted(items):
            while open_ends and open_ends[-1] <= start:
                open_ends.pop()
            lines.append("%d %s%s %s" % (threads[tid], "  " * len(open_ends), event["ph"], json.dumps(event["name"])))
            if event["ph"] == "X":
                open_ends.append(-negative_end)
    return lines


def main():
    mode, path = sys.argv[1], sys.argv[2]
    events = load(path)
    threads = {}
    for event in events:
        threads.setdefault(event["tid"], len(threads))
    if mode == "events":
        print("\n".join(shape(events, threads)))
        return
    calls = collections.defaultdict(collections.Counter)
    for event in events:
        if event["ph"] == "X":
            calls[event["tid"]][event["name"]] += 1
    lines = [", ".join("%s %d" % item for item in sorted(counter.items())) for counter in calls.values()]
    for line in sorted(lines):
        print(line)


main()
