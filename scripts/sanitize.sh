#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UndefinedBehaviorSanitizer in
# build/sanitize and runs the whole test suite there. With clang++ the fuzz
# target is built too, and fuzz.replay runs it over fuzz/corpus; without
# clang++ the build uses g++ and has no fuzz target.
# SANITIZE_BUILD_DIR overrides the build folder.
# The long fuzz run is one line: scripts/fuzz.sh 600
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
dir=${SANITIZE_BUILD_DIR:-build/sanitize}
if command -v clang++ >/dev/null 2>&1; then
  compiler=$(command -v clang++)
  fuzz=ON
else
  compiler=$(command -v g++)
  fuzz=OFF
  echo "sanitize: clang++ not found, building with g++ and without the fuzz target"
fi
# A finding stops the program with a stack trace and a non-zero status.
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER="$compiler" \
  -DSTYLEWARDEN_SANITIZE=ON -DSTYLEWARDEN_FUZZ="$fuzz"
cmake --build "$dir" -j "$jobs"
ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "$jobs"
