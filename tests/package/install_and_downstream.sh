#!/usr/bin/env bash
# Installs the build into a fresh prefix (with a blank in its path) and checks
# the installed files; then configures and builds the downstream fixture
# against that prefix and runs its CTest suite: the check of the clean folder
# must pass, the check of the folder with findings must fail and show its
# findings as path:line:column: lines.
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
for pair in "doc/stylewarden.1:share/man/man1/stylewarden.1" \
            "Helper/tracer.h:share/stylewarden/Helper/tracer.h" \
            "Helper/OverloadNewAndDelete.h:share/stylewarden/Helper/OverloadNewAndDelete.h" \
            "Helper/stylewarden/tracer.h:share/stylewarden/Helper/stylewarden/tracer.h" \
            "Helper/stylewarden/OverloadNewAndDelete.h:share/stylewarden/Helper/stylewarden/OverloadNewAndDelete.h" \
            "cmake/StylewardenCheck.cmake:lib/cmake/Stylewarden/StylewardenCheck.cmake"; do
  cmp -s "$source/${pair%%:*}" "$prefix/${pair#*:}" || fail "${pair#*:} differs from ${pair%%:*}"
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
for name in main.cpp greeting.cpp; do
  grep -rqs --include="$name" '::stylewarden::tracer stylewarden__tracer(' "$downstream/greeter_traced-traced" ||
    fail "the twin was not built from an annotated $name"
done

# The run a user makes: one test passes, the other fails with the report.
(cd "$downstream" && "$ctest" --output-on-failure) >"$work/ctest.log" 2>&1
status=$?
[ "$status" -ne 0 ] || fail "ctest succeeded although a check has findings"
grep -Eq '^ *1/2 Test +#1: style\.clean_code \.+ +Passed' "$work/ctest.log" ||
  fail "style.clean_code did not pass"
grep -Eq '^ *2/2 Test +#2: style\.with_findings \.+\*+Failed' "$work/ctest.log" ||
  fail "style.with_findings did not fail"
grep -Fq '1 tests failed out of 2' "$work/ctest.log" || fail "not exactly one of two tests failed"
while IFS= read -r line; do
  grep -Fxq -- "$line" "$work/ctest.log" || fail "the failed test's output lacks the line: $line"
done <<EOF
$fixture/with findings/tally.cpp:1:1: warning: MISSING #ifdef TEST preprocessor statement. [test-stub]
$fixture/with findings/tally.cpp:7:1: warning: Non Const Global Data found: int total = 0 ; [global-data]
$fixture/with findings/tally.cpp:11:3: warning: MISSING initialization lists on all non-default constructors: Tally ( int start ) { [ctor-init-list]
stylewarden -Rules $fixture/with findings: 3 finding(s)
  style check failed
EOF

# The passing test did check the clean folder's files.
(cd "$downstream" && "$ctest" -R '^style\.clean_code$' --verbose) >"$work/ctest-clean.log" 2>&1 ||
  fail "style.clean_code failed when run alone"
grep -Eq '^1: Test command: .*-P.*StylewardenCheck\.cmake' "$work/ctest-clean.log" ||
  fail "style.clean_code did not run the check script"
grep -Eq '^1: .*:[0-9]+:[0-9]+: warning: ' "$work/ctest-clean.log" &&
  fail "style.clean_code printed diagnostics"

if [ "$failures" -gt 0 ]; then
  show_log "$work/ctest.log"
  exit 1
fi
echo "install_and_downstream: installed into $prefix; downstream checks behave"
