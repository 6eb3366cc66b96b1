#!/usr/bin/env bash
# A real program, traced: tinyxml2's xmltest built from copies annotated with
# --keep-layout must print what the original build prints (the timing line
# aside) with the same exit status, then the counts and the verdict. Its
# trace file must be JSON whose every thread's events balance, and its
# verdict must agree with valgrind's on the same program.
#
#   tinyxml2.sh build    <stylewarden> <Helper dir> <tinyxml2 dir> <work dir> <c++>
#   tinyxml2.sh valgrind <work dir>    (after build, on the program it made)
#
# Exit status 77: something the test needs is not here (the corpus, valgrind,
# python3, or a runtime that writes STYLEWARDEN_TRACE files).
set -u
skip() { echo "tinyxml2: skipped: $*"; exit 77; }
fail() { echo "tinyxml2: $*" >&2; exit 1; }
# xmltest times a parse; that one line differs from run to run.
untimed() { grep -v '^Parsing dream\.xml (.*): [0-9.]* milli-seconds$' "$1"; }
verdict_pattern=$'^\n+New Count = ([0-9]+)\n\nDelete Count = ([0-9]+)\n\n\n(NO MEMORY LEAK FOUND :\\)|THERE IS A MEMORY LEAK :\\()\n\n\n$'

# Runs a program in a fresh folder holding a copy of the corpus's resources.
run_in_resources() {
  local folder=$1
  shift
  rm -rf "$folder"
  mkdir -p "$folder"
  cp -r "$work/src/resources" "$folder/"
  chmod -R u+w "$folder"
  (cd "$folder" && "$@")
}

build() {
  stylewarden=$1 helper=$2 corpus=$3 work=$4 cxx=$5
  [ -f "$corpus/xmltest.cpp" ] || skip "no tinyxml2 corpus at $corpus"
  command -v python3 >/dev/null 2>&1 || skip "python3 is not installed"
  rm -rf "$work"
  mkdir -p "$work/run"
  cp -r "$corpus" "$work/src"
  chmod -R u+w "$work/src"
  cp -r "$helper" "$work/Helper"

  # A runtime that cannot write the trace file would print a trace of
  # millions of calls; such a runtime is not the one this test is for.
  printf '#include <stylewarden/tracer.h>\n#include <stylewarden/OverloadNewAndDelete.h>\nint main() { ::stylewarden::tracer t("probe"); return 0; }\n' \
    >"$work/run/probe.cpp"
  "$cxx" -std=c++17 -I "$work/Helper" -o "$work/run/probe" "$work/run/probe.cpp" || fail "the runtime probe does not build"
  (cd "$work/run" && STYLEWARDEN_TRACE=probe.json ./probe >/dev/null)
  [ -f "$work/run/probe.json" ] || skip "the runtime does not write STYLEWARDEN_TRACE files yet"

  (cd "$work/run" && "$stylewarden" -Annotate --keep-layout --output ../traced ../src >/dev/null) ||
    fail "stylewarden -Annotate --keep-layout failed"
  for name in tinyxml2.cpp tinyxml2.h xmltest.cpp compile.bat run.bat; do
    [ -f "$work/traced/$name" ] || fail "no $name in the output folder"
  done

  # DWARF 4: the valgrind of Debian 12 cannot read the DWARF 5 of clang 14.
  local flags=(-std=c++17 -Wall -O2 -gdwarf-4)
  (cd "$work/src" && "$cxx" "${flags[@]}" -o ../original tinyxml2.cpp xmltest.cpp) 2>"$work/original.warnings" &
  local original_build=$!
  (cd "$work/traced" && "$cxx" "${flags[@]}" -I "$work/Helper" -o ../xmltest tinyxml2.cpp xmltest.cpp) \
    2>"$work/traced.warnings"
  local traced_built=$?
  wait "$original_build" || fail "the original does not build"
  [ "$traced_built" -eq 0 ] || {
    head -n 40 "$work/traced.warnings" >&2
    fail "the annotated copies do not build"
  }
  if [ ! -s "$work/original.warnings" ] && [ -s "$work/traced.warnings" ]; then
    head -n 40 "$work/traced.warnings" >&2
    fail "the annotated copies build with warnings the original has not"
  fi

  run_in_resources "$work/run-original" ../original >"$work/original.out" 2>&1
  original_status=$?
  run_in_resources "$work/run-traced" env STYLEWARDEN_TRACE=trace.json STYLEWARDEN_TRACE_DEPTH=3 ../xmltest \
    >"$work/traced.out" 2>&1
  traced_status=$?
  [ "$original_status" -eq "$traced_status" ] ||
    fail "exit status $traced_status, the original's is $original_status"

  # The report ends the output; the program's own lines are all before it.
  # (The timing line's length varies, so the split is found, not counted.)
  python3 - "$work/traced.out" "$work/traced.program" "$work/traced.report" <<'PY' ||
import re, sys
text = open(sys.argv[1], "rb").read()
match = re.search(rb"\n\nNew Count = [0-9]+\n\nDelete Count = [0-9]+\n\n\n"
                  rb"(NO MEMORY LEAK FOUND :\)|THERE IS A MEMORY LEAK :\()\n\n\n\Z", text)
if not match:
    sys.exit(1)
open(sys.argv[2], "wb").write(text[:match.start()])
open(sys.argv[3], "wb").write(text[match.start():])
PY
    fail "no counts and verdict after the program's output: $(tail -c 200 "$work/traced.out" | od -c | head -n 5)"
  cmp -s <(untimed "$work/traced.program") <(untimed "$work/original.out") || {
    diff <(untimed "$work/traced.program") <(untimed "$work/original.out") | head -n 20 >&2
    fail "the traced program prints other lines than the original"
  }
  local report
  report=$(cat "$work/traced.report"; printf x)
  report=${report%x}
  [[ "$report" =~ $verdict_pattern ]] || fail "no counts and verdict after the program's output: $(printf %q "${report:0:200}")"
  echo "tinyxml2: same output and status ($traced_status); New Count = ${BASH_REMATCH[1]}, Delete Count = ${BASH_REMATCH[2]}"

  python3 - "$work/run-traced/trace.json" <<'PY' || fail "the trace file is not balanced JSON"
import json, sys
events = json.load(open(sys.argv[1]))["traceEvents"]
stacks = {}
for event in events:
    key = (event["pid"], event["tid"])
    stack = stacks.setdefault(key, [])
    if event["ph"] == "B":
        stack.append(event["name"])
    elif event["ph"] == "E":
        if not stack or ("name" in event and event["name"] != stack[-1]):
            sys.exit("unbalanced end event %r on thread %r" % (event, key))
        stack.pop()
    elif event["ph"] != "X":
        sys.exit("unexpected event %r" % event)
open_calls = {key: stack for key, stack in stacks.items() if stack}
if open_calls:
    sys.exit("calls left open: %r" % open_calls)
print("tinyxml2: %d trace events on %d thread(s), all balanced" % (len(events), len(stacks)))
PY
}

