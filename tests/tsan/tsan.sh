#!/usr/bin/env bash
# ThreadSanitizer run of the parallel path: the checker's unit tests, built
# with -fsanitize=thread, must pass without a report. Skips (status 77) when
# the compiler cannot build a ThreadSanitizer program here.
# Usage: tsan.sh <c++ compiler> <source folder> <work folder>
set -u
cxx=$1
src=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
flags=(-std=c++17 -g -O1 -fsanitize=thread -pthread)

printf 'int main() { return 0; }\n' >"$work/probe.cpp"
if ! "$cxx" "${flags[@]}" "$work/probe.cpp" -o "$work/probe" >/dev/null 2>&1 || ! "$work/probe"; then
  echo "tsan: $cxx cannot build a ThreadSanitizer program here; skipped"
  exit 77
fi

includes=()
for folder in shell filesystem scanning parsing rules annotation; do
  includes+=(-I "$src/$folder")
done
"$cxx" "${flags[@]}" "${includes[@]}" "$src/shell/ParallelChecker.cpp" \
  "$src/tests/unit/parallelChecker_test.cpp" -lgtest -lgtest_main -o "$work/checker_tests" ||
  { echo "tsan: the checker's tests did not build"; exit 1; }
export TSAN_OPTIONS="halt_on_error=1:exitcode=66"
"$work/checker_tests" --gtest_brief=1 || { echo "tsan: the checker's tests failed"; exit 1; }
echo "tsan: clean"
