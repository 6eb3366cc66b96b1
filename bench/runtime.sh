#!/usr/bin/env bash
# runtime.sh: measures the tracing runtime of Helper/ against the one of the
# base revision and prints the report as Markdown on standard output
# (progress on standard error): ns per traced call held to the exit,
# streamed as text, streamed as JSON and with only the profile, on one
# thread and on four; ns per allocation; stack bytes per traced frame; and
# Quillbrook (stylewarden built from its annotated sources) running -Rules
# over tinyxml2. Each target is marked PASS or MISS; a MISS comes with what
# explains it (the same run with the trace written to /dev/null, and, with
# valgrind, the instructions per call by function).
#
# Usage: bench/runtime.sh [options]
#   --base REV      the revision whose runtime is the base (default b2a1187)
#   --corpus DIR    the folder Quillbrook checks (default ../shared/corpus/tinyxml2
#                   beside the repository; it is copied first)
#   --runs N        runs per figure (median; default 7)
#   --fib N         each thread of the calls program computes fib(N)
#                   recursively (default 27, 635621 traced calls)
#   --cpu N         the CPU of the one-thread runs (default 1)
#   --cpus LIST     the four CPUs of the four-thread runs (default 2,3,4,5)
#   --no-quillbrook leave out Quillbrook (it takes a minute to build)
#   --keep          keep the temporary folder (its path is printed)
#
# What it does: builds a Release stylewarden in a temporary folder; takes the
# base runtime's headers from git (git archive REV Helper); compiles
# bench/runtime/calls.cpp (a traced recursion with one allocation per call,
# on 1 or 4 threads), bench/runtime/allocations.cpp (allocations inside one
# traced call) and tests/runtime/stack_frames.cpp with -O2 against each
# runtime and against headers that trace and count nothing (the untraced
# figures); annotates our sources and compiles the annotated copies against
# each runtime; then bench/runtime_measure.py runs everything, pinned.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/.." && pwd)
base=b2a1187
corpus="$repo/../shared/corpus/tinyxml2"
runs=7
fib=27
cpu=1
cpus=2,3,4,5
quillbrook=1
keep=0
while [ $# -gt 0 ]; do
  case "$1" in
    --base) base=$2; shift ;;
    --corpus) corpus=$2; shift ;;
    --runs) runs=$2; shift ;;
    --fib) fib=$2; shift ;;
    --cpu) cpu=$2; shift ;;
    --cpus) cpus=$2; shift ;;
    --no-quillbrook) quillbrook=0 ;;
    --keep) keep=1 ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "runtime.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done
say() { echo "[runtime] $*" >&2; }
[ "$quillbrook" = 0 ] || [ -d "$corpus" ] || { echo "runtime.sh: no corpus folder $corpus" >&2; exit 1; }
command -v taskset >/dev/null 2>&1 || { echo "runtime.sh: taskset (util-linux) is needed" >&2; exit 1; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/stylewarden-runtime.XXXXXX")
cleanup() { if [ "$keep" = 1 ]; then say "kept $tmp"; else rm -rf "$tmp"; fi; }
trap cleanup EXIT
trap 'exit 130' INT TERM
jobs=$(( $(nproc 2>/dev/null || echo 2) > 8 ? 8 : $(nproc 2>/dev/null || echo 2) ))

say "runtime headers: base $base and this tree"
mkdir -p "$tmp/base" "$tmp/new" "$tmp/untraced/Helper"
git -C "$repo" archive "$base" Helper | tar -x -C "$tmp/base"
cp -r "$repo/Helper" "$tmp/new/"
# Headers that trace and count nothing: the program's own cost.
printf '#include <string>\nclass tracer {\npublic:\n  tracer(const char*) {}\n  tracer(const std::string&) {}\n};\n' \
  > "$tmp/untraced/Helper/tracer.h"
: > "$tmp/untraced/Helper/OverloadNewAndDelete.h"

say "compiling the benchmark programs"
for runtime in base new untraced; do
  for program in "$here/runtime/calls.cpp" "$here/runtime/allocations.cpp" "$repo/tests/runtime/stack_frames.cpp"; do
    g++ -std=c++17 -O2 -pthread -I "$tmp/$runtime/Helper" -o "$tmp/$runtime/$(basename "$program" .cpp)" "$program"
  done
done

if [ "$quillbrook" = 1 ]; then
  say "building a Release stylewarden"
  cmake -S "$repo" -B "$tmp/build" -DCMAKE_BUILD_TYPE=Release -DSTYLEWARDEN_BUILD_TESTS=OFF > "$tmp/cmake.log"
  cmake --build "$tmp/build" -j "$jobs" --target stylewarden >> "$tmp/cmake.log"
  say "annotating our sources"
  mkdir -p "$tmp/annotate/run"
  # Every folder the program is built from (the top CMakeLists.txt's
  # STYLEWARDEN_SOURCE_FOLDERS).
  folders=$(sed -n 's/^set(STYLEWARDEN_SOURCE_FOLDERS \(.*\))$/\1/p' "$repo/CMakeLists.txt")
  [ -n "$folders" ] || { echo "runtime.sh: no STYLEWARDEN_SOURCE_FOLDERS in CMakeLists.txt" >&2; exit 1; }
  for folder in $folders; do
    (cd "$tmp/annotate/run" && "$tmp/build/stylewarden" -Annotate "$repo/$folder" > /dev/null)
  done
  for runtime in base new; do
    say "compiling Quillbrook with the $runtime runtime"
    mkdir -p "$tmp/$runtime/Quillbrook/obj"
    cp "$tmp/annotate/Quillbrook/"*.cpp "$tmp/annotate/Quillbrook/"*.h "$tmp/$runtime/Quillbrook/"
    (cd "$tmp/$runtime/Quillbrook" && ls ./*.cpp | xargs -P "$jobs" -I{} \
      g++ -std=c++17 -O2 -pthread -c {} -o obj/{}.o)
    g++ -pthread -o "$tmp/$runtime/quillbrook" "$tmp/$runtime/Quillbrook/obj/"*.o
  done
  cp -r "$corpus" "$tmp/corpus"
fi

say "measuring"
python3 "$here/runtime_measure.py" --root "$tmp" --runs "$runs" --fib "$fib" --cpu "$cpu" --cpus "$cpus" \
  --base "$base" --quillbrook "$quillbrook"
