#!/usr/bin/env bash
# Annotating files side by side changes nothing a reader can see: on a folder
# of 121 sources, one of them larger than a copy held for its turn, and a
# named pipe among them that can't be opened, every form of -Annotate writes
# the same copies and scripts, prints the same bytes and exits with the same
# status with --jobs=1 as by default and with --jobs=3 or 8, in both forms of
# copy. The run ends at the pipe: the copies of the files listed before it
# are written, none after. A copy that can't be written ends the run the same
# way. A tree annotated with --recursive gets the same copies too.
# Usage: same_copies.sh <stylewarden> <work folder>
set -u
binary=$(realpath "$1")
work=$2
rm -rf "$work"
mkdir -p "$work/src"
trap "rm -rf \"$work\"" EXIT
fail() { echo "same_copies: $*" >&2; exit 1; }

for i in $(seq 1 60); do
  {
    printf '// unit%d.cpp: part %d\n#include <vector>\n' "$i" "$i"
    printf 'class Shape%d {\npublic:\n  Shape%d(int size) { s = size; }\n  int s;\n};\n' "$i" "$i"
    for j in $(seq 1 $((i % 7 * 20))); do printf 'int helper%d_%d(int a) {\n  return a + %d;\n}\n' "$i" "$j" "$j"; done
  } > "$work/src/unit$i.cpp"
  printf '#ifndef UNIT%d_H\n#define UNIT%d_H\nstruct Node%d { int visit() { return %d; } };\n#endif\n' \
    "$i" "$i" "$i" "$i" > "$work/src/unit$i.h"
done
yes 'int same(int a) { return a; }' | head -n 40000 > "$work/src/large.cpp"

# Names are listed in case-blind byte order: the pipe comes after unit49.cpp,
# before unit5.cpp, with 45 sources before it (large.cpp among them).
mkfifo "$work/src/unit4_pipe.cpp"

# run <name> <options...>: annotates src into <name>/out, from <name>/cwd.
run() {
  local name=$1
  shift
  mkdir -p "$work/$name/cwd"
  (cd "$work/$name/cwd" && "$binary" -Annotate "$@" "$work/src" > "$work/$name/stdout" 2>/dev/null
   echo $? > "$work/$name/status")
}

same() {
  local name=$1 reference=$2
  diff -r "$work/$name/out" "$work/$reference/out" > /dev/null || fail "$name writes other copies than $reference"
  cmp -s "$work/$name/stdout" "$work/$reference/stdout" || fail "$name prints other bytes than $reference"
  cmp -s "$work/$name/status" "$work/$reference/status" || fail "$name exits otherwise than $reference"
}

run one --jobs=1 --output ../out
grep -q "can't open $work/src/unit4_pipe.cpp\$" "$work/one/stdout" || fail "the run did not fail at the pipe"
copies=$(ls "$work/one/out" | grep -c '\.cpp$')
[ "$copies" -eq 45 ] || fail "$copies copies were written before the pipe, not 45"
[ -f "$work/one/out/compile.bat" ] && [ -f "$work/one/out/run.bat" ] || fail "the scripts are missing"
ls "$work/one/out" | grep -q '\.h$' && fail "a header was annotated after the failure"

# The two-argument form writes into ../Quillbrook, on all processors.
run two
mv "$work/two/Quillbrook" "$work/two/out"
same two one
for jobs in 3 8; do
  run "jobs$jobs" --jobs=$jobs --output ../out
  same "jobs$jobs" one
done
run layout-one --keep-layout --jobs=1 --output ../out
grep -q "can't open $work/src/unit4_pipe.cpp\$" "$work/layout-one/stdout" || fail "--keep-layout did not fail at the pipe"
for jobs in "" --jobs=8; do
  # shellcheck disable=SC2086
  run "layout$jobs" --keep-layout $jobs --output ../out
  same "layout$jobs" layout-one
done

# Without the pipe every file is annotated; a copy that can't be written
# (a folder stands in its place) ends the run in the same place.
rm "$work/src/unit4_pipe.cpp"
for name in whole-one whole-many blocked-one blocked-many; do mkdir -p "$work/$name/out"; done
mkdir -p "$work/blocked-one/out/unit30.cpp" "$work/blocked-many/out/unit30.cpp"
run whole-one --jobs=1 --output ../out
[ "$(ls "$work/whole-one/out" | grep -c '\.[ch]p*$')" -eq 121 ] || fail "not every file was annotated"
run whole-many --output ../out
same whole-many whole-one
run blocked-one --jobs=1 --output ../out
grep -q "can't write ../out/unit30.cpp\$" "$work/blocked-one/stdout" || fail "the run did not fail at unit30.cpp"
run blocked-many --jobs=8 --output ../out
same blocked-many blocked-one
# A tree, its folders mirrored: the same copies in the same places on any
# number of jobs.
mkdir -p "$work/tree/a/b" "$work/tree/c"
cp "$work"/src/unit1*.cpp "$work/tree/a/"
cp "$work"/src/unit2*.h "$work/tree/a/b/"
cp "$work"/src/unit3*.cpp "$work"/src/large.cpp "$work/tree/c/"
for jobs in 1 8; do
  mkdir -p "$work/tree$jobs/cwd"
  (cd "$work/tree$jobs/cwd" && "$binary" -Annotate --keep-layout --recursive --jobs=$jobs --output ../out \
    "$work/tree/a" "$work/tree/c" > "$work/tree$jobs/stdout" 2>&1; echo $? > "$work/tree$jobs/status")
done
[ "$(find "$work/tree1/out" -name '*.[ch]*' | wc -l)" -eq 34 ] || fail "not every file of the tree was annotated"
[ -f "$work/tree1/out/a/b/unit20.h" ] && [ -f "$work/tree1/out/c/large.cpp" ] || fail "the tree was not mirrored"
same tree8 tree1
echo "same_copies: $copies copies before the failure, the same copies, bytes and status on every number of jobs"
