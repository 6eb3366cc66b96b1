#!/usr/bin/env bash
# held_spill.sh PROGRAM [CALLS]: the trace held to the exit stays in a few
# MB of memory however long it grows (older records wait in a temporary
# file) and is printed with the same bytes as the text trace streamed to a
# file. PROGRAM is many_calls; CALLS (default 300000) makes a trace of
# some 40 MB.
set -u
program=$1
calls=${2:-300000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "held_spill: $*" >&2; exit 1; }
unset STYLEWARDEN_TRACE STYLEWARDEN_TRACE_DEPTH
untimed() { sed -E 's/[0-9]{2}:[0-9]{2}:[0-9]{2}:[0-9]{2,3}/@TIME@/g' "$@"; }

"$program" 0 > "$work/none" 2> "$work/none.err" || fail "exit status $? without calls"
"$program" "$calls" > "$work/held" 2> "$work/held.err" || fail "exit status $? with the trace held"
STYLEWARDEN_TRACE="$work/trace.txt" "$program" "$calls" > "$work/streamed" 2> /dev/null ||
  fail "exit status $? streamed"
untimed "$work/held" > "$work/held.untimed"
cat "$work/trace.txt" "$work/streamed" | untimed > "$work/streamed.untimed"
cmp -s "$work/held.untimed" "$work/streamed.untimed" || fail "the held trace differs from the streamed one"
[ "$(grep -c '^ending: leaf_with_a_name_of_some_length ' "$work/held")" -eq "$calls" ] || fail "records lost"
size=$(stat -c %s "$work/held")
peak_none=$(sed -n 's/^peak //p' "$work/none.err")
peak_held=$(sed -n 's/^peak //p' "$work/held.err")
[ -n "$peak_none" ] && [ -n "$peak_held" ] || fail "no peak memory read (/proc/self/status)"
growth=$((peak_held - peak_none))
[ "$growth" -lt 16384 ] || fail "a held trace of $((size / 1024)) kB took $growth kB more memory"
echo "held_spill: $((size / 1024)) kB of trace held in $growth kB more memory, printed as streamed"
