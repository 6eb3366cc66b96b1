#!/usr/bin/env bash
# profile.sh PROGRAM: the profile of profile_calls, as JSON and as text, with
# the trace and without it: exact calls, allocations and bytes per function;
# total and self times within 5% or 1 ms of what the program measured (a
# recursive call counted once in the total); rows sorted by self time. With
# only the profile no trace is kept: standard output holds no record.
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "profile: $*" >&2; exit 1; }
unset STYLEWARDEN_TRACE STYLEWARDEN_TRACE_DEPTH STYLEWARDEN_PROFILE

STYLEWARDEN_PROFILE="$work/profile.json" "$program" > "$work/json.out" || fail "exit status $?"
grep -q -E '^(starting|ending): ' "$work/json.out" && fail "records on standard output with only the profile"
STYLEWARDEN_PROFILE=- STYLEWARDEN_TRACE="$work/trace.json" "$program" > "$work/text.out" 2> "$work/profile.txt" ||
  fail "exit status $? with the trace"
python3 -c 'import json, sys; json.load(open(sys.argv[1]))' "$work/trace.json" || fail "the trace beside the profile"
for run in json text; do
  python3 - "$run" "$work/profile.$([ $run = json ] && echo json || echo txt)" "$work/$run.out" <<'PY' || fail "$run: see above"
import json, re, sys
run, path, out = sys.argv[1:4]
measured = dict(zip(*[iter(re.search(r"measured (.*)", open(out).read()).group(1).split())] * 2))
measured = {name: float(value) * 1e6 for name, value in measured.items()}
if run == "json":
    rows = json.load(open(path))["profile"]
else:
    lines = open(path).read().split("\n")
    if not lines[0].startswith("stylewarden profile: 9 functions, "):
        sys.exit("heading: %r" % lines[0])
    rows = []
    for line in lines[2:]:
        if not line:
            continue
        calls, total, own, allocations, size, name = line.split()
        rows.append({"name": name, "calls": int(calls), "total_ns": float(total) * 1e6, "self_ns": float(own) * 1e6,
                     "allocations": int(allocations), "bytes": int(size)})
by = {row["name"]: row for row in rows}
expected = {"main": (1, 0, 0), "loop": (1, 0, 0), "leaf": (1000, 0, 0), "recurse": (153, 0, 0), "napping": (1, 0, 0),
            "sleeper": (2, 0, 0), "sleepyRecurse": (3, 0, 0), "allocator": (1, 5, 40), "helper": (1, 2, 200)}
got = {name: (row["calls"], row["allocations"], row["bytes"]) for name, row in by.items()}
if got != expected:
    sys.exit("calls, allocations, bytes: %r" % got)
if [row["self_ns"] for row in rows] != sorted((row["self_ns"] for row in rows), reverse=True):
    sys.exit("not sorted by self time")
def near(what, value, wanted):
    if abs(value - wanted) > max(0.05 * wanted, 1e6):
        sys.exit("%s: %.3f ms, expected %.3f ms" % (what, value / 1e6, wanted / 1e6))
near("sleeper total", by["sleeper"]["total_ns"], measured["sleeper"])
near("sleeper self", by["sleeper"]["self_ns"], measured["sleeper"])
near("napping total", by["napping"]["total_ns"], measured["napping"])
near("napping self", by["napping"]["self_ns"], measured["napping"] - measured["sleeper"])
near("sleepyRecurse total", by["sleepyRecurse"]["total_ns"], measured["sleepyRecurse"])
near("sleepyRecurse self", by["sleepyRecurse"]["self_ns"], measured["sleepyRecurse"])
# Counted once, the nested calls of a recursion add nothing to its total: the
# three outer calls take what the program measured around them.
near("recurse total", by["recurse"]["total_ns"], measured["recurse"])
if by["recurse"]["total_ns"] > 2 * measured["recurse"] + 20000:
    sys.exit("recurse: total %r counts nested calls (the rounds took %r)" % (by["recurse"]["total_ns"], measured["recurse"]))
if by["recurse"]["total_ns"] < by["recurse"]["self_ns"] - 1000:
    sys.exit("recurse: total %r, self %r" % (by["recurse"]["total_ns"], by["recurse"]["self_ns"]))
PY
done
echo "profile: exact calls and allocations; times within 5% or 1 ms; JSON and text, with and without the trace"
