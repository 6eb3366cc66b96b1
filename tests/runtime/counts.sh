#!/usr/bin/env bash
# counts.sh CXX HELPER_DIR WORK_DIR SOURCE_DIR: counts that are true.
#   - long_names.cpp, which allocates nothing of its own, reports the same
#     counts as the same program without its tracing statements (what the
#     standard library allocates by itself, printed), whatever its names.
#   - library_user.cpp linked with a shared library whose static objects
#     allocate reports no leak, with one line on standard error for the
#     library's blocks; without the library's blocks (the program alone)
#     nothing is written to standard error.
#   - own_functions_main.cpp and own_functions_other.cpp, a program with
#     allocation functions of its own, builds; its functions serve all its
#     allocations (its exit status), and one line on standard error says
#     that the counts do not cover them.
set -u
cxx=$1
helper=$2
work=$3
source=$4
mkdir -p "$work"
fail() { echo "counts: $*" >&2; exit 1; }
unset STYLEWARDEN_TRACE STYLEWARDEN_TRACE_DEPTH
flags=(-std=c++17 -O0 -Wall -Wextra -Werror -I "$helper")
counts() { grep -E '^(New|Delete) Count = ' "$1" | sed -E 's/.* = //' | tr '\n' ' '; }

grep -v 'tracer t1(' "$source/long_names.cpp" > "$work/long_names_untraced.cpp"
"$cxx" "${flags[@]}" -o "$work/long_names" "$source/long_names.cpp" || fail "long_names does not build"
"$cxx" "${flags[@]}" -o "$work/long_names_untraced" "$work/long_names_untraced.cpp" || fail "its twin does not build"
"$work/long_names" > "$work/traced.out" || fail "long_names: exit status $?"
"$work/long_names_untraced" > "$work/untraced.out" || fail "the twin: exit status $?"
traced=$(counts "$work/traced.out" | sed 's/ $//')
untraced=$(counts "$work/untraced.out" | sed 's/ $//')
[ "$traced" = "$untraced" ] || fail "long names: counts $traced, without tracers $untraced"
grep -q 'NO MEMORY LEAK FOUND :)' "$work/traced.out" || fail "long names: no clean verdict"

"$cxx" -std=c++17 -O0 -fPIC -shared -o "$work/libstatic_objects.so" "$source/static_objects_library.cpp" ||
  fail "the library does not build"
"$cxx" "${flags[@]}" -o "$work/library_user" "$source/library_user.cpp" -L "$work" -lstatic_objects \
  -Wl,-rpath,"$work" || fail "library_user does not build"
"$work/library_user" > "$work/user.out" 2> "$work/user.err" || fail "library_user: exit status $?"
grep -q 'NO MEMORY LEAK FOUND :)' "$work/user.out" || fail "library_user: $(tail -c 120 "$work/user.out")"
read -r news deletes <<< "$(counts "$work/user.out")"
[ "$news" -eq "$deletes" ] && [ "$news" -gt 0 ] || fail "library_user: counts $news/$deletes"
note='^stylewarden: [1-9][0-9]* blocks \([0-9]+ bytes\) of static objects made before the report object are still allocated; they are freed after the report, and the counts leave them out$'
[ "$(grep -c -E "$note" "$work/user.err")" -eq 1 ] && [ "$(wc -l < "$work/user.err")" -eq 1 ] ||
  fail "library_user: standard error is not the one note: $(cat "$work/user.err")"
"$work/long_names" > /dev/null 2> "$work/traced.err"
[ ! -s "$work/traced.err" ] || fail "long_names wrote to standard error: $(cat "$work/traced.err")"
"$cxx" "${flags[@]}" -o "$work/own_functions" "$source/own_functions_main.cpp" "$source/own_functions_other.cpp" ||
  fail "own_functions does not build"
"$work/own_functions" > "$work/own.out" 2> "$work/own.err" || fail "own_functions: exit status $? ($(head -n 1 "$work/own.out"))"
grep -q -E '^Delete Count = [0-9]+$' "$work/own.out" || fail "own_functions: no report"
own_note='stylewarden: the program has allocation functions of its own; the counts do not cover the blocks they serve'
[ "$(cat "$work/own.err")" = "$own_note" ] || fail "own_functions: standard error: $(cat "$work/own.err")"
echo "counts: long names count ($traced) as without tracers; the library's static blocks make no leak ($news/$deletes); the program's own functions stay in use"
