#!/usr/bin/env bash
# crash.sh CXX HELPER_DIR WORK_DIR SOURCE_DIR: crash_paths.cpp ended by a
# fatal signal (SIGSEGV, SIGBUS), abort, an uncaught exception, quick_exit
# and exit from a second thread. Each time the exit status is the one of the
# same program without its tracing lines, and the streamed trace holds every
# record made before the end: as JSON it parses, holds the four calls of
# finished, and the calls still open end with the trace, marked with how
# (signal 11, signal 7, signal 6, quick_exit, exit); as text it holds the
# starting record of end.
set -u
cxx=$1
helper=$2
work=$3
source=$4
mkdir -p "$work"
fail() { echo "crash: $*" >&2; exit 1; }
unset STYLEWARDEN_TRACE STYLEWARDEN_TRACE_DEPTH STYLEWARDEN_PROFILE
grep -v -E 'tracer t1\(|#include "(tracer|OverloadNewAndDelete)\.h"' "$source/crash_paths.cpp" > "$work/untraced.cpp"
"$cxx" -std=c++17 -O0 -pthread -I "$helper" -o "$work/traced" "$source/crash_paths.cpp" || fail "does not build"
"$cxx" -std=c++17 -O0 -pthread -o "$work/untraced" "$work/untraced.cpp" || fail "the untraced twin does not build"

check_json() {
  python3 - "$@" <<'PY'
import json, sys
path, ending, extra = sys.argv[1], sys.argv[2], sys.argv[3:]
events = json.load(open(path))["traceEvents"]
names = [event["name"] for event in events]
if names.count("finished") != 4:
    sys.exit("%d calls of finished" % names.count("finished"))
marked = sorted(event["name"] for event in events if event.get("args", {}).get("unfinished") == ending)
wanted = sorted(["main", "middle", "end"] + extra + ([] if ending == "exit" else ["global"]))
if marked != wanted:
    sys.exit("marked %s: %r, expected %r" % (ending, marked, wanted))
PY
}

while IFS='|' read -r how ending extra; do
  ( "$work/untraced" "$how" > /dev/null 2>&1 )
  expected=$?
  for format in json txt; do
    rm -f "$work/trace.$format"
    ( STYLEWARDEN_TRACE="$work/trace.$format" "$work/traced" "$how" > /dev/null 2>&1 )
    status=$?
    [ "$status" -eq "$expected" ] || fail "$how ($format): exit status $status, untraced $expected"
    if [ "$format" = json ]; then
      check_json "$work/trace.json" "$ending" $extra || fail "$how: the JSON trace"
    else
      grep -q '^starting: end at time: ' "$work/trace.txt" || fail "$how: no starting record of end in the text"
    fi
  done
  echo "crash: $how: exit status $expected, the trace whole (calls open marked \"$ending\")"
done <<'CASES'
segv|signal 11|
bus|signal 7|
abort|signal 6|
throw|signal 6|
quick_exit|quick_exit|
exit_thread|exit|exiter
CASES
