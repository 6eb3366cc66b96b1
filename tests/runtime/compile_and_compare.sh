#!/usr/bin/env bash
# Builds a runtime program with the given compiler, warnings as errors, and
# compares its output: compile_and_compare.sh COMPILER HELPER_DIR OUTPUT
# EXPECTED SOURCE...
set -u
compiler=$1
helper=$2
output=$3
expected=$4
shift 4
if ! "$compiler" -std=c++17 -Wall -Wextra -Werror -I "$helper" -o "$output" "$@"; then
  echo "runtime: $compiler failed on $*" >&2
  exit 1
fi
exec bash "$(dirname "$0")/compare.sh" "$output" "$expected"
