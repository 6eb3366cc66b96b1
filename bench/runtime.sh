#!/usr/bin/env bash
# runtime.sh: measures the tracing runtime of Helper/ against the one of the
# base revision, on a call-heavy program of its own (bench/runtime/calls.cpp)
# and on Quillbrook (stylewarden built from its annotated sources) running
# -Rules over tinyxml2, and prints the report as Markdown on standard output
# (progress on standard error).
#
# Usage: bench/runtime.sh [options]
#   --base REV      the revision whose runtime is the base (default 57e2af9)
#   --corpus DIR    the folder Quillbrook checks (default ../shared/corpus/tinyxml2
#                   beside the repository; it is copied first)
#   --runs N        runs per figure (median; default 5; the base Quillbrook
#                   runs min(N, 3) times: it takes some 15 s)
#   --fib N         the calls program computes fib(N) recursively (default 25,
#                   242785 traced calls)
#   --cpu N         pin every run to this CPU (default: not pinned)
#   --keep          keep the temporary folder (its path is printed)
#
# What it does: builds a Release stylewarden in a temporary folder; takes the
# base runtime's headers from git (git archive REV Helper); annotates our
# source folders and compiles the annotated copies with -O2 once against
# each runtime; compiles calls.cpp against each runtime and against headers
# that trace nothing (the untraced figure); then bench/runtime_measure.py
# runs everything, the new runtime once holding the trace to the exit and
# once streaming it (STYLEWARDEN_TRACE, as text and as JSON).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/.." && pwd)
base=57e2af9
corpus="$repo/../shared/corpus/tinyxml2"
runs=5
fib=25
cpu=-1
keep=0
while [ $# -gt 0 ]; do
  case "$1" in
    --base) base=$2; shift ;;
    --corpus) corpus=$2; shift ;;
    --runs) runs=$2; shift ;;
    --fib) fib=$2; shift ;;
    --cpu) cpu=$2; shift ;;
    --keep) keep=1 ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "runtime.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done
say() { echo "[runtime] $*" >&2; }
[ -d "$corpus" ] || { echo "runtime.sh: no corpus folder $corpus" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "runtime.sh: GNU time (/usr/bin/time) is needed for peak memory" >&2; exit 1; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/stylewarden-runtime.XXXXXX")
cleanup() { if [ "$keep" = 1 ]; then say "kept $tmp"; else rm -rf "$tmp"; fi; }
trap cleanup EXIT
trap 'exit 130' INT TERM
jobs=$(( $(nproc 2>/dev/null || echo 2) > 8 ? 8 : $(nproc 2>/dev/null || echo 2) ))

say "building a Release stylewarden"
cmake -S "$repo" -B "$tmp/build" -DCMAKE_BUILD_TYPE=Release -DSTYLEWARDEN_BUILD_TESTS=OFF > "$tmp/cmake.log"
cmake --build "$tmp/build" -j "$jobs" --target stylewarden >> "$tmp/cmake.log"
stylewarden="$tmp/build/stylewarden"

say "runtime headers: base $base and this tree"
mkdir -p "$tmp/base" "$tmp/new" "$tmp/untraced/Helper"
git -C "$repo" archive "$base" Helper | tar -x -C "$tmp/base"
cp -r "$repo/Helper" "$tmp/new/"

# Headers that trace and count nothing: the program's own cost.
printf '#include <string>\nclass tracer {\npublic:\n  tracer(const std::string&) {}\n};\n' > "$tmp/untraced/Helper/tracer.h"
: > "$tmp/untraced/Helper/OverloadNewAndDelete.h"

say "compiling the calls program"
for runtime in base new untraced; do
  g++ -std=c++17 -O2 -pthread -I "$tmp/$runtime/Helper" -o "$tmp/$runtime/calls" "$here/runtime/calls.cpp"
done

say "annotating our sources"
mkdir -p "$tmp/annotate/run"
for folder in shell filesystem scanning parsing rules annotation; do
  (cd "$tmp/annotate/run" && "$stylewarden" -Annotate "$repo/$folder" > /dev/null)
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
say "measuring"
python3 "$here/runtime_measure.py" --root "$tmp" --corpus "$tmp/corpus" --runs "$runs" --fib "$fib" \
  --cpu "$cpu" --base "$base"
