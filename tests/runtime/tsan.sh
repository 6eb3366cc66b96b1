#!/usr/bin/env bash
# tsan.sh HELPER_DIR WORK_DIR SOURCE_DIR CHECKER: builds the threads and
# running_thread programs under ThreadSanitizer and runs their checks (the
# threads program with 20000 calls per thread, 2000 held; CHECKER is
# trace_nesting); any report of the sanitizer stops the program with a
# non-zero status.
# g++ links the sanitizer's runtime shared, so the program's own allocation
# functions stay in force; clang++ is asked to do the same. Exit status 77
# (skipped) when neither compiler can build and run a sanitized program.
# Built without optimisation, as the other runtime cases: a compiler may
# omit a matched new/delete pair.
set -u
helper=$1
work=$2
source=$3
checker=$4
mkdir -p "$work"
export TSAN_OPTIONS="halt_on_error=1 ${TSAN_OPTIONS:-}"
printf 'int main() { return 0; }\n' > "$work/probe.cpp"
compiler=""
for candidate in "g++ -fsanitize=thread" "clang++ -fsanitize=thread -shared-libsan"; do
  # shellcheck disable=SC2086
  if $candidate -o "$work/probe" "$work/probe.cpp" 2>/dev/null && "$work/probe"; then
    compiler=$candidate
    break
  fi
done
if [ -z "$compiler" ]; then
  echo "tsan: no compiler here builds and runs a ThreadSanitizer program" >&2
  exit 77
fi
for program in threads running_thread; do
  # shellcheck disable=SC2086
  $compiler -std=c++17 -O0 -g -Wall -Wextra -Werror -pthread -I "$helper" \
    -o "$work/$program" "$source/$program.cpp" || { echo "tsan: $compiler failed on $program" >&2; exit 1; }
  if [ "$program" = threads ]; then
    bash "$source/threads.sh" "$work/threads" "$checker" 20000 2000 || exit 1
  else
    bash "$source/running_thread.sh" "$work/running_thread" || exit 1
  fi
done
echo "tsan: clean with $compiler"
