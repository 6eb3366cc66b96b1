#!/usr/bin/env bash
# quillbrook_streamed.sh QUILLBROOK STYLEWARDEN FOLDER: Quillbrook with its
# trace streamed as JSON prints stylewarden's report, then only the counts
# and a clean verdict; the JSON trace nests per thread and holds the calls
# of the run, with and without a depth limit.
set -u
here=$(cd "$(dirname "$0")" && pwd)
quillbrook=$1
stylewarden=$2
folder=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "quillbrook_streamed: $*" >&2; exit 1; }
unset STYLEWARDEN_TRACE STYLEWARDEN_TRACE_DEPTH

"$stylewarden" -Rules "$folder" > "$work/report" || fail "stylewarden -Rules failed"
for depth in "" 4; do
  env STYLEWARDEN_TRACE="$work/trace.json" ${depth:+STYLEWARDEN_TRACE_DEPTH=$depth} "$quillbrook" -Rules "$folder" \
    > "$work/stdout" || fail "exit status $?"
  size=$(stat -c %s "$work/report")
  head -c "$size" "$work/stdout" | cmp -s - "$work/report" || fail "the report differs from stylewarden's"
  tail -c +$((size + 1)) "$work/stdout" > "$work/rest"
  python3 - "$work/rest" <<'PY' || fail "after the report: not only the counts and a clean verdict"
import re, sys
text = open(sys.argv[1]).read()
match = re.fullmatch(r"\n\nNew Count = (\d+)\n\nDelete Count = (\d+)\n\n\nNO MEMORY LEAK FOUND :\)\n\n\n", text)
sys.exit(0 if match and match.group(1) == match.group(2) else 1)
PY
  python3 "$here/trace_check.py" threads "$work/trace.json" > "$work/calls" || fail "the JSON trace is unsound"
  grep -q "testRules 1" "$work/calls" || fail "no testRules call in the JSON trace (depth ${depth:-none})"
  if [ -n "$depth" ]; then
    grep -q "getTok" "$work/calls" && fail "getTok is deeper than $depth, yet traced"
  else
    grep -q "getTok" "$work/calls" || fail "no getTok call in the JSON trace"
  fi
done
echo "quillbrook_streamed: same report, counts and clean verdict only, sound JSON"
