#!/usr/bin/env bash
# streams.sh PROGRAM: the streamed trace of stream_cases in four cases.
#   fork   the parent's file and the child's <name>.<pid>.json are both
#          valid JSON; the child's holds only its own calls, with its own
#          pid and tid; the parent's holds its calls and not the child's.
#   FIFO   a FIFO that nobody reads: the program does not hang, standard
#          error gives the one line, the trace is held and printed at exit.
#   flush  records reach a text trace file within 400 ms, while the program
#          makes no record.
#   UTF-8  a name and a piece that are not UTF-8 still make valid UTF-8 JSON,
#          each bad byte U+FFFD.
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "streams: $*" >&2; exit 1; }
unset STYLEWARDEN_TRACE STYLEWARDEN_TRACE_DEPTH STYLEWARDEN_PROFILE

STYLEWARDEN_TRACE="$work/trace.json" "$program" fork > "$work/fork.out" 2> "$work/fork.err" ||
  fail "fork: exit status $?"
[ ! -s "$work/fork.err" ] || fail "fork: standard error: $(cat "$work/fork.err")"
[ "$(grep -c '^NO MEMORY LEAK FOUND :)$' "$work/fork.out")" -eq 2 ] || fail "fork: not two clean reports"
child=$(sed -n 's/^child //p' "$work/fork.out")
[ -n "$child" ] || fail "fork: no child pid"
python3 - "$work/trace.json" "$work/trace.$child.json" "$child" <<'PY' || fail "fork: see above"
import json, sys
parent = json.load(open(sys.argv[1]))["traceEvents"]
child = json.load(open(sys.argv[2]))["traceEvents"]
pid = int(sys.argv[3])
if sorted(e["name"] for e in child) != ["child", "global", "main"]:
    sys.exit("the child's events: %r" % [e["name"] for e in child])
if any(e["pid"] != pid or e["tid"] != pid for e in child):
    sys.exit("the child's pid and tid: %r" % {(e["pid"], e["tid"]) for e in child})
if sorted(e["name"] for e in parent) != ["before", "global", "main", "parent"]:
    sys.exit("the parent's events: %r" % [e["name"] for e in parent])
if any(e["pid"] == pid for e in parent):
    sys.exit("the child's pid in the parent's file")
PY
echo "streams: fork: two valid files, the child's with its own pid and tid"

mkfifo "$work/nobody.txt"
timeout 20 env STYLEWARDEN_TRACE="$work/nobody.txt" "$program" > "$work/fifo.out" 2> "$work/fifo.err" ||
  fail "FIFO: exit status $? (124: it hung)"
[ "$(cat "$work/fifo.err")" = "stylewarden trace: cannot open $work/nobody.txt; the trace is printed at exit" ] ||
  fail "FIFO: standard error: $(cat "$work/fifo.err")"
grep -q '^starting: one at time: ' "$work/fifo.out" || fail "FIFO: the trace is not printed at exit"
echo "streams: FIFO without a reader: the one line, the trace held"

STYLEWARDEN_TRACE="$work/flush.txt" "$program" flush > "$work/flush.out" || fail "flush: exit status $?"
grep -q '^flushed$' "$work/flush.out" || fail "flush: the records were not in the file after 400 ms"
echo "streams: records in the file while the program waits"

STYLEWARDEN_TRACE="$work/utf8.json" "$program" utf8 > /dev/null || fail "UTF-8: exit status $?"
python3 - "$work/utf8.json" <<'PY' || fail "UTF-8: see above"
import json, sys
events = json.loads(open(sys.argv[1], "rb").read().decode("utf-8", "strict"))["traceEvents"]
names = [event["name"] for event in events]
wanted = ["caf\ufffd \ufffd\ufffd\ufffd \ufffd\ufffd \U0001F600 \x01", "na\ufffdme \u20ac", "main", "global"]
if names != wanted:
    sys.exit("names %r" % names)
PY
echo "streams: bytes that are not UTF-8 make valid JSON"