valgrind_agrees() {
  work=$1
  command -v valgrind >/dev/null 2>&1 || skip "valgrind is not installed"
  [ -x "$work/xmltest" ] || skip "no traced xmltest in $work (its build was skipped)"
  run_in_resources "$work/run-valgrind" env STYLEWARDEN_TRACE=trace.txt STYLEWARDEN_TRACE_DEPTH=1 \
    valgrind --leak-check=full --log-file=../valgrind.log ../xmltest >"$work/valgrind.out" 2>&1
  local definite
  if grep -q 'All heap blocks were freed -- no leaks are possible' "$work/valgrind.log"; then
    definite=0
  else
    definite=$(sed -n 's/.*definitely lost: [0-9,]* bytes in \([0-9,]*\) blocks.*/\1/p' "$work/valgrind.log" | tr -d ,)
  fi
  [ -n "$definite" ] || fail "no leak summary in valgrind's log"
  local in_use
  in_use=$(sed -n 's/.*in use at exit: \(.*\)$/\1/p' "$work/valgrind.log")
  if grep -q 'NO MEMORY LEAK FOUND :)' "$work/valgrind.out"; then
    [ "$definite" -eq 0 ] || fail "verdict: no leak; valgrind: $definite blocks definitely lost"
    echo "tinyxml2: no leak, and valgrind finds none definitely lost (in use at exit: $in_use)"
  else
    grep -q 'THERE IS A MEMORY LEAK :(' "$work/valgrind.out" || fail "no verdict under valgrind"
    [ "$definite" -gt 0 ] || fail "verdict: a leak; valgrind: nothing definitely lost"
    echo "tinyxml2: a leak, and valgrind finds $definite blocks definitely lost"
  fi
}

case "${1:-}" in
  build) shift; build "$@" ;;
  valgrind) shift; valgrind_agrees "$@" ;;
  *) fail "usage: tinyxml2.sh build|valgrind ..." ;;
esac
