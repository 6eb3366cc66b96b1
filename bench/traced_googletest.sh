#!/usr/bin/env bash
# traced_googletest.sh: what tracing costs a real test suite. googletest's
# ten samples (tests/trees/googletest, built from /usr/src/googletest at
# -std=c++14 -O2) run untraced, traced with the trace held until the end,
# and traced with the trace streamed to a file; each row gives the sum of
# the samples' wall times (median of the rounds), its ratio to the
# untraced row, and the largest peak RSS of a sample.
#
# Usage: bench/traced_googletest.sh --build DIR [--rounds N] [--keep]
#   --build DIR  a configured and built stylewarden build folder
#   --rounds N   runs of every sample in every form (default 5)
#   --keep       keep the temporary folder (its path is printed)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=""
rounds=5
keep=0
while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$(realpath "$2"); shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    *) echo "traced_googletest.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
[ -x "$build/stylewarden" ] || { echo "traced_googletest.sh: --build holds no stylewarden" >&2; exit 2; }
[ -f /usr/src/googletest/CMakeLists.txt ] || { echo "traced_googletest.sh: no /usr/src/googletest" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "traced_googletest.sh: needs /usr/bin/time" >&2; exit 2; }
tmp=$(mktemp -d)
[ "$keep" -eq 1 ] && echo "work folder: $tmp" || trap 'rm -rf "$tmp"' EXIT
unset MAKEFLAGS MFLAGS
jobs=$(nproc 2>/dev/null || echo 2)

cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
for form in plain traced; do
  traced=OFF
  [ "$form" = traced ] && traced=ON
  cmake -S "$here/../tests/trees/googletest" -B "$tmp/$form" -DCMAKE_BUILD_TYPE=Release \
    "-DTRACED=$traced" "-DCMAKE_PREFIX_PATH=$tmp/prefix" >"$tmp/$form.configure.log"
  cmake --build "$tmp/$form" -j "$jobs" >"$tmp/$form.build.log"
done

# run_form <label> <build form> <trace file or empty>: the median over the
# rounds of the samples' summed wall time, and the largest peak RSS.
run_form() {
  local label=$1 form=$2 trace=$3 round number sum peak=0 sums=()
  for round in $(seq 1 "$rounds"); do
    sum=0
    for number in $(seq 1 10); do
      local program="$tmp/$form/googletest/googletest/sample${number}_unittest"
      local start end
      start=$(date +%s%N)
      if [ -n "$trace" ]; then
        STYLEWARDEN_TRACE="$trace" /usr/bin/time -f '%M' -o "$tmp/time" "$program" >/dev/null 2>&1
      else
        /usr/bin/time -f '%M' -o "$tmp/time" "$program" >/dev/null 2>&1
      fi
      end=$(date +%s%N)
      kb=$(tail -n 1 "$tmp/time")
      sum=$((sum + (end - start) / 1000))
      [ "$kb" -gt "$peak" ] && peak=$kb
    done
    sums+=("$sum")
  done
  local median
  median=$(printf '%s\n' "${sums[@]}" | sort -n | sed -n "$(( (rounds + 1) / 2 ))p")
  echo "$label $(echo "scale=3; $median / 1000000" | bc) $peak"
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
untraced=$(run_form untraced plain "")
held=$(run_form held traced "")
streamed=$(run_form streamed traced "$tmp/trace.txt")
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
base=$(echo "$untraced" | cut -d' ' -f2)
echo "| form | ten samples, s | ratio to untraced | largest peak RSS, KB |"
echo "|---|---|---|---|"
for row in "$untraced" "$held" "$streamed"; do
  read -r label seconds kb <<<"$row"
  echo "| $label | $seconds | $(echo "scale=2; $seconds / $base" | bc) | $kb |"
done
