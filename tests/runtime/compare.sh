#!/usr/bin/env bash
# Runs one runtime program and compares its whole standard output, with every
# time text (hh:mm:ss:ms) replaced by @TIME@, byte for byte with the expected
# file. The program must exit with status 0.
set -u
program=$1
expected=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$program" > "$work/stdout"
status=$?
if [ "$status" -ne 0 ]; then
  echo "runtime: exit status $status from $program" >&2
  exit 1
fi
sed -E 's/[0-9]{2}:[0-9]{2}:[0-9]{2}:[0-9]{2,3}/@TIME@/g' "$work/stdout" > "$work/actual"
if ! cmp -s "$expected" "$work/actual"; then
  echo "runtime: output of $program differs from $expected (expected, then actual, with cat -A):" >&2
  cat -A "$expected" >&2
  echo "----" >&2
  cat -A "$work/actual" >&2
  exit 1
fi
