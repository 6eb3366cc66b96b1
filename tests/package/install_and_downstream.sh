#!/usr/bin/env bash
# Installs the build into a fresh prefix (with a blank in its path) and checks
# the installed files; then configures and builds the downstream fixture
# against that prefix, with traced twins of a program of .cpp and .cc files
# and of one of .cxx, .cc and .hpp files, and runs its CTest suite: the
# check of the clean folder passes; the checks of the folder with findings
# and of a tree (RECURSIVE, DISABLE, EXCLUDE) fail and show their findings
# as path:line:column: lines and their summary lines, and no CMake error;
# the checks of two legacy folders under one config file and one baseline
# (CONFIG, BASELINE) pass, each counting only its own files' baseline
# entries as baselined or fixed. A static library traced in place gives the
# program that links it a trace of the library's calls and a clean verdict.
#
# Arguments: build dir, work dir, list of installed files, source dir,
# downstream fixture, cmake, ctest, generator, C++ compiler.
set -u
build=$1
work=$2
installed_files=$3
source=$4
fixture=$5
cmake=$6
ctest=$7
generator=$8
cxx=$9

failures=0
fail() {
  echo "install_and_downstream: $*" >&2
  failures=$((failures + 1))
}
show_log() {
  echo "---- $1" >&2
  cat "$1" >&2
}
# The nested builds take their own job count, not an outer make's jobserver.
unset MAKEFLAGS MFLAGS

rm -rf "$work"
mkdir -p "$work"
prefix="$work/prefix with blank"

if ! "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  show_log "$work/install.log"
  fail "cmake --install failed"
  exit 1
fi

# Exactly the listed files, the program executable, the copied files unchanged.
(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort) >"$work/installed.txt"
if ! diff <(LC_ALL=C sort "$installed_files") "$work/installed.txt" >"$work/installed.diff"; then
  show_log "$work/installed.diff"
  fail "installed files differ from $installed_files (< expected, > installed)"
fi
[ -x "$prefix/bin/stylewarden" ] || fail "bin/stylewarden is not executable"
for pair in "doc/copyright:share/doc/stylewarden/copyright" \
            "Helper/tracer.h:share/stylewarden/Helper/tracer.h" \
            "Helper/OverloadNewAndDelete.h:share/stylewarden/Helper/OverloadNewAndDelete.h" \
            "Helper/stylewarden/tracer.h:share/stylewarden/Helper/stylewarden/tracer.h" \
            "Helper/stylewarden/OverloadNewAndDelete.h:share/stylewarden/Helper/stylewarden/OverloadNewAndDelete.h" \
            "cmake/StylewardenCheck.cmake:lib/cmake/Stylewarden/StylewardenCheck.cmake"; do
  cmp -s "$source/${pair%%:*}" "$prefix/${pair#*:}" || fail "${pair#*:} differs from ${pair%%:*}"
done
for pair in "doc/stylewarden.1:share/man/man1/stylewarden.1.gz" "doc/changelog:share/doc/stylewarden/changelog.gz"; do
  gzip -dc "$prefix/${pair#*:}" | cmp -s "$source/${pair%%:*}" - || fail "${pair#*:} is not ${pair%%:*} compressed"
done

# The downstream project finds the package through the prefix alone.
downstream="$work/downstream"
if ! "$cmake" -S "$fixture" -B "$downstream" -G "$generator" \
    "-DCMAKE_CXX_COMPILER=$cxx" "-DCMAKE_PREFIX_PATH=$prefix" >"$work/configure.log" 2>&1; then
  show_log "$work/configure.log"
  fail "configuring the downstream project failed"
  exit 1
fi
grep -Fxq "Stylewarden_DIR:PATH=$prefix/lib/cmake/Stylewarden" "$downstream/CMakeCache.txt" ||
  fail "the downstream project did not take the package from $prefix"
if ! "$cmake" --build "$downstream" >"$work/build.log" 2>&1; then
  show_log "$work/build.log"
  fail "building the downstream project failed"
  exit 1
fi

# The traced twin prints what the program prints, with the same status, then
# its counts and a clean verdict (any trace records before them).
for program in greeter greeter_traced; do
  [ -x "$downstream/$program" ] || fail "no $program was built"
