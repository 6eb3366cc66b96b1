#!/usr/bin/env bash
# leak_sites.sh PROGRAM EXPECTED [valgrind SOURCE]: the leak_sites program must end
# with a leak verdict on standard output and, on standard error, exactly the
# expected table of where its blocks still allocated were allocated. With
# "valgrind", it runs under valgrind --leak-check=full instead, and every
# function to which valgrind attributes a definitely or indirectly lost block
# (its innermost frame that is a function SOURCE traces; none: outside any
# traced function) must head a row of the table. Exit status 77: no valgrind.
set -u
program=$1
expected=$2
mode=${3:-}
source=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "leak_sites: $*" >&2; exit 1; }
unset STYLEWARDEN_TRACE STYLEWARDEN_TRACE_DEPTH STYLEWARDEN_PROFILE

if [ "$mode" != valgrind ]; then
  "$program" > "$work/out" 2> "$work/err" || fail "exit status $?"
  grep -q 'THERE IS A MEMORY LEAK :(' "$work/out" || fail "no leak verdict"
  cmp -s "$expected" "$work/err" || { diff "$expected" "$work/err" >&2; fail "the table differs"; }
  echo "leak_sites: the planted leaks, each with its blocks, bytes and callers"
  exit 0
fi
command -v valgrind >/dev/null 2>&1 || { echo "leak_sites: valgrind is not installed"; exit 77; }
valgrind --leak-check=full --log-file="$work/valgrind.log" "$program" > "$work/out" 2> "$work/err" ||
  fail "exit status $? under valgrind"
python3 - "$work/valgrind.log" "$work/err" "$source" <<'PY'
import re, sys
log = open(sys.argv[1]).read().split("\n")
table = open(sys.argv[2]).read().split("\n")
traced = set(re.findall(r'tracer t1\("([^"]*)"\)', open(sys.argv[3]).read()))
rows = [line[26:] for line in table[2:] if line.strip() and not line.startswith("and ")]
heads = {row.split(" <- ")[0] for row in rows}
blamed = set()
record = None
for line in log + [""]:
    text = re.sub(r"^==\d+== ?", "", line)
    if re.search(r"are (definitely|indirectly) lost in loss record", text):
        record = []
        continue
    if record is None:
        continue
    frame = re.match(r"\s+(?:at|by) 0x[0-9A-F]+: (.*?) \(", text)
    if frame:
        record.append(re.sub(r"\(.*$", "", frame.group(1)))
        continue
    names = [name for name in record if name in traced]
    blamed.add(names[0] if names else "outside any traced function")
    record = None
missing = blamed - heads
if not blamed:
    sys.exit("valgrind found no lost block")
if missing:
    sys.exit("valgrind blames %s, the table has %s" % (sorted(missing), sorted(heads)))
print("leak_sites: valgrind blames %s, all in the table" % ", ".join(sorted(blamed)))
PY
