#!/usr/bin/env bash
# The compile table of the layout-keeping annotation: every *.cpp beside
# this script is a one-file program that compiles without a warning and
# runs as it is. Its copy, annotated alone with `-Annotate --keep-layout
# --output <dir>`, must compile and run too, with the same exit status,
# under each standard and compiler:
#
#   standards  -std=c++11 and -std=c++17; a file whose first line is
#              "// minimum standard: c++N" is built from c++N on (c++N
#              alone when N is above 17)
#   compilers  g++ and clang++, where installed
#   flags      -Wall -Wextra -Wshadow -Werror (the copy: -I <Helper dir>)
#
#   compile_table.sh <stylewarden> <Helper dir> <work dir>
#
# Any failure fails the table.
set -u
here=$(cd "$(dirname "$0")" && pwd)
[ $# -eq 3 ] || { echo "usage: compile_table.sh <stylewarden> <Helper dir> <work dir>" >&2; exit 2; }
stylewarden=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
helper=$(cd "$2" && pwd)
work=$3
flags=(-Wall -Wextra -Wshadow -Werror)

compilers=()
for compiler in g++ clang++; do
  command -v "$compiler" >/dev/null 2>&1 && compilers+=("$compiler")
done
[ ${#compilers[@]} -gt 0 ] || { echo "compile_table: no compiler found" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work/results"

# The standards a shape is built with, from its first line.
standards_of() {
  local minimum
  minimum=$(head -n 1 "$1" | sed -n 's|^// minimum standard: c++\([0-9][0-9]*\).*|\1|p')
  minimum=${minimum:-11}
  if [ "$minimum" -gt 17 ]; then
    echo "c++$minimum"
  elif [ "$minimum" -gt 11 ]; then
    echo "c++17"
  else
    echo "c++11 c++17"
  fi
}

# One shape with one compiler and standard: one line in the results folder.
check() {
  local name=$1 compiler=$2 standard=$3
  local dir="$work/$name/$compiler.$standard"
  local result="$work/results/$name.$compiler.$standard"
  mkdir -p "$dir"
  if ! "$compiler" "-std=$standard" "${flags[@]}" -o "$dir/original" "$work/$name/src/$name.cpp" \
      2>"$dir/original.err"; then
    echo "FAIL the original does not build: $(head -c 300 "$dir/original.err")" >"$result"
    return
  fi
  (cd "$dir" && timeout 60 ./original >/dev/null 2>&1)
  local expected=$?
  if ! "$compiler" "-std=$standard" "${flags[@]}" -I "$helper" -o "$dir/traced" "$work/$name/copy/$name.cpp" \
      2>"$dir/traced.err"; then
    echo "FAIL the copy does not build: $(grep -m 3 -E ': (fatal error|error|warning):' "$dir/traced.err")" >"$result"
    return
  fi
  (cd "$dir" && timeout 60 ./traced >"$dir/traced.out" 2>&1)
  local status=$?
  if [ "$status" -ne "$expected" ]; then
    echo "FAIL exit status $status, the original's is $expected" >"$result"
    return
  fi
  echo "ok $status" >"$result"
}

failures=0
jobs=()
for source in "$here"/*.cpp; do
  name=$(basename "$source" .cpp)
  mkdir -p "$work/$name/src" "$work/$name/run"
  cp "$source" "$work/$name/src/"
  if ! (cd "$work/$name/run" && "$stylewarden" -Annotate --keep-layout --output ../copy ../src >/dev/null); then
    echo "compile_table: $name: the annotation failed"
    failures=$((failures + 1))
    continue
  fi
  for compiler in "${compilers[@]}"; do
    for standard in $(standards_of "$source"); do
      jobs+=("$name $compiler $standard")
    done
  done
done

# A few builds at a time: the machine is shared.
parallel=$(($(nproc 2>/dev/null || echo 2) / 2))
[ "$parallel" -ge 1 ] || parallel=1
running=0
for job in "${jobs[@]}"; do
  # shellcheck disable=SC2086
  check $job &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

for source in "$here"/*.cpp; do
  name=$(basename "$source" .cpp)
  for result in "$work/results/$name".*; do
    [ -f "$result" ] || continue
    line=$(cat "$result")
    case "$line" in
      ok*) ;;
      *) failures=$((failures + 1)); echo "compile_table: $name ($(basename "$result")): ${line#FAIL }" ;;
    esac
  done
done
count=${#jobs[@]}
passed=$(cat "$work"/results/* 2>/dev/null | grep -c '^ok')
echo "compile_table: $passed of $count builds of $(ls "$here"/*.cpp | wc -l) shapes compiled and ran traced as untraced (${compilers[*]})"
[ "$failures" -eq 0 ]
