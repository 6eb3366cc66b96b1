#!/usr/bin/env bash
# adoption.sh: what the configuration lookup and a baseline of 10,000
# entries cost on the 20 MB generated corpus, against the same run without
# them (target: at most 5% more time).
#
# Usage: bench/adoption.sh --bin PATH [--pairs N] [--cpu C] [--keep]
#   --bin PATH  the stylewarden binary to time (a Release build)
#   --pairs N   pairs of runs per row (default 51)
#   --cpu C     the CPU both commands are pinned to (default 2)
#   --keep      keep the temporary folder (its path is printed)
#
# The corpus (bench/gencorpus.py folder, 20 MB) is dealt into a tree of 8
# folders of 4 subfolders each; the top holds a .stylewarden.toml with
# root = true, every folder and subfolder one of its own (each sets a key,
# exclude among them, so every file is matched against globs, and none
# leaves anything out). The baseline holds 10,000 entries of the tree's
# files that no finding meets, so that both runs print the same lines while
# the one with the baseline does all its work: it reads the entries, gives
# every finding its identity, looks each up, and counts the entries fixed.
# Each row times, in turns on one pinned CPU (taskset, and farm-bench --vs),
# the run with the feature against `--no-config` without a baseline, both
# with --jobs=1 --format=gcc. The ratios are the medians of the pairs'
# ratios; the machine's load is printed before and after.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=""
pairs=51
cpu=2
keep=0
while [ $# -gt 0 ]; do
  case $1 in
    --bin) bin=$(realpath "$2"); shift 2 ;;
    --pairs) pairs=$2; shift 2 ;;
    --cpu) cpu=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    *) echo "adoption.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
[ -x "$bin" ] || { echo "adoption.sh: --bin names no program" >&2; exit 2; }
command -v farm-bench > /dev/null || { echo "adoption.sh: needs farm-bench" >&2; exit 2; }
work=$(mktemp -d)
[ "$keep" -eq 1 ] && echo "adoption.sh: keeping $work" >&2 || trap 'rm -rf "$work"' EXIT

python3 "$here/gencorpus.py" folder "$work/flat" 20 > /dev/null
tree="$work/tree"
mkdir -p "$tree"
printf 'root = true\ndisable = ["unknown-suppression"]\nexclude = ["vendor/**", "*.generated.h"]\n' \
  > "$tree/.stylewarden.toml"
index=0
for file in "$work"/flat/*; do
  group=$((index % 8))
  sub=$(((index / 8) % 4))
  folder="$tree/group$group/part$sub"
  if [ ! -d "$folder" ]; then
    mkdir -p "$folder"
    printf 'exclude = ["third_party", "build/**"]\n' > "$tree/group$group/.stylewarden.toml"
    printf 'headers = ["h", "hpp", "inl"]\n' > "$folder/.stylewarden.toml"
  fi
  mv "$file" "$folder/"
  index=$((index + 1))
done
files=$(find "$tree" -type f ! -name '.stylewarden.toml' | wc -l)
mb=$(du -sm --apparent-size "$tree" | cut -f1)

cd "$work"
# Entries of the tree's files that no finding meets, sorted by path.
find tree -type f ! -name '.stylewarden.toml' | LC_ALL=C sort | python3 -c '
import sys
paths = [line.rstrip("\n") for line in sys.stdin]
lines = ["%s\tglobal-data\tint gone_%d = 0 ;\t1" % (paths[i % len(paths)], i) for i in range(10000)]
print("\n".join(sorted(lines)))' > baseline.txt
entries=$(grep -vc '^#' baseline.txt)
findings=$("$bin" -Rules --recursive --jobs=1 --quiet --format=gcc tree | wc -l)

plain=(taskset -c "$cpu" "$bin" -Rules --recursive --jobs=1 --quiet --format=gcc --no-config tree)
row() {
  local label=$1
  shift
  local out="$work/row.txt"
  farm-bench -n "$pairs" --warmup 2 --pin "$cpu" --timeout 3000 --vs "${plain[*]}" -- \
    taskset -c "$cpu" "$bin" -Rules --recursive --jobs=1 --quiet --format=gcc "$@" tree > "$out" 2>&1
  # The medians of the pairs' ratios: whole-process wall and CPU time.
  local wall cpu
  wall=$(awk '$1 == "A/B" && $2 == "wall" {print $4}' "$out")
  cpu=$(awk '$1 == "A/B" && $2 == "cpu" {print $4}' "$out")
  printf '| %s | %s | %s |\n' "$label" "${wall:-?}" "${cpu:-?}"
  cat "$out" >&2
}

echo "adoption.sh: $files files, $mb MB, $findings findings, $entries baseline entries, CPU $cpu, $pairs pairs" >&2
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "| Run against \`--no-config\`, no baseline | wall A/B | CPU A/B |"
echo "|---|---:|---:|"
row "configuration files (41 folders, globs matched per file)"
row "baseline of $entries entries, \`--no-config\`" --no-config --baseline=baseline.txt
row "both" --baseline=baseline.txt
echo
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
