#!/usr/bin/env bash
# Renders the manual page and fails on any warning: groff with all warnings,
# for the terminal devices man uses, at the default and at a narrow width;
# then man -l and mandoc's linter where they are installed. Also checks that
# the page shows the command forms, every report heading exactly as the
# program prints it for the examples folder, and the -Annotate option errors
# as the program prints them, and every option that --help names.
#
# Arguments: the page, the stylewarden program, the examples folder.
# Exit status 77 (skipped) without groff.
set -u
page=$1
program=$2
examples=$3

if ! command -v groff >/dev/null 2>&1; then
  echo "man_page: groff is not installed" >&2
  exit 77
fi
failures=0
fail() {
  echo "man_page: $*" >&2
  failures=$((failures + 1))
}
# A renderer run must succeed and print nothing (-z drops the output itself).
silent() {
  local what=$1
  shift
  local output
  output=$("$@" 2>&1)
  local status=$?
  if [ "$status" -ne 0 ] || [ -n "$output" ]; then
    fail "$what failed or warned (status $status):"
    printf '%s\n' "$output" >&2
  fi
}
export LC_ALL=C.UTF-8

for device in utf8 ascii; do
  silent "groff -ww -T$device" groff -ww -man -T"$device" -z "$page"
  silent "groff -ww -T$device at 60 columns" groff -ww -man -T"$device" -rLL=60n -z "$page"
done
if command -v man >/dev/null 2>&1; then
  output=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$output" ] || { fail "man -l warns"; printf '%s\n' "$output" >&2; }
fi
if command -v mandoc >/dev/null 2>&1; then
  silent "mandoc -T lint" mandoc -T lint -W warning "$page"
fi

# Content: the rendered text (ASCII, so that \- is a plain hyphen).
text=$(groff -man -Tascii -P-cbou "$page" 2>/dev/null)
# The synopsis as one line of words: a long form wraps.
words=$(printf '%s\n' "$text" | tr '\n' ' ' | tr -s ' ')
for line in "stylewarden -Rules folder" "stylewarden -Annotate folder" \
  "stylewarden -Annotate [--keep-layout] [--recursive] [--output dir] [--jobs=n] [--extensions=list] [--headers=list] folder ..." \
  "stylewarden --runtime-include"; do
  printf '%s\n' "$words" | grep -Fq -- "$line" || fail "the synopsis lacks: $line"
done
headings=$("$program" -Rules "$examples" | grep -- '^---->' | sort -u)
[ "$(printf '%s\n' "$headings" | grep -c .)" -eq 7 ] ||
  fail "the examples folder does not give the seven report headings"
while IFS= read -r heading; do
  printf '%s\n' "$text" | sed 's/^ *//' | grep -Fxq -- "$heading" || fail "the page lacks the report line: $heading"
done <<<"$headings"
# The argument an error names is the page's placeholder. Run in a scratch
# folder, so that a run that starts after all writes nothing here.
scratch=$(mktemp -d)
program_path=$(realpath "$program")
examples_path=$(realpath "$examples")
for option in --output --no-such-option --jobs=x; do
  message=$(cd "$scratch" && "$program_path" -Annotate "$option" "$examples_path" 2>&1 >/dev/null)
  message=${message%"${option#--jobs=}"}
  [ -n "$message" ] && printf '%s\n' "$text" | grep -Fq -- "$message" ||
    fail "the page lacks the -Annotate error: ${message:-(none printed for $option)}"
done
rm -rf "$scratch"
# The page and --help in step: every option the help names, the page names.
for option in $("$program" --help | grep -oE -- '(^| )(--[a-z-]+|-0)' | sort -u); do
  printf '%s\n' "$text" | grep -Fq -- "$option" || fail "the page lacks the option $option of --help"
done
for section in NAME SYNOPSIS DESCRIPTION RULES "EXIT STATUS" CONFIGURATION BASELINE ANNOTATION CMAKE FILES; do
  printf '%s\n' "$text" | grep -Fxq -- "$section" || fail "the page lacks the section $section"
done

[ "$failures" -eq 0 ] || exit 1
echo "man_page: renders without warnings"
