#!/usr/bin/env bash
# Builds the fuzz target (clang++, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build/fuzz and fuzzes for the given number of
# seconds, 600 by default; any further arguments go to libFuzzer
# (for instance -fork=8). FUZZ_BUILD_DIR overrides the build folder.
#
# New inputs collect in <build>/fuzz-corpus, crash reproducers in
# <build>/fuzz-artifacts; fuzz/corpus is only read. The run fails on a crash,
# a hang (over 10 s for one input), a leak or undefined behaviour.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
jobs=$(nproc 2>/dev/null || echo 2)
dir=${FUZZ_BUILD_DIR:-build/fuzz}
compiler=$(command -v clang++) || { echo "fuzz: clang++ is needed" >&2; exit 1; }
cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER="$compiler" \
  -DSTYLEWARDEN_FUZZ=ON -DSTYLEWARDEN_BUILD_TESTS=OFF >/dev/null
cmake --build "$dir" -j "$jobs" --target fuzz_pipeline >/dev/null
mkdir -p "$dir/fuzz-corpus" "$dir/fuzz-artifacts"
exec "$dir/fuzz/fuzz_pipeline" -max_total_time="$seconds" -timeout=10 -max_len=16384 \
  -dict=fuzz/pipeline.dict -artifact_prefix="$dir/fuzz-artifacts/" -print_final_stats=1 \
  "$@" "$dir/fuzz-corpus" fuzz/corpus
