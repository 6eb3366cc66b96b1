#!/usr/bin/env bash
# threads.sh PROGRAM [CALLS]: the threads program (four threads of CALLS
# traced calls and allocations each, default 100000) must give exact counts,
# whole records and a JSON trace that balances per thread.
#   - The counts exceed those of a run without calls by exactly 4 * CALLS.
#   - The console trace holds nothing but whole records: 4 * CALLS of each
#     kind for "step", 4 for "worker".
#   - The JSON trace balances per thread; each worker thread holds its own
#     calls; standard output then holds only the counts and the verdict.
set -u
program=$1
calls=${2:-100000}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "threads: $*" >&2; exit 1; }
unset STYLEWARDEN_TRACE STYLEWARDEN_TRACE_DEPTH

counts() { grep -E '^(New|Delete) Count = ' "$1" | sed -E 's/.* = //' | tr '\n' ' '; }
"$program" 0 > "$work/none" || fail "exit status $? without calls"
"$program" "$calls" > "$work/held" || fail "exit status $? with the trace held"
read -r news0 deletes0 <<< "$(counts "$work/none")"
read -r news deletes <<< "$(counts "$work/held")"
[ $((news - news0)) -eq $((4 * calls)) ] && [ $((deletes - deletes0)) -eq $((4 * calls)) ] ||
  fail "counts $news/$deletes against $news0/$deletes0 without calls, for $((4 * calls)) allocations"
tail -c 29 "$work/held" | grep -q 'NO MEMORY LEAK FOUND :)' || fail "no clean verdict"

# Every line of the trace is a whole record (or the report's own lines).
record='^(starting|ending): (global|main|worker|step) at time: [0-9]{2}:[0-9]{2}:[0-9]{2}:[0-9]{2,3}$'
report='^$|^(New|Delete) Count = [0-9]+$|^NO MEMORY LEAK FOUND :\)$'
torn=$(grep -c -v -E "$record|$report" "$work/held")
[ "$torn" -eq 0 ] || fail "$torn lines are not whole records"
for kind in starting ending; do
  [ "$(grep -c "^$kind: step " "$work/held")" -eq $((4 * calls)) ] || fail "records lost: $kind step"
  [ "$(grep -c "^$kind: worker " "$work/held")" -eq 4 ] || fail "records lost: $kind worker"
done

STYLEWARDEN_TRACE="$work/trace.json" "$program" "$calls" > "$work/streamed" || fail "exit status $? streamed"
python3 "$here/trace_check.py" threads "$work/trace.json" > "$work/threads" || fail "the JSON trace is unsound"
{
  echo "global 1, main 1"
  for _ in 1 2 3 4; do echo "step $calls, worker 1"; done
} | sort > "$work/threads.expected"
cmp -s "$work/threads.expected" "$work/threads" || fail "calls per thread: $(cat "$work/threads")"
grep -q 'starting' "$work/streamed" && fail "records on standard output while streaming"
read -r streamed_news streamed_deletes <<< "$(counts "$work/streamed")"
[ "$streamed_news" -eq "$news" ] && [ "$streamed_deletes" -eq "$deletes" ] ||
  fail "streamed counts $streamed_news/$streamed_deletes, held $news/$deletes"
echo "threads: $((4 * calls)) calls in 4 threads, exact counts, whole records, balanced JSON"
