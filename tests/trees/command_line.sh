#!/usr/bin/env bash
# Whole trees from the command line: what `-Annotate --keep-layout` says when
# it refuses folders (the e2e fixtures annotate_tree_* check the copies and
# that nothing is written), where `--runtime-include` finds the runtime from
# the program's own place, and a traced build of a project whose headers
# live in include folders, built with the copies' folders ahead of the
# originals: the copies of the headers are the ones compiled.
#
#   command_line.sh <stylewarden> <work dir> <c++>
set -u
stylewarden=$1
work=$2
cxx=$3
failures=0
fail() {
  echo "command_line: $*" >&2
  failures=$((failures + 1))
}

rm -rf "$work"
mkdir -p "$work/run" "$work/src/sub" "$work/other"
printf 'int a() { return 1; }\n' >"$work/src/a.cpp"
printf 'int b() { return 2; }\n' >"$work/src/sub/b.cpp"
printf 'int c() { return 3; }\n' >"$work/other/c.cpp"
ln -s src "$work/link"

# Each refusal: its one line on standard error, nothing on standard output,
# status 2, no output folder.
while IFS='|' read -r expected arguments; do
  read -r -a words <<<"$arguments"
  (cd "$work/run" && "$stylewarden" -Annotate "${words[@]}" >"$work/out" 2>"$work/err")
  status=$?
  [ "$status" -eq 2 ] || fail "$arguments: exit status $status, expected 2"
  [ -s "$work/out" ] && fail "$arguments: printed on standard output: $(cat "$work/out")"
  [ "$(cat "$work/err")" = "$expected" ] || fail "$arguments: standard error: $(cat "$work/err")"
  [ -e "$work/out-folder" ] && fail "$arguments: made the output folder"
done <<'CASES'
stylewarden: ../src holds ../src/sub: with --recursive give ../src alone|--keep-layout --recursive --output ../out-folder ../src ../src/sub
stylewarden: ../link holds ../src/sub: with --recursive give ../link alone|--keep-layout --recursive --output ../out-folder ../src/sub ../link
stylewarden: ../src and ./../src/ are the same folder: give it once|--keep-layout --output ../out-folder ../src ./../src/
stylewarden: ../link and ../src are the same folder: give it once|--keep-layout --output ../out-folder ../link ../src
stylewarden: --recursive needs --keep-layout|--recursive --output ../out-folder ../src
stylewarden: several folders need --keep-layout|--output ../out-folder ../src ../other
stylewarden: -Annotate takes its options before the folders: --jobs=2|--keep-layout --output ../out-folder ../src --jobs=2 ../other
CASES

# --runtime-include: beside the program in its build tree; share/ beside an
# installed program's bin/ first; the real place of a linked program; never
# the current folder.
real_include=$("$stylewarden" --runtime-include)
status=$?
[ "$status" -eq 0 ] || fail "--runtime-include: exit status $status"
[ "$real_include" = "$(dirname "$stylewarden")/Helper" ] ||
  fail "--runtime-include printed $real_include, not the Helper beside $stylewarden"
[ -f "$real_include/stylewarden/tracer.h" ] || fail "$real_include holds no stylewarden/tracer.h"
mkdir -p "$work/elsewhere/Helper/stylewarden"
cp "$real_include/stylewarden/tracer.h" "$work/elsewhere/Helper/stylewarden/"
ln -s "$stylewarden" "$work/elsewhere/linked"
(cd "$work/elsewhere" && ./linked --runtime-include >"$work/out") || fail "a linked program failed"
[ "$(cat "$work/out")" = "$real_include" ] || fail "a linked program found $(cat "$work/out")"
installed="$work/prefix"
mkdir -p "$installed/bin/Helper/stylewarden" "$installed/share/stylewarden/Helper/stylewarden"
cp "$stylewarden" "$installed/bin/stylewarden"
(cd "$work/elsewhere" && "$installed/bin/stylewarden" --runtime-include >"$work/out" 2>"$work/err")
status=$?
[ "$status" -eq 2 ] || fail "a program without the runtime beside it: exit status $status"
[ -s "$work/out" ] && fail "a program without the runtime beside it printed $(cat "$work/out")"
[ "$(cat "$work/err")" = "stylewarden: the runtime headers are not installed beside this program" ] ||
  fail "a program without the runtime beside it: standard error: $(cat "$work/err")"
cp "$real_include/stylewarden/tracer.h" "$installed/bin/Helper/stylewarden/"
cp "$real_include/stylewarden/tracer.h" "$installed/share/stylewarden/Helper/stylewarden/"
(cd "$work/elsewhere" && "$installed/bin/stylewarden" --runtime-include >"$work/out")
[ "$(cat "$work/out")" = "$installed/share/stylewarden/Helper" ] ||
  fail "an installed program found $(cat "$work/out"), not $installed/share/stylewarden/Helper"

# A project with its headers in include folders, traced as a tree: the
# copies' include folder ahead of the original, the runtime from
# --runtime-include. Every function of the headers is traced, whether found
# through -I or beside the source.
project="$work/project"
mkdir -p "$project/include/shapes/detail" "$project/src"
cat >"$project/include/shapes/area.h" <<'EOF'
#ifndef SHAPES_AREA_H
#define SHAPES_AREA_H
#include "detail/square.h"
inline int area(int side) { return square(side); }
#endif
EOF
cat >"$project/include/shapes/detail/square.h" <<'EOF'
#ifndef SHAPES_SQUARE_H
#define SHAPES_SQUARE_H
inline int square(int n) { return n * n; }
#endif
EOF
cat >"$project/src/local.h" <<'EOF'
inline int offset() { return 1; }
EOF
cat >"$project/src/main.cpp" <<'EOF'
#include <shapes/area.h>
#include "local.h"
int main() { return area(3) + offset() == 10 ? 0 : 1; }
EOF
(cd "$work/run" && "$stylewarden" -Annotate --keep-layout --recursive --output ../traced/copies ../project/include \
  ../project/src >/dev/null) || fail "annotating the project failed"
if "$cxx" -std=c++17 -I "$work/traced/copies/include" -I "$project/include" -I "$real_include" \
    -o "$work/traced/program" "$work/traced/copies/src/main.cpp" 2>"$work/compile.log"; then
  (cd "$work/traced" && STYLEWARDEN_TRACE=trace.txt ./program >/dev/null)
  status=$?
  [ "$status" -eq 0 ] || fail "the traced program exited with $status"
  for name in main area square offset; do
    grep -q "^starting: $name " "$work/traced/trace.txt" || fail "the trace has no call of $name"
  done
else
  cat "$work/compile.log" >&2
  fail "the traced project does not compile"
fi

[ "$failures" -eq 0 ] || exit 1
echo "command_line: refusals, the runtime's include directory and a traced tree behave"