done
(cd "$downstream" && ./greeter Ada Bob >"$work/greeter.out" 2>&1)
greeter_status=$?
(cd "$downstream" && STYLEWARDEN_TRACE="$work/twin.txt" ./greeter_traced Ada Bob >"$work/twin.out" 2>&1)
twin_status=$?
[ "$greeter_status" -eq 2 ] && [ "$twin_status" -eq 2 ] ||
  fail "exit status $greeter_status of greeter, $twin_status of its twin (2 expected)"
[ "$(cat "$work/greeter.out")" = $'Hello, Ada!\nHello, Bob!' ] || fail "greeter printed something else"
greeter_size=$(stat -c %s "$work/greeter.out")
head -c "$greeter_size" "$work/twin.out" | cmp -s - "$work/greeter.out" ||
  fail "the twin does not print what greeter prints"
twin_report=$(tail -c +$((greeter_size + 1)) "$work/twin.out"; printf x)
twin_report=${twin_report%x}
twin_pattern=$'^(\n(starting|ending): [^\n]*)*\n+New Count = ([0-9]+)\n\nDelete Count = ([0-9]+)\n\n\nNO MEMORY LEAK FOUND :\\)\n\n\n$'
if [[ "$twin_report" =~ $twin_pattern ]]; then
  [ "${BASH_REMATCH[3]}" -gt 0 ] || fail "the twin counted no allocation"
else
  show_log "$work/twin.out"
  fail "the twin's output does not end with its counts and a clean verdict"
fi
# Every kind of source is traced: a .cc file and a .hpp header too.
for name in main.cpp greeting.cpp punctuation.cc punctuation.hpp; do
  grep -rqs --include="$name" '::stylewarden::tracer stylewarden__tracer(' "$downstream/greeter_traced-traced" ||
    fail "the twin was not built from an annotated $name"
done

# The library traced in place: the program that links it, untraced itself,
# prints what it would and then a clean verdict; its trace holds the
# library's calls (of its source, of the header beside it, of its include
# folder) and none of the program's own.
(cd "$downstream" && STYLEWARDEN_TRACE="$work/wordcount.txt" ./wordcounter "one two" three >"$work/wordcounter.out" 2>&1)
status=$?
[ "$status" -eq 0 ] || fail "wordcounter exited with $status"
wordcounter_pattern=$'^one two: 2\nthree: 1\n\n+New Count = ([0-9]+)\n\nDelete Count = ([0-9]+)\n\n\nNO MEMORY LEAK FOUND :\\)\n\n\n$'
wordcounter_output=$(cat "$work/wordcounter.out"; printf x)
if [[ "${wordcounter_output%x}" =~ $wordcounter_pattern ]]; then
  [ "${BASH_REMATCH[1]}" -gt 0 ] || fail "wordcounter counted no allocation"
else
  show_log "$work/wordcounter.out"
  fail "wordcounter does not print its counts and a clean verdict after its output"
fi
for name in countWords splitWords isWordCharacter; do
  grep -q "^starting: $name " "$work/wordcount.txt" || fail "the trace of wordcounter has no call of $name"
done
grep -q '^starting: main ' "$work/wordcount.txt" && fail "wordcounter's own main was traced"
[ -f "$downstream/wordcount-traced/include/wordcount/wordcount.h" ] ||
  fail "the library's include folder was not copied"
# The runtime's include directory, as the program and the package give it.
[ "$("$prefix/bin/stylewarden" --runtime-include)" = "$prefix/share/stylewarden/Helper" ] ||
  fail "the installed program gives the runtime's include directory as $("$prefix/bin/stylewarden" --runtime-include)"
[ "$(cat "$downstream/runtime-include.txt")" = "$prefix/share/stylewarden/Helper" ] ||
  fail "the package gives the runtime's include directory as $(cat "$downstream/runtime-include.txt")"

# The traced twin of the program of other kinds of source: its output, then
# a clean verdict; its copies traced, the header copied.
(cd "$downstream" && ./counter_traced >"$work/counter.out" 2>&1) || fail "counter_traced failed"
head -n 1 "$work/counter.out" | grep -Fxq 'counted to 3' || fail "counter_traced printed something else"
grep -Fq 'NO MEMORY LEAK FOUND :)' "$work/counter.out" || fail "counter_traced gave no clean verdict"
for name in main.cxx count.cc; do
  grep -rqs --include="$name" 'tracer stylewarden__tracer(' "$downstream/counter_traced-traced" ||
    fail "the twin was not built from an annotated $name"
