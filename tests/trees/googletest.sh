#!/usr/bin/env bash
# googletest from its own CMake files, traced: the project in googletest/
# builds gtest, gtest_main and the ten samples of <googletest dir> at
# -std=c++14 -Werror, once as they are and once with each target traced in
# place by stylewarden_trace_target (the package installed from the build
# into a fresh prefix). Every traced sample must pass as the untraced one
# does: the same output (test times aside) and exit status, then the counts
# and a clean verdict; its trace must hold the calls of gtest (a library
# target the sample links), of the sample's own sources, and of its tests,
# named as their TEST macros name them.
#
# Arguments: build dir, work dir, googletest dir, project dir, cmake,
# generator, C++ compiler. Exit status 77: no googletest sources there.
set -u
build=$1
work=$2
googletest=$3
project=$4
cmake=$5
generator=$6
cxx=$7

[ -f "$googletest/CMakeLists.txt" ] || { echo "googletest: skipped: no googletest sources in $googletest"; exit 77; }
failures=0
fail() {
  echo "googletest: $*" >&2
  failures=$((failures + 1))
}
# The nested builds take their own job count, not an outer make's jobserver.
unset MAKEFLAGS MFLAGS
jobs=$(nproc 2>/dev/null || echo 2)

rm -rf "$work"
mkdir -p "$work"
prefix="$work/prefix"
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; exit 1; }

for form in plain traced; do
  traced=OFF
  [ "$form" = traced ] && traced=ON
  if ! "$cmake" -S "$project" -B "$work/$form" -G "$generator" "-DCMAKE_CXX_COMPILER=$cxx" \
      "-DCMAKE_CXX_FLAGS=-Werror" "-DGOOGLETEST_DIR=$googletest" "-DTRACED=$traced" "-DCMAKE_PREFIX_PATH=$prefix" \
      >"$work/$form-configure.log" 2>&1; then
    cat "$work/$form-configure.log" >&2
    fail "configuring the $form build failed"
    exit 1
  fi
  if ! "$cmake" --build "$work/$form" -j "$jobs" >"$work/$form-build.log" 2>&1; then
    # googletest's own warnings under -Werror (clang's -Wconversion family)
    # stop it without us: nothing to compare the traced build with.
    if [ "$form" = plain ]; then
      grep -m 3 'error:' "$work/$form-build.log" >&2
      echo "googletest: skipped: googletest does not build untraced at -Werror with $cxx"
      exit 77
    fi
    cat "$work/$form-build.log" >&2
    fail "the $form build failed"
    exit 1
  fi
done
grep -rqs -- '-std=c++14' "$work/traced/build.ninja" "$work/traced/googletest/googletest/CMakeFiles" ||
  fail "the traced build does not compile at -std=c++14"

untimed() { sed -E 's/\([0-9]+ ms( total)?\)/(ms)/' "$1"; }
verdict_pattern=$'^\n+New Count = ([0-9]+)\n\nDelete Count = ([0-9]+)\n\n\nNO MEMORY LEAK FOUND :\\)\n\n\n$'
for number in 1 2 3 4 5 6 7 8 9 10; do
  sample=sample${number}_unittest
  program=googletest/googletest/$sample
  (cd "$work/plain" && "./$program" >"$work/$sample.plain" 2>&1)
  plain_status=$?
  (cd "$work/traced" && STYLEWARDEN_TRACE="$work/$sample.trace" "./$program" >"$work/$sample.traced" 2>&1)
  traced_status=$?
  [ "$plain_status" -eq 0 ] && [ "$traced_status" -eq 0 ] ||
    fail "$sample: exit status $plain_status untraced, $traced_status traced (0 expected)"
  untimed "$work/$sample.plain" >"$work/$sample.plain.untimed"
  untimed "$work/$sample.traced" >"$work/$sample.traced.untimed"
  size=$(stat -c %s "$work/$sample.plain.untimed")
  head -c "$size" "$work/$sample.traced.untimed" | cmp -s - "$work/$sample.plain.untimed" ||
    fail "$sample: the traced program does not print what the untraced one prints"
  report=$(tail -c +$((size + 1)) "$work/$sample.traced.untimed"; printf x)
  report=${report%x}
  [[ "$report" =~ $verdict_pattern ]] || fail "$sample: no counts and clean verdict after its output: $report"
  grep -q '^starting: GetInstance ' "$work/$sample.trace" || fail "$sample: the trace holds no call of gtest"
  # Typed and parameterized tests (samples 6 to 8) come from macros that
  # declare a class, whose braces the annotation leaves alone.
  if grep -Eq '^TEST(_F)?\(' "$googletest/googletest/samples/$sample.cc"; then
    grep -Eq '^starting: TEST(_F)?\(' "$work/$sample.trace" || fail "$sample: the trace holds no test body"
  fi
done
# Functions of the samples' own sources, beside the unit tests.
for pair in sample1_unittest:IsPrime sample2_unittest:CloneCString sample4_unittest:Increment \
    sample5_unittest:Factorial sample1_unittest:'TEST(FactorialTest, Negative)'; do
  grep -Fq "starting: ${pair#*:} " "$work/${pair%%:*}.trace" || fail "${pair%%:*}: the trace has no call of ${pair#*:}"
done

[ "$failures" -eq 0 ] || exit 1
echo "googletest: the ten samples pass traced as they do untraced, with clean verdicts"
