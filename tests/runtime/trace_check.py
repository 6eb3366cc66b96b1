#!/usr/bin/env python3
"""Checks a JSON trace written by the runtime and prints what it holds.

trace_check.py events FILE  prints every event as "<ph> <name> <thread>", the
                            name as a JSON string, threads numbered in the
                            order they first appear.
trace_check.py threads FILE prints, one line per thread, sorted, how many
                            B events of each name it holds.

Either way the file must parse, hold {"traceEvents": [...]} with one pid,
numeric microsecond timestamps that never go back within a thread, and B/E
events that nest per thread and balance; a failure exits with status 1.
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
    stacks = collections.defaultdict(list)
    last_time = {}
    for event in events:
        tid, phase, name, ts = event["tid"], event["ph"], event["name"], event["ts"]
        if not isinstance(ts, (int, float)) or ts < last_time.get(tid, 0):
            fail("timestamp %r goes back in thread %r" % (ts, tid))
        last_time[tid] = ts
        if phase == "B":
            stacks[tid].append(name)
        elif phase == "E":
            if not stacks[tid] or stacks[tid].pop() != name:
                fail("E of %r does not close the open call in thread %r" % (name, tid))
        elif phase != "i":
            fail("unknown phase %r" % phase)
    open_calls = {tid: stack for tid, stack in stacks.items() if stack}
    if open_calls:
        fail("calls left open: %r" % open_calls)
    return events


def main():
    mode, path = sys.argv[1], sys.argv[2]
    events = load(path)
    threads = {}
    for event in events:
        threads.setdefault(event["tid"], len(threads))
    if mode == "events":
        for event in events:
            print("%s %s %d" % (event["ph"], json.dumps(event["name"]), threads[event["tid"]]))
        return
    calls = collections.defaultdict(collections.Counter)
    for event in events:
        if event["ph"] == "B":
            calls[event["tid"]][event["name"]] += 1
    lines = [", ".join("%s %d" % item for item in sorted(counter.items())) for counter in calls.values()]
    for line in sorted(lines):
        print(line)


main()
