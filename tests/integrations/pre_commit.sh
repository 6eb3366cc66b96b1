#!/usr/bin/env bash
# The pre-commit hooks of .pre-commit-hooks.yaml, run by Debian's pre-commit
# in a scratch git repository whose .pre-commit-config.yaml points at a
# local repository holding this source tree (no network: pre-commit clones
# it from its path). The hook's args are options: --config=<file> names
# the project's settings, which turn off the page rule (every file here
# would break it), and --disable=virtual-dtor turns off one more. A commit
# with findings in a .hpp header is refused, with one path:line:column:
# line per finding and the summary line, and none of the rules turned off;
# a clean commit (with a C file and a text file the filter passes over)
# goes through.
#   stylewarden        the program under test on the path, as if installed
#   stylewarden-build  (with "build" as the fourth argument) built from the
#                      hook's checkout by the hook itself, nothing on the path
# Usage: pre_commit.sh <stylewarden> <source dir> <work dir> [build]
# Exit status 77 (skipped) without pre-commit or git, or when the source is
# not a git work tree.
set -u
binary=$1
source=$2
work=$3
build_hook=${4:-}

for tool in pre-commit git; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "pre_commit: $tool is not installed (Debian: $tool)" >&2
    exit 77
  fi
done
if ! git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "pre_commit: $source is not a git work tree" >&2
  exit 77
fi
failures=0
fail() {
  echo "pre_commit: $*" >&2
  failures=$((failures + 1))
}
show_log() {
  echo "---- $1" >&2
  cat "$1" >&2
}
unset MAKEFLAGS MFLAGS GIT_DIR GIT_WORK_TREE GIT_INDEX_FILE
export GIT_AUTHOR_NAME=tester GIT_AUTHOR_EMAIL=tester@localhost GIT_COMMITTER_NAME=tester
export GIT_COMMITTER_EMAIL=tester@localhost GIT_CONFIG_NOSYSTEM=1 HOME="$work/home"
export PRE_COMMIT_HOME="$work/pre-commit-cache"

rm -rf "$work"
mkdir -p "$work/home"

# The hook repository: the source tree as it is now, committed once.
hooks="$work/hook-repository"
mkdir -p "$hooks"
# tar keeps links as links (some fixtures link to devices).
(cd "$source" && git ls-files -z --cached --others --exclude-standard | tar --null -T - --ignore-failed-read -cf -) |
  tar -xf - -C "$hooks"
git -C "$hooks" init -q && git -C "$hooks" add -A && git -C "$hooks" commit -q -m "hooks under test" ||
  { fail "could not make the hook repository"; exit 1; }
rev=$(git -C "$hooks" rev-parse HEAD)

header=shape.hpp

hook=stylewarden
path_dir="$work/bin"
mkdir -p "$path_dir"
if [ "$build_hook" = build ]; then
  hook=stylewarden-build
else
  ln -s "$binary" "$path_dir/stylewarden"
fi
export PATH="$path_dir:/usr/local/bin:/usr/bin:/bin"
if [ "$hook" = stylewarden-build ] && command -v stylewarden >/dev/null 2>&1; then
  fail "a stylewarden is installed at $(command -v stylewarden): the build hook would not be shown to need none"
fi

project="$work/project"
mkdir -p "$project/src" "$project/tools"
git -C "$project" init -q
cat >"$project/.pre-commit-config.yaml" <<CONFIG
repos:
  - repo: $hooks
    rev: $rev
    hooks:
      - id: $hook
        args: [--config=tools/stylewarden.toml, --disable=virtual-dtor]
CONFIG
printf 'root = true\ndisable = ["manual-page"]\n' >"$project/tools/stylewarden.toml"
git -C "$project" add .pre-commit-config.yaml tools/stylewarden.toml
git -C "$project" commit -q --no-verify -m "pre-commit configuration"
(cd "$project" && pre-commit install) >"$work/install.log" 2>&1 || { show_log "$work/install.log"; fail "pre-commit install failed"; }

# A header without a guard, with global data and a class without a virtual
# destructor: refused.
printf 'class Shape {\npublic:\n  virtual void draw();\n};\n\nint hits = 0;\n' >"$project/src/$header"
git -C "$project" add "src/$header"
(cd "$project" && git commit -m "a shape") >"$work/refused.log" 2>&1
status=$?
[ "$status" -ne 0 ] || fail "the commit with findings went through"
[ "$(git -C "$project" rev-list --count HEAD)" = 1 ] || fail "the commit with findings was made"
for line in "src/$header:1:1: warning: MISSING #ifndef preprocessor statement [include-guard]" \
            "src/$header:6:1: warning: Non Const Global Data found: int hits = 0 ; [global-data]" \
            "stylewarden: 2 findings in 1 of 1 file"; do
  grep -Fxq -- "$line" "$work/refused.log" || fail "the refused commit's output lacks the line: $line"
done
grep -q '\[manual-page\]' "$work/refused.log" && fail "the --config of the hook's args did not reach the check"
grep -q '\[virtual-dtor\]' "$work/refused.log" && fail "the --disable of the hook's args did not reach the check"
grep -Eq "can't open|not a \*\.cpp" "$work/refused.log" && fail "the check was given a path it cannot check"

# The same header made clean, a C file and a text file beside it: accepted.
printf '#ifndef SHAPE_H\n#define SHAPE_H\nclass Shape;\n#endif\n' >"$project/src/$header"
printf 'int legacy = 0;\n' >"$project/src/legacy.c"
printf 'notes\n' >"$project/NOTES.txt"
git -C "$project" add -A
(cd "$project" && git commit -m "a clean shape") >"$work/accepted.log" 2>&1 ||
  { show_log "$work/accepted.log"; fail "the clean commit was refused"; }
[ "$(git -C "$project" rev-list --count HEAD)" = 2 ] || fail "the clean commit was not made"
grep -Eq "^stylewarden\.+Passed" "$work/accepted.log" || { show_log "$work/accepted.log"; fail "the hook did not pass"; }

if [ "$failures" -gt 0 ]; then
  show_log "$work/refused.log"
  exit 1
fi
echo "pre_commit: $hook refused src/$header with its findings and passed the clean commit"
