#!/usr/bin/env bash
# stack.sh CXX HELPER_DIR WORK_DIR SOURCE_DIR: at -O2 a traced frame of
# stack_frames.cpp costs at most 32 bytes of stack more than the same frame
# untraced, and a recursion 50000 deep that runs untraced on a stack of
# 4 MB runs traced on it too.
set -u
cxx=$1
helper=$2
work=$3
source=$4
mkdir -p "$work"
fail() { echo "stack: $*" >&2; exit 1; }
unset STYLEWARDEN_TRACE STYLEWARDEN_TRACE_DEPTH STYLEWARDEN_PROFILE
grep -v -E 'tracer t1\(|#include "(tracer|OverloadNewAndDelete)\.h"' "$source/stack_frames.cpp" > "$work/untraced.cpp"
"$cxx" -std=c++17 -O2 -I "$helper" -o "$work/traced" "$source/stack_frames.cpp" || fail "does not build"
"$cxx" -std=c++17 -O2 -o "$work/untraced" "$work/untraced.cpp" || fail "the untraced twin does not build"
bytes() { "$1" 1000 2>&1 >/dev/null | sed -n 's/^levels 1000 bytes per level \([0-9]*\)$/\1/p'; }
traced=$(bytes "$work/traced")
untraced=$(bytes "$work/untraced")
[ -n "$traced" ] && [ -n "$untraced" ] || fail "no measure"
[ $((traced - untraced)) -le 32 ] || fail "a traced frame takes $traced bytes, untraced $untraced"
for program in untraced traced; do
  ( ulimit -s 4096 && STYLEWARDEN_TRACE_DEPTH=1 "$work/$program" 50000 > /dev/null 2>&1 ) ||
    fail "50000 levels on 4 MB of stack: exit status $? $program"
done
echo "stack: $traced bytes per traced frame, $untraced untraced; 50000 levels on 4 MB either way"
