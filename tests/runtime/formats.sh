#!/usr/bin/env bash
# The trace settings on the depth_calls program: formats.sh PROGRAM DIR,
# where DIR holds the expected files (time texts as @TIME@, the temporary
# folder as @WORK@). Each run below names its expected file, compared with
#   console  standard output, the trace held to the exit
#   file     the text trace file followed by standard output
#   json     the JSON trace as trace_check.py events prints it (standard
#            output then must be counts.expected)
# and the expected standard error ("-": none). Every run must exit with 0.
set -u
program=$1
dir=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

untimed() { sed -E 's/[0-9]{2}:[0-9]{2}:[0-9]{2}:[0-9]{2,3}/@TIME@/g' "$@"; }

same() {
  local what=$1 expected=$2 actual=$3
  if ! cmp -s "$expected" "$actual"; then
    echo "formats: $what differs from $expected (expected, then actual, with cat -A):" >&2
    cat -A "$expected" >&2
    echo "----" >&2
    cat -A "$actual" >&2
    failures=$((failures + 1))
  fi
}

# run EXPECTED KIND STDERR TRACE DEPTH: runs the program with
# STYLEWARDEN_TRACE=TRACE and STYLEWARDEN_TRACE_DEPTH=DEPTH (each left out
# when empty).
run() {
  local name=$1 kind=$2 errors=$3 trace=$4 depth=$5
  local settings=()
  [ -n "$trace" ] && settings+=("STYLEWARDEN_TRACE=$trace")
  [ -n "$depth" ] && settings+=("STYLEWARDEN_TRACE_DEPTH=$depth")
  rm -f "$work/trace.txt" "$work/trace.json"
  env -u STYLEWARDEN_TRACE -u STYLEWARDEN_TRACE_DEPTH "${settings[@]}" "$program" \
    > "$work/stdout" 2> "$work/stderr"
  local status=$?
  if [ "$status" -ne 0 ]; then
    echo "formats: $name: exit status $status" >&2
    failures=$((failures + 1))
    return
  fi
  case $kind in
    console) untimed "$work/stdout" > "$work/actual" ;;
    file) cat "$work/trace.txt" "$work/stdout" | untimed > "$work/actual" ;;
    json)
      python3 "$here/trace_check.py" events "$work/trace.json" > "$work/actual" || failures=$((failures + 1))
      same "$name: standard output" "$dir/counts.expected" "$work/stdout" ;;
  esac
  same "$name" "$dir/$name" "$work/actual"
  if [ "$errors" != - ]; then
    sed "s|@WORK@|$work|g" "$dir/$errors" > "$work/stderr.expected"
  else
    : > "$work/stderr.expected"
  fi
  same "$name: standard error" "$work/stderr.expected" "$work/stderr"
}

#   expected          kind     stderr           trace                      depth
run all               console  -                ""                         ""
run depth2            console  -                ""                         2
run depth0            console  -                ""                         0
run all               file     -                "$work/trace.txt"          ""
run depth3            file     -                "$work/trace.txt"          3
run all.json          json     -                "$work/trace.json"         ""
run depth2.json       json     -                "$work/trace.json"         2
run depth0.json       json     -                "$work/trace.json"         0
run all               console  unopened.stderr  "$work/missing/trace.txt"  ""
run all               console  notdepth.stderr  ""                         "2x"
run counts.expected   console  full.stderr      /dev/full                  ""
[ "$failures" -eq 0 ]
