#!/usr/bin/env bash
# Checking files side by side changes nothing a reader can see: on a folder of
# 150 sources with findings, a class of 200 virtual overloads (more findings
# than a file may hold back) and a named pipe among them that can't be opened,
# every form of the rule check prints the same bytes and exits with the same
# status with --jobs=1 as by default and with --jobs=3, in every format, the
# findings that comments allow shown too. The run ends at the pipe: the files
# listed before it are reported, none after.
# Usage: same_output.sh <stylewarden> <work folder>
set -u
binary=$1
work=$2
rm -rf "$work"
mkdir -p "$work/src"
trap "rm -rf \"$work\"" EXIT
fail() { echo "same_output: $*" >&2; exit 1; }

for i in $(seq 1 75); do
  {
    printf '// unit%d.cpp: part %d\n' "$i" "$i"
    printf 'int counter%d = %d;%s\n' "$i" "$i" "$([ $((i % 3)) -eq 0 ] && echo ' // stylewarden-allow(global-data)')"
    printf 'class Shape%d {\npublic:\n  Shape%d(int size) { s = size; }\n' "$i" "$i"
    printf '  virtual void draw();\n  virtual void draw(int times);\n  int s;\n};\n'
    for j in $(seq 1 $((i % 7 * 20))); do printf 'int helper%d_%d(int a) { return a + %d; }\n' "$i" "$j" "$j"; done
  } > "$work/src/unit$i.cpp"
  {
    printf '#ifndef UNIT%d_H\n#define UNIT%d_H\n' "$i" "$i"
    printf 'struct Node%d { virtual void visit(); };\n' "$i"
    printf '#endif\n'
  } > "$work/src/unit$i.h"
done
{
  printf 'class Overloads {\n'
  for j in $(seq 1 200); do printf '  virtual void f(int a%d);\n' "$j"; done
  printf '};\n'
} > "$work/src/overloads.cpp"

# Names are listed in case-blind byte order: the pipe comes after unit49.cpp,
# before unit5.cpp, with 45 sources before it and 30 after it.
name=unit4_pipe.cpp
mkfifo "$work/src/$name"

run() {
  local out=$1
  shift
  (cd "$work" && "$binary" "$@" > "$out" 2>/dev/null; echo $? > "$out.status")
}

run "$work/one" -Rules --jobs=1 src
grep -q "can't open .*/src/$name\$" "$work/one" || fail "the run did not fail at the pipe"
headings=$(grep -c '^PROCESSING FILE: ' "$work/one")
[ "$headings" -eq 45 ] || fail "$headings files were reported before the pipe, not 45"
grep -q 'PROCESSING FILE: unit1\.h' "$work/one" && fail "a header came after the failure"

for form in "-Rules src" "-Rules --jobs=3 src" "-Rules --jobs=8 src" "-Rules --recursive src"; do
  # shellcheck disable=SC2086
  run "$work/other" $form
  cmp -s "$work/other" "$work/one" || fail "'$form' prints other bytes than -Rules --jobs=1 src"
  cmp -s "$work/other.status" "$work/one.status" || fail "'$form' exits otherwise than -Rules --jobs=1 src"
done
for format in --format=gcc --format=sarif "--format=gcc --show-suppressed" "--format=sarif --show-suppressed"; do
  # shellcheck disable=SC2086
  run "$work/format-one" -Rules --jobs=1 $format src
  for jobs in "" --jobs=2 --jobs=8; do
    # shellcheck disable=SC2086
    run "$work/format-other" -Rules $jobs $format src
    cmp -s "$work/format-other" "$work/format-one" || fail "$format $jobs prints other bytes than --jobs=1"
    cmp -s "$work/format-other.status" "$work/format-one.status" || fail "$format $jobs exits otherwise"
  done
done
grep -q '"kind": "inSource"' "$work/format-one" || fail "the SARIF log shows no finding a comment allows"

echo "same_output: $headings files before the failure, the same bytes and status on every number of jobs"
