#!/usr/bin/env bash
# stylewarden_trace_target on the target shapes of real projects (the
# project in shapes/): built untraced and traced in place, the program must
# print the same and exit the same, then give a clean verdict; its trace must
# hold the calls of every traced target (a static, an object and a shared
# library, headers found through include directories behind generator
# expressions, through an INTERFACE library's system directory, beside a
# source, listed as a source, through CMAKE_INCLUDE_CURRENT_DIR, and a
# source given through a generator expression). A copy is made again when
# its original changes, at build time: a changed source changes the program,
# a touched one is annotated again and compiles nothing. A target with
# nothing to trace fails the configuration with a message that names it.
# The traced build is made again with Ninja where it is installed.
#
# Arguments: build dir, work dir, project dir, cmake, generator, C++ compiler.
set -u
build=$1
work=$2
project=$3
cmake=$4
generator=$5
cxx=$6
failures=0
fail() {
  echo "shapes: $*" >&2
  failures=$((failures + 1))
}
show_log() {
  echo "---- $1" >&2
  cat "$1" >&2
}
unset MAKEFLAGS MFLAGS
jobs=$(nproc 2>/dev/null || echo 2)

rm -rf "$work"
mkdir -p "$work"
prefix="$work/prefix"
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { show_log "$work/install.log"; exit 1; }
# The project copied, so that its sources can be changed.
cp -r "$project" "$work/source"
source="$work/source"

# configure <name> <generator> <option>...: a build folder <name>.
configure() {
  local name=$1 chosen=$2
  shift 2
  "$cmake" -S "$source" -B "$work/$name" -G "$chosen" "-DCMAKE_CXX_COMPILER=$cxx" "-DCMAKE_PREFIX_PATH=$prefix" "$@" \
    >"$work/$name-configure.log" 2>&1
}
compile() {
  "$cmake" --build "$work/$1" -j "$jobs" >"$work/$1-build.log" 2>&1 || { show_log "$work/$1-build.log"; return 1; }
}

configure plain "$generator" -DTRACED=OFF && compile plain || { fail "the untraced build failed"; exit 1; }
(cd "$work/plain" && ./app/shapes_app >"$work/plain.out" 2>&1)
plain_status=$?
[ "$plain_status" -eq 0 ] || fail "the untraced program exited with $plain_status"
[ "$(head -n 1 "$work/plain.out")" = "core 71" ] || fail "the untraced program computed $(head -n 1 "$work/plain.out")"

verdict_pattern=$'^\n+New Count = ([0-9]+)\n\nDelete Count = ([0-9]+)\n\n\nNO MEMORY LEAK FOUND :\\)\n\n\n$'
# run_traced <build> <name>: the traced program's output and trace, checked
# against the untraced one's.
run_traced() {
  local folder=$1 name=$2
  (cd "$work/$folder" && STYLEWARDEN_TRACE="$work/$name.trace" ./app/shapes_app >"$work/$name.out" 2>&1)
  local status=$?
  [ "$status" -eq "$plain_status" ] || fail "$name: exit status $status, not $plain_status"
  local size
  size=$(stat -c %s "$work/plain.out")
  head -c "$size" "$work/$name.out" | cmp -s - "$work/plain.out" || fail "$name: the program prints something else"
  local report
  report=$(tail -c +$((size + 1)) "$work/$name.out"; printf x)
  [[ "${report%x}" =~ $verdict_pattern ]] || fail "$name: no counts and clean verdict after its output"
  local function
  for function in main coreValue helperValue privateValue scaled selected objectValue pluginName apiPrefix localValue \
      extraValue; do
    grep -q "^starting: $function " "$work/$name.trace" || fail "$name: the trace has no call of $function"
  done
}

configure traced "$generator" -DTRACED=ON || { show_log "$work/traced-configure.log"; fail "configuring the traced build failed"; exit 1; }
compile traced || { fail "the traced build failed"; exit 1; }
run_traced traced traced

# Build-time copies: nothing to do when nothing changed; a touched source is
# annotated again and, its copy the same, compiles nothing; a changed one
# changes the program.
compile traced
grep -q 'Annotating' "$work/traced-build.log" && fail "a build without a change annotated again"
sleep 1
touch "$source/src/core/core.cpp"
compile traced
grep -q 'Annotating the sources of core' "$work/traced-build.log" || fail "a touched source was not annotated again"
grep -q 'Building CXX' "$work/traced-build.log" && fail "a touched source whose copy is the same was compiled again"
sed -i 's/inline int scaled(int n) { return 10 \* n; }/inline int scaled(int n) { return 20 * n; }/' \
  "$source/include/core/core.h"
compile traced
(cd "$work/traced" && ./app/shapes_app >"$work/changed.out" 2>&1)
[ "$(head -n 1 "$work/changed.out")" = "core 141" ] ||
  fail "after a change of a header the traced program computed $(head -n 1 "$work/changed.out")"
sed -i 's/return 20 \* n;/return 10 * n;/' "$source/include/core/core.h"

# Nothing to trace: a configure error that names the target.
for case in "interface:api" "generated:generated_only"; do
  if configure "nothing-${case%%:*}" "$generator" -DTRACED=ON "-DSHAPES_NOTHING=${case%%:*}"; then
    fail "tracing ${case#*:}, which has nothing to trace, did not fail the configuration"
  fi
  grep -q "stylewarden_trace_target(${case#*:}): nothing to trace" "$work/nothing-${case%%:*}-configure.log" ||
    { show_log "$work/nothing-${case%%:*}-configure.log"; fail "the configuration did not say ${case#*:} has nothing to trace"; }
done

if [ "$generator" != Ninja ] && command -v ninja >/dev/null 2>&1; then
  configure ninja Ninja -DTRACED=ON && compile ninja || fail "the traced build with Ninja failed"
  run_traced ninja ninja
fi

[ "$failures" -eq 0 ] || exit 1
echo "shapes: every target shape traced in place, rebuilt when its sources change"
