#!/usr/bin/env bash
# threads.sh PROGRAM CHECKER [CALLS [HELD_CALLS]]: the threads program (eight
# threads of CALLS traced calls and allocations each, default 1000000) must
# give exact counts and a trace whose records nest within each thread.
#   - Held to the exit (HELD_CALLS per thread, default CALLS / 10: the text
#     of the whole trace passes through a temporary file), the counts exceed
#     those of a run without calls by exactly 8 * HELD_CALLS; every record of
#     a worker carries its thread's mark, each thread's records nest, and
#     each worker holds its own calls.
#   - Streamed as text and as JSON into a FIFO that CHECKER (trace_nesting)
#     reads, the same for CALLS, with the counts equal to those held.
# No record reaches standard output while streaming.
set -u
program=$1
checker=$2
calls=${3:-1000000}
held_calls=${4:-$((calls / 10))}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "threads: $*" >&2; exit 1; }
unset STYLEWARDEN_TRACE STYLEWARDEN_TRACE_DEPTH STYLEWARDEN_PROFILE

counts() { grep -E '^(New|Delete) Count = ' "$1" | sed -E 's/.* = //' | tr '\n' ' '; }
expected() {
  { echo "$1"; for _ in 1 2 3 4 5 6 7 8; do echo "$2: step $3, worker 1"; done; } | sort
}
shape() { grep -v -E '^(New|Delete) Count|MEMORY LEAK|^$' "$1" | sed -E 's/^thread [0-9]+:/thread:/' | sort; }

"$program" 0 > "$work/none" || fail "exit status $? without calls"
read -r news0 deletes0 <<< "$(counts "$work/none")"

"$program" "$held_calls" | "$checker" text > "$work/held" || fail "the held trace does not nest"
read -r news deletes <<< "$(counts "$work/held")"
[ $((news - news0)) -eq $((8 * held_calls)) ] && [ $((deletes - deletes0)) -eq $((8 * held_calls)) ] ||
  fail "held: counts $news/$deletes against $news0/$deletes0 without calls, for $((8 * held_calls)) allocations"
grep -q 'NO MEMORY LEAK FOUND :)' "$work/held" || fail "held: no clean verdict"
expected "first thread: main 1" thread "$held_calls" > "$work/held.expected"
shape "$work/held" | cmp -s "$work/held.expected" - || fail "held: calls per thread: $(shape "$work/held")"

for format in txt json; do
  mkfifo "$work/trace.$format"
  kind=$([ "$format" = txt ] && echo text || echo json)
  # The shell holds both ends while the checker and the program open theirs,
  # so that neither waits for the other (the program's open does not wait:
  # a FIFO without a reader is a file it cannot open); once the program is
  # done the shell lets go, and the checker reads to the end.
  exec 3<> "$work/trace.$format"
  "$checker" "$kind" < "$work/trace.$format" > "$work/$format.calls" 3>&- &
  reader=$!
  STYLEWARDEN_TRACE="$work/trace.$format" "$program" "$calls" > "$work/$format.out" 2> "$work/$format.err" 3>&-
  status=$?
  exec 3>&-
  [ "$status" -eq 0 ] || fail "$format: exit status $status"
  [ ! -s "$work/$format.err" ] || fail "$format: standard error: $(cat "$work/$format.err")"
  wait "$reader" || fail "$format: the streamed trace does not nest"
  grep -q -E 'starting|ending' "$work/$format.out" && fail "$format: records on standard output while streaming"
  read -r streamed_news streamed_deletes <<< "$(counts "$work/$format.out")"
  [ $((streamed_news - news0)) -eq $((8 * calls)) ] && [ $((streamed_deletes - deletes0)) -eq $((8 * calls)) ] ||
    fail "$format: counts $streamed_news/$streamed_deletes against $news0/$deletes0, for $((8 * calls))"
  if [ "$format" = txt ]; then
    expected "first thread: main 1" thread "$calls" > "$work/txt.expected"
  else
    expected "thread: global 1, main 1" thread "$calls" > "$work/json.expected"
  fi
  shape "$work/$format.calls" | cmp -s "$work/$format.expected" - ||
    fail "$format: calls per thread: $(shape "$work/$format.calls")"
done
echo "threads: 8 threads of $calls calls streamed ($held_calls held): exact counts, each thread's records nest"
