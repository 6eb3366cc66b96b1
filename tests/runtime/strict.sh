#!/usr/bin/env bash
# strict.sh HELPER_DIR WORK_DIR SOURCE_DIR: both entry forms of the runtime
# (nested_calls.cpp through the global names of Helper/tracer.h, and
# layout_form.cpp through <stylewarden/tracer.h>) built with g++ and
# clang++ under -std=c++11, c++14, c++17 and c++20 with -Wall -Wextra
# -Wshadow -pedantic -Werror; each build must print its expected output.
# A compiler that is not installed is left out.
set -u
helper=$1
work=$2
source=$3
mkdir -p "$work"
failures=0
built=0
for compiler in g++ clang++; do
  command -v "$compiler" >/dev/null 2>&1 || continue
  for standard in c++11 c++14 c++17 c++20; do
    for program in nested_calls layout_form; do
      binary="$work/$program.$compiler.$standard"
      if ! "$compiler" -std=$standard -Wall -Wextra -Wshadow -pedantic -Werror -O0 -I "$helper" \
          -o "$binary" "$source/$program.cpp" 2>"$binary.log"; then
        echo "strict: $compiler -std=$standard fails on $program.cpp:" >&2
        head -n 20 "$binary.log" >&2
        failures=$((failures + 1))
        continue
      fi
      built=$((built + 1))
      bash "$source/compare.sh" "$binary" "$source/$program.expected" || failures=$((failures + 1))
    done
  done
done
[ "$built" -gt 0 ] || { echo "strict: no compiler found" >&2; exit 1; }
[ "$failures" -eq 0 ] || exit 1
echo "strict: $built builds without a warning, each with its expected output"
