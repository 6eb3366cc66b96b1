#!/usr/bin/env bash
# The compile check of the layout-keeping annotation, over a sample of the
# fuzz target's inputs: every input that g++ -std=c++17 -fsyntax-only
# accepts must give a --keep-layout copy that it accepts too. A copy it
# refuses stops the run with the compiler's messages, and libFuzzer keeps
# the input in <build>/fuzz-artifacts.
#
#   scripts/fuzz_compile.sh [count] [file or folder...]
#
# count (500 by default) inputs are drawn at random from fuzz/corpus and
# from <build>/fuzz-corpus, where scripts/fuzz.sh keeps the inputs of its
# long runs; the files given (folders: their *.cpp, *.cc, *.h and *.hpp
# files, searched down the tree) are checked whole, besides. Builds the
# target as fuzz.sh does (clang++), in build/fuzz or FUZZ_BUILD_DIR;
# COMPILE_CHECK_COMPILER names another compiler than g++, and
# COMPILE_CHECK_FLAGS adds flags to both compiles (include folders of the
# files given, say). Prints how many inputs were checked and how many the
# compiler accepted.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
count=${1:-500}
shift || true
cores=$(nproc 2>/dev/null || echo 2)
dir=${FUZZ_BUILD_DIR:-build/fuzz}
compiler=${COMPILE_CHECK_COMPILER:-g++}
command -v "$compiler" >/dev/null 2>&1 || { echo "fuzz_compile: $compiler is needed" >&2; exit 1; }
clang=$(command -v clang++) || { echo "fuzz_compile: clang++ is needed" >&2; exit 1; }
cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER="$clang" \
  -DSTYLEWARDEN_FUZZ=ON -DSTYLEWARDEN_BUILD_TESTS=OFF >/dev/null
cmake --build "$dir" -j "$cores" --target fuzz_pipeline >/dev/null
mkdir -p "$dir/fuzz-artifacts"
work=$(mktemp -d "${TMPDIR:-/tmp}/fuzz-compile.XXXXXX")
trap 'rm -rf "$work"' EXIT

{
  { find fuzz/corpus "$dir/fuzz-corpus" -maxdepth 1 -type f 2>/dev/null || true; } | shuf -n "$count"
  for given in "$@"; do
    if [ -d "$given" ]; then
      find "$given" -type f \( -name '*.cpp' -o -name '*.cc' -o -name '*.h' -o -name '*.hpp' \)
    else
      printf '%s\n' "$given"
    fi
  done
} | shuf >"$work/inputs"
total=$(wc -l <"$work/inputs")
[ "$total" -gt 0 ] || { echo "fuzz_compile: no inputs" >&2; exit 1; }

# One libFuzzer process per share of the inputs, a few at a time.
parallel=$((cores / 2 > 0 ? cores / 2 : 1))
split -n "l/$parallel" "$work/inputs" "$work/share."
status=0
for share in "$work"/share.*; do
  [ -s "$share" ] || continue
  mkdir -p "$share.tmp"
  (
    mapfile -t files <"$share"
    TMPDIR="$share.tmp" STYLEWARDEN_FUZZ_COMPILER="$compiler" STYLEWARDEN_FUZZ_HELPER="$root/Helper" \
      STYLEWARDEN_FUZZ_COMPILE_FLAGS="${COMPILE_CHECK_FLAGS:-}" \
      "$dir/fuzz/fuzz_pipeline" -timeout=600 -artifact_prefix="$dir/fuzz-artifacts/" "${files[@]}" \
      >"$share.log" 2>&1
  ) &
done
for running in $(jobs -p); do
  wait "$running" || status=1
done

checked=$(cat "$work"/share.*.log | grep -c '^fuzzPipeline: compile check:' || true)
accepted=$(cat "$work"/share.*.log | grep -c '^fuzzPipeline: compile check: the input and its copy are accepted' || true)
if [ "$status" -ne 0 ]; then
  grep -h -B 20 -A 5 'fuzzPipeline: the compiler accepts' "$work"/share.*.log >&2 || cat "$work"/share.*.log >&2
  echo "fuzz_compile: a copy was refused (checked $checked inputs of $total)" >&2
  exit 1
fi
echo "fuzz_compile: $checked inputs checked, $accepted accepted by $compiler with their copies, the rest refused as they are"
