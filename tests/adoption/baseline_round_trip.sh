#!/usr/bin/env bash
# baseline_round_trip.sh: a team's first baseline on a copy of tinyxml2, and
# what it holds through the edits that follow.
#
#   baseline_round_trip.sh <stylewarden> <tinyxml2 folder> <work folder>
#
# Writes the baseline, then checks again: 0 new findings, exit 0 under
# --fail-on-findings; 50 lines inserted at the top of tinyxml2.cpp: still 0
# new; a global "int leaked = 0;" added: exactly that one finding, exit 1;
# a baselined finding's code removed: "1 fixed". Exits 77 (skipped) when the
# corpus is not there.
set -u
binary=$1
corpus=$2
work=$3
if [ ! -f "$corpus/tinyxml2.cpp" ]; then
  echo "baseline_round_trip: no tinyxml2 at $corpus; skipped"
  exit 77
fi
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
cp "$corpus/tinyxml2.cpp" "$corpus/tinyxml2.h" "$corpus/xmltest.cpp" "$work/"
mkdir "$work/tinyxml2"
mv "$work"/*.cpp "$work"/*.h "$work/tinyxml2/"
failures=0
fail() {
  echo "FAIL (baseline_round_trip): $*" >&2
  failures=$((failures + 1))
}

# check <label> <status> <expected stdout> <expected stderr> <option>...
check() {
  local label=$1 want=$2 out=$3 err=$4
  shift 4
  (cd "$work" && "$binary" -Rules --format=gcc "$@" tinyxml2) > "$work/out" 2> "$work/err"
  local status=$?
  [ "$status" -eq "$want" ] || fail "$label: exit status $status, expected $want"
  [ "$(cat "$work/out")" = "$out" ] || { fail "$label: standard output differs"; diff <(printf '%s\n' "$out") "$work/out" >&2; }
  [ "$(cat "$work/err")" = "$err" ] || fail "$label: standard error $(cat "$work/err"), expected $err"
}

(cd "$work" && "$binary" -Rules --format=gcc --write-baseline=baseline.txt tinyxml2) > "$work/first" 2> "$work/first.err" ||
  fail "writing the baseline failed"
findings=$(grep -c ': warning: ' "$work/first")
entries=$(grep -vc '^#' "$work/baseline.txt")
[ "$findings" -gt 0 ] && [ "$entries" -eq "$findings" ] ||
  fail "the baseline holds $entries entries for $findings findings"
LC_ALL=C sort -c <(grep -v '^#' "$work/baseline.txt" | cut -f1-3) 2> /dev/null || fail "the baseline is not sorted"
files="3 files"

check "again" 0 "" "stylewarden: 0 findings in 0 of $files ($entries baselined, 0 fixed)" \
  --baseline=baseline.txt --fail-on-findings

{ for i in $(seq 1 50); do echo "// line $i of the 50 inserted above the code"; done
  cat "$work/tinyxml2/tinyxml2.cpp"; } > "$work/moved.cpp"
mv "$work/moved.cpp" "$work/tinyxml2/tinyxml2.cpp"
check "50 lines above" 0 "" "stylewarden: 0 findings in 0 of $files ($entries baselined, 0 fixed)" \
  --baseline=baseline.txt --fail-on-findings

echo 'int leaked = 0;' >> "$work/tinyxml2/tinyxml2.cpp"
line=$(wc -l < "$work/tinyxml2/tinyxml2.cpp")
check "a global added" 1 \
  "tinyxml2/tinyxml2.cpp:$line:1: warning: Non Const Global Data found: int leaked = 0 ; [global-data]" \
  "stylewarden: 1 finding in 1 of $files ($entries baselined, 0 fixed)" --baseline=baseline.txt --fail-on-findings

# xmltest.cpp has CR LF line ends.
grep -q '^int gFail = 0;.\?$' "$work/tinyxml2/xmltest.cpp" || fail "xmltest.cpp holds no int gFail = 0;"
sed -i '/^int gFail = 0;.\?$/d' "$work/tinyxml2/xmltest.cpp"
check "a baselined finding's code removed" 1 \
  "tinyxml2/tinyxml2.cpp:$line:1: warning: Non Const Global Data found: int leaked = 0 ; [global-data]" \
  "stylewarden: 1 finding in 1 of $files ($((entries - 1)) baselined, 1 fixed)" --baseline=baseline.txt \
  --fail-on-findings

[ "$failures" -eq 0 ] || exit 1
echo "baseline_round_trip: $entries entries held through the edits"
