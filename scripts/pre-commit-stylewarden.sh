#!/usr/bin/env bash
# The pre-commit hook stylewarden-build (.pre-commit-hooks.yaml): builds
# stylewarden from the checkout this script stands in, the first time, into
# build-pre-commit/ there, then checks the files pre-commit gives it, after
# the hook's args: stylewarden -Rules --fail-on-findings --format=gcc <args> <files>.
# Needs cmake and a C++17 compiler; downloads nothing. A build that fails
# leaves its folder, with build.log in it, beside build-pre-commit/ and
# exits with 2.
# Two hooks building at once each build in a folder of their own and rename
# the program into place, so neither sees it half written.
set -euo pipefail
checkout=$(cd "$(dirname "$0")/.." && pwd)
program="$checkout/build-pre-commit/stylewarden"
if [ ! -x "$program" ]; then
  work="$checkout/build-pre-commit-$$"
  jobs=$(getconf _NPROCESSORS_ONLN 2>/dev/null || echo 2)
  mkdir -p "$work"
  if ! { cmake -S "$checkout" -B "$work" -DCMAKE_BUILD_TYPE=Release -DSTYLEWARDEN_BUILD_TESTS=OFF &&
         cmake --build "$work" --target stylewarden -j "$jobs"; } >"$work/build.log" 2>&1; then
    echo "stylewarden: the build failed; its log is $work/build.log" >&2
    exit 2
  fi
  mkdir -p "$checkout/build-pre-commit"
  mv -f "$work/stylewarden" "$program"
  rm -rf "$work"
fi
exec "$program" -Rules --fail-on-findings --format=gcc "$@"
