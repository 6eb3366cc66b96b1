#!/usr/bin/env bash
# diff_git.sh: --diff on a real change in a scratch git repository gives
# exactly the findings on the lines the change adds or alters, and the
# file-level findings of a file it adds; the untouched file gives nothing.
#
#   diff_git.sh <stylewarden> <work folder>
#
# The same for the diff of no context (-U0), the default one (-U3), and the
# diff read from standard input. Exits 77 (skipped) without git.
set -u
binary=$1
work=$2
command -v git > /dev/null 2>&1 || { echo "diff_git: no git; skipped"; exit 77; }
rm -rf "$work"
mkdir -p "$work/repo/src"
trap 'rm -rf "$work"' EXIT
cd "$work/repo" || exit 1
failures=0
fail() {
  echo "FAIL (diff_git): $*" >&2
  failures=$((failures + 1))
}
git init -q . && git config user.email ci@example.invalid && git config user.name ci
stub='#ifdef TEST_A
int main() {
}
#endif'
printf '%s\n' '// Module Operation Build Process' 'int kept = 0;' 'int edited = 0;' 'int removed = 0;' \
  'class A {' '  A(int x) {' '  }' '};' "$stub" > src/a.cpp
printf '%s\n' '// Module Operation Build Process Maintenance History Language Platform' 'int untouched;' > src/b.h
git add -A && git commit -q -m base
# The change: a line altered, a line removed, a constructor and a global
# added, and a new file.
printf '%s\n' '// Module Operation Build Process' 'int kept = 0;' 'int edited = 1;' \
  'class A {' '  A(int x) {' '  }' '  A(int x, int y) {' '  }' '};' 'int added = 0;' "$stub" > src/a.cpp
printf '%s\n' 'int fresh = 0;' > src/n.cc
git add -A
expected="src/a.cpp:3:1: warning: Non Const Global Data found: int edited = 1 ; [global-data]
src/a.cpp:7:3: warning: MISSING initialization lists on all non-default constructors: A ( int x , int y ) { [ctor-init-list]
src/a.cpp:10:1: warning: Non Const Global Data found: int added = 0 ; [global-data]
src/n.cc:1:1: warning: Non Const Global Data found: int fresh = 0 ; [global-data]
src/n.cc:1:1: warning: MISSING #ifdef TEST preprocessor statement. [test-stub]
src/n.cc:1:1: warning: Possibility that this file does not contain Manual and Maintanence Page. [manual-page]"

# The whole run has more: the findings of the lines kept and of b.h.
whole=$("$binary" -Rules --quiet --format=gcc src)
printf '%s\n' "$whole" | grep -q 'int kept = 0' || fail "the whole run lacks the kept line's finding"
printf '%s\n' "$whole" | grep -q 'src/b.h:' || fail "the whole run lacks b.h"

for context in 0 3; do
  git diff -U"$context" --cached > "$work/change.diff"
  actual=$("$binary" -Rules --format=gcc --diff="$work/change.diff" src 2> "$work/err")
  [ "$actual" = "$expected" ] || { fail "-U$context: other findings"; diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") >&2; }
  [ "$(cat "$work/err")" = "stylewarden: 6 findings in 2 of 2 files" ] || fail "-U$context: summary $(cat "$work/err")"
done
actual=$(git diff -U0 --cached | "$binary" -Rules --quiet --format=gcc --diff=- src)
[ "$actual" = "$expected" ] || fail "the diff from standard input gives other findings"
# The files of the diff, as a pre-commit hook passes them.
actual=$(git diff -U0 --cached | "$binary" -Rules --quiet --format=gcc --diff=- src/a.cpp src/b.h src/n.cc)
[ "$actual" = "$expected" ] || fail "the diff with the files named gives other findings"

[ "$failures" -eq 0 ] || exit 1
echo "diff_git: the changed lines' findings alone"
