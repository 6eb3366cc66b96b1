#!/usr/bin/env bash
# running_thread.sh PROGRAM: a thread still tracing at exit must not spoil
# the report. Held and streamed as JSON, the program exits with status 0,
# every line is a whole record or a line of the report, and the report ends
# the output; the JSON trace parses (the running thread's calls stay open).
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "running_thread: $*" >&2; exit 1; }
unset STYLEWARDEN_TRACE STYLEWARDEN_TRACE_DEPTH
ending=$'\n\nNew Count = [0-9]+\n\nDelete Count = [0-9]+\n\n\n(NO MEMORY LEAK FOUND :\\)|THERE IS A MEMORY LEAK :\\()\n\n\n'
for run in 1 2 3; do
  "$program" > "$work/held" || fail "exit status $? with the trace held"
  record='^(starting|ending): (global|main|spin|step) at time: [0-9]{2}:[0-9]{2}:[0-9]{2}:[0-9]{2,3}( \[thread 2\])?$'
  report='^$|^(New|Delete) Count = [0-9]+$|^NO MEMORY LEAK FOUND :\)$|^THERE IS A MEMORY LEAK :\($'
  [ "$(grep -c -v -E "$record|$report" "$work/held")" -eq 0 ] || fail "torn lines in the held trace"
  [[ "$(cat "$work/held"; echo .)" =~ ${ending}\.$ ]] || fail "the report does not end the output"
  STYLEWARDEN_TRACE="$work/trace.json" "$program" > "$work/streamed" || fail "exit status $? streamed"
  python3 -c 'import json, sys; json.load(open(sys.argv[1]))' "$work/trace.json" || fail "the JSON trace does not parse"
done
echo "running_thread: report whole, exit status 0"
