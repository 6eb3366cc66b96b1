#!/usr/bin/env bash
# ThreadSanitizer run of the parallel path: the worker pool's unit tests and the
# whole program, built with -fsanitize=thread, must run without a report; the
# program checks our own sources and a generated folder on eight workers and
# prints what it prints on one, and annotates them on eight workers into the
# copies it writes on one, its files dropped from memory first, so that
# reads are announced ahead. Skips (status 77) when the compiler cannot
# build a ThreadSanitizer program here.
# Usage: tsan.sh <c++ compiler> <source folder> <work folder>
set -u
cxx=$1
src=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
flags=(-std=c++17 -g -O1 -fsanitize=thread -pthread)

printf 'int main() { return 0; }\n' >"$work/probe.cpp"
if ! "$cxx" "${flags[@]}" "$work/probe.cpp" -o "$work/probe" >/dev/null 2>&1 || ! "$work/probe"; then
  echo "tsan: $cxx cannot build a ThreadSanitizer program here; skipped"
  exit 77
fi

includes=()
for folder in shell filesystem scanning parsing reporting rules settings annotation workers; do
  includes+=(-I "$src/$folder")
done
"$cxx" "${flags[@]}" "${includes[@]}" "$src/workers/OrderedWorkPool.cpp" \
  "$src/workers/WorkerThread.cpp" "$src/workers/heapTuning.cpp" \
  "$src/tests/unit/orderedWorkPool_test.cpp" -lgtest -lgtest_main -o "$work/pool_tests" ||
  { echo "tsan: the pool's tests did not build"; exit 1; }
export TSAN_OPTIONS="halt_on_error=1:exitcode=66"
"$work/pool_tests" --gtest_brief=1 || { echo "tsan: the pool's tests failed"; exit 1; }
sources=()
for folder in shell filesystem scanning parsing reporting rules settings annotation workers; do
  for file in "$src/$folder"/*.cpp; do
    sources+=("$file")
  done
done
mkdir -p "$work/objects"
printf '%s\n' "${sources[@]}" | xargs -P 8 -I{} sh -c \
  'out="$1/objects/$(basename "$2" .cpp).o"; shift 2; "$@" -c "$0" -o "$out"' {} "$work" {} \
  "$cxx" "${flags[@]}" "${includes[@]}" || { echo "tsan: the program did not build"; exit 1; }
"$cxx" "${flags[@]}" "$work"/objects/*.o -o "$work/stylewarden" || { echo "tsan: the program did not link"; exit 1; }

# The tree's files dropped from memory, where the system lets them go: the
# eight workers then read them from the disk and announce reads ahead.
drop_from_memory() {
  python3 - "$1" <<'PY' 2>/dev/null || true
import os, sys
for base, _, names in os.walk(sys.argv[1]):
    for name in names:
        fd = os.open(os.path.join(base, name), os.O_RDONLY)
        os.fsync(fd)
        os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
        os.close(fd)
PY
}

mkdir -p "$work/tree/sub"
for folder in shell scanning rules; do
  cp "$src/$folder"/*.cpp "$src/$folder"/*.h "$work/tree/"
done
for fixture in every_rule_in_a_source every_rule_in_a_header rules_read_real_code; do
  cp "$src/tests/fixtures/$fixture/tree/src/"* "$work/tree/sub/"
done
for args in "-Rules $work/tree" "-Rules --recursive --format=sarif $work/tree" "-Rules --format=gcc $work/tree $work/tree/sub"; do
  # shellcheck disable=SC2086
  "$work/stylewarden" $args --jobs=1 >"$work/one.txt" 2>"$work/one.err"
  drop_from_memory "$work/tree"
  # shellcheck disable=SC2086
  "$work/stylewarden" $args --jobs=8 >"$work/eight.txt" 2>"$work/eight.err" ||
    { [ $? = 66 ] && { cat "$work/eight.err"; echo "tsan: a report for $args"; exit 1; }; }
  [ -s "$work/one.txt" ] || { echo "tsan: no output for $args"; exit 1; }
  cmp -s "$work/one.txt" "$work/eight.txt" || { echo "tsan: eight workers print otherwise: $args"; exit 1; }
done
for form in "" --keep-layout; do
  rm -rf "$work/copies-one" "$work/copies-eight"
  # shellcheck disable=SC2086
  "$work/stylewarden" -Annotate $form --jobs=1 --output "$work/copies-one" "$work/tree" >"$work/one.txt" 2>&1
  drop_from_memory "$work/tree"
  # shellcheck disable=SC2086
  "$work/stylewarden" -Annotate $form --jobs=8 --output "$work/copies-eight" "$work/tree" >"$work/eight.txt" \
    2>"$work/eight.err" || { [ $? = 66 ] && { cat "$work/eight.err"; echo "tsan: a report for -Annotate $form"; exit 1; }; }
  ls "$work/copies-one"/*.cpp >/dev/null 2>&1 || { echo "tsan: no copies for -Annotate $form"; exit 1; }
  diff -r "$work/copies-one" "$work/copies-eight" >/dev/null && cmp -s "$work/one.txt" "$work/eight.txt" ||
    { echo "tsan: eight workers annotate otherwise: -Annotate $form"; exit 1; }
done
echo "tsan: clean"