done
[ -n "$(find "$downstream/counter_traced-traced" -name count.hpp)" ] || fail "count.hpp was not copied"

# The run a user makes: the clean folder and the baselined legacy ones
# pass, the others fail with their findings and summary lines.
(cd "$downstream" && "$ctest" --output-on-failure) >"$work/ctest.log" 2>&1
status=$?
[ "$status" -ne 0 ] || fail "ctest succeeded although a check has findings"
expect_test() {
  grep -Eq "Test +#[0-9]+: $1 \.+ *$2" "$work/ctest.log" || fail "$1 did not end as $2"
}
expect_test 'style\.clean_code' ' +Passed'
expect_test 'style\.with_findings' '\*+Failed'
expect_test 'gate\.layered' '\*+Failed'
expect_test 'adopted\.legacy/kept' ' +Passed'
expect_test 'adopted\.legacy/cleaned' ' +Passed'
grep -Fq "2 tests failed out of 5" "$work/ctest.log" || fail "not exactly two of 5 tests failed"
while IFS= read -r line; do
  grep -Fxq -- "$line" "$work/ctest.log" || fail "the failed tests' output lacks the line: $line"
done <<LINES
$fixture/with findings/tally.cpp:1:1: warning: MISSING #ifdef TEST preprocessor statement. [test-stub]
$fixture/with findings/tally.cpp:7:1: warning: Non Const Global Data found: int total = 0 ; [global-data]
$fixture/with findings/tally.cpp:11:3: warning: MISSING initialization lists on all non-default constructors: Tally ( int start ) { [ctor-init-list]
stylewarden: 3 findings in 1 of 1 file
$fixture/layered/core/counter.cpp:2:1: warning: Non Const Global Data found: int events = 0 ; [global-data]
stylewarden: 1 finding in 1 of 2 files
LINES
grep -F "$fixture/layered/" "$work/ctest.log" | grep -Eq 'vendored|\[(manual-page|test-stub)\]' &&
  fail "gate.layered reported excluded code or disabled rules"
grep -q 'CMake Error' "$work/ctest.log" && fail "a failing check printed a CMake error"

# The legacy checks share one baseline: each counts only the entries of the
# files it checks, so neither takes the other's entry for fixed.
(cd "$downstream" && "$ctest" -R '^adopted\.' --verbose) >"$work/ctest-adopted.log" 2>&1 ||
  fail "the legacy checks failed when run alone"
for line in "stylewarden: 0 findings in 0 of 1 file (1 baselined, 0 fixed)" \
            "stylewarden: 0 findings in 0 of 1 file (0 baselined, 1 fixed)"; do
  [ "$(grep -Ec "^[0-9]+: $(printf '%s' "$line" | sed 's/[().]/\\&/g')\$" "$work/ctest-adopted.log")" -eq 1 ] ||
    fail "the legacy checks' output has not once the line: $line"
done
grep -Eq '^[0-9]+: Test command: .*--config=.*legacy/legacy\.toml.*--baseline=.*legacy/legacy-baseline\.txt' \
  "$work/ctest-adopted.log" || fail "the legacy checks were not given their config file and baseline"

# The passing test did check the clean folder's files, with the program itself.
(cd "$downstream" && "$ctest" -R '^style\.clean_code$' --verbose) >"$work/ctest-clean.log" 2>&1 ||
  fail "style.clean_code failed when run alone"
grep -Eq '^1: Test command: .*stylewarden.*-Rules.*--fail-on-findings.*--format=gcc.*--.*clean code' \
  "$work/ctest-clean.log" || fail "style.clean_code did not run stylewarden on its folder"
grep -Eq '^1: .*:[0-9]+:[0-9]+: warning: ' "$work/ctest-clean.log" &&
  fail "style.clean_code printed diagnostics"

if [ "$failures" -gt 0 ]; then
  show_log "$work/ctest.log"
  exit 1
fi
echo "install_and_downstream: installed into $prefix; downstream checks behave"
