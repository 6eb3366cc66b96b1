#!/usr/bin/env bash
# Quillbrook is stylewarden built from its own annotated sources: on the same
# folder it must print exactly stylewarden's report, then its call trace and a
# clean leak verdict, and -Annotate must write the same files.
set -u
fail() { echo "quillbrook: $*" >&2; exit 1; }
[ -x "$1" ] || fail "no program at $1"
quillbrook=$(realpath "$1")
stylewarden=$(realpath "$2")
folder=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$stylewarden" -Rules "$folder" > "$work/expected" || fail "stylewarden -Rules failed"
"$quillbrook" -Rules "$folder" > "$work/actual" || fail "Quillbrook -Rules failed"
expected_size=$(stat -c %s "$work/expected")
head -c "$expected_size" "$work/actual" | cmp -s - "$work/expected" ||
  fail "the report differs from stylewarden's"
tail -c +$((expected_size + 1)) "$work/actual" > "$work/trace"

opening=$'\nstarting: global at time: '
[ "$(head -c ${#opening} "$work/trace")" = "$opening" ] || fail "the trace does not open with global"
grep -q '^ending: global' "$work/trace" && fail "the ending record of global was printed"
# A worker thread's records end with " [thread n]".
for name in main testRules getTok doTest; do
  grep -q -E "^starting: $name at time: [0-9]{2}:[0-9]{2}:[0-9]{2}:[0-9]+( \[thread [0-9]+\])?\$" "$work/trace" ||
    fail "no starting record of $name"
  grep -q "^ending: $name at time: " "$work/trace" || fail "no ending record of $name"
done
starts=$(grep -c '^starting: ' "$work/trace")
ends=$(grep -c '^ending: ' "$work/trace")
[ "$starts" -eq $((ends + 1)) ] || fail "$starts starting records but $ends ending records"
new_count=$(grep -E '^New Count = [0-9]+$' "$work/trace" | tail -n 1)
delete_count=$(grep -E '^Delete Count = [0-9]+$' "$work/trace" | tail -n 1)
[ -n "$new_count" ] && [ "${new_count#New }" = "${delete_count#Delete }" ] ||
  fail "the counts differ: $new_count, $delete_count"
verdict=$'\n\n\nNO MEMORY LEAK FOUND :)\n\n\n'
[ "$(tail -c ${#verdict} "$work/trace" | od -An -c)" = "$(printf '%s' "$verdict" | od -An -c)" ] ||
  fail "no clean leak verdict at the end"

# -Annotate from both programs writes the same files.
mkdir -p "$work/by-stylewarden/run" "$work/by-quillbrook/run"
(cd "$work/by-stylewarden/run" && "$stylewarden" -Annotate "$folder" > /dev/null) || fail "stylewarden -Annotate failed"
(cd "$work/by-quillbrook/run" && "$quillbrook" -Annotate "$folder" > /dev/null) || fail "Quillbrook -Annotate failed"
diff -r "$work/by-stylewarden/Quillbrook" "$work/by-quillbrook/Quillbrook" > /dev/null ||
  fail "the annotated files differ"
echo "quillbrook: same report, same annotated files, $starts calls traced, no leak"
