#!/usr/bin/env bash
# Runs stylewarden -Rules on one of our source folders and fails unless it
# completes and every file shows only its heading.
set -u
binary=$1
folder=$2
output=$("$binary" -Rules "$folder")
status=$?
printf '%s\n' "$output"
if [ "$status" -ne 0 ]; then
  echo "dogfood: exit status $status for $folder" >&2
  exit 1
fi
if printf '%s\n' "$output" | grep -q -- '---->'; then
  echo "dogfood: findings in $folder" >&2
  exit 1
fi
if ! printf '%s\n' "$output" | grep -q 'PROCESSING FILE: '; then
  echo "dogfood: no file checked in $folder" >&2
  exit 1
fi
