#!/usr/bin/env bash
# baseline_round_trip.sh: a team's first baseline on a copy of tinyxml2, and
# what it holds through the edits that follow.
#
#   baseline_round_trip.sh <stylewarden> <tinyxml2 folder> <work folder>
#
# Writes the baseline, then checks again: 0 new findings, exit 0 under
# --fail-on-findings; 50 lines inserted at the top of tinyxml2.cpp: still 0
# new; a global "int leaked = 0;" added: exactly that one finding, exit 1;
# a baselined finding's code removed: "1 fixed". The SARIF log's fingerprints
# follow the same identity: one per finding, all different, the same after
# the 50 lines, one more for the global (the one result of baseline state
# "new", the others "unchanged" and suppressed "external"), one fewer once
# the baselined code is gone. Exits 77 (skipped) when the corpus is not
# there.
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

# fingerprints <file> [<option>...]: the log's fingerprints, sorted, into
# <file>; with a baseline, also the results' baseline states and suppressions
# into <file>.states, one "<state> <suppression kind>" line per result.
fingerprints() {
  local file=$1
  shift
  (cd "$work" && "$binary" -Rules --format=sarif --quiet "$@" tinyxml2) > "$work/log.sarif" ||
    fail "the SARIF run $* failed"
  python3 - "$work/log.sarif" "$file" <<'PYTHON' || fail "the SARIF log of $file could not be read"
import json, sys
results = json.load(open(sys.argv[1]))["runs"][0]["results"]
with open(sys.argv[2], "w") as out:
    out.writelines(sorted(r["partialFingerprints"]["stylewardenIdentity/v1"] + "\n" for r in results))
with open(sys.argv[2] + ".states", "w") as out:
    out.writelines(sorted("%s %s\n" % (r.get("baselineState", "-"), "".join(s["kind"] for s in r.get("suppressions", [])))
                          for r in results))
PYTHON
}
fingerprints "$work/prints.first"
[ "$(wc -l < "$work/prints.first")" -eq "$findings" ] || fail "the SARIF log has not one result per finding"
[ -z "$(uniq -d "$work/prints.first")" ] || fail "two findings share a fingerprint"

check "again" 0 "" "stylewarden: 0 findings in 0 of $files ($entries baselined, 0 fixed)" \
  --baseline=baseline.txt --fail-on-findings

{ for i in $(seq 1 50); do echo "// line $i of the 50 inserted above the code"; done
  cat "$work/tinyxml2/tinyxml2.cpp"; } > "$work/moved.cpp"
mv "$work/moved.cpp" "$work/tinyxml2/tinyxml2.cpp"
check "50 lines above" 0 "" "stylewarden: 0 findings in 0 of $files ($entries baselined, 0 fixed)" \
  --baseline=baseline.txt --fail-on-findings
fingerprints "$work/prints.moved"
cmp -s "$work/prints.first" "$work/prints.moved" || fail "the fingerprints changed when the code moved down"

echo 'int leaked = 0;' >> "$work/tinyxml2/tinyxml2.cpp"
line=$(wc -l < "$work/tinyxml2/tinyxml2.cpp")
check "a global added" 1 \
  "tinyxml2/tinyxml2.cpp:$line:1: warning: Non Const Global Data found: int leaked = 0 ; [global-data]" \
  "stylewarden: 1 finding in 1 of $files ($entries baselined, 0 fixed)" --baseline=baseline.txt --fail-on-findings
fingerprints "$work/prints.added" --baseline=baseline.txt --show-suppressed
[ "$(LC_ALL=C comm -13 "$work/prints.first" "$work/prints.added" | wc -l)" -eq 1 ] &&
  [ -z "$(LC_ALL=C comm -23 "$work/prints.first" "$work/prints.added")" ] ||
  fail "the added global did not add exactly one fingerprint"
[ "$(grep -cx 'unchanged external' "$work/prints.added.states")" -eq "$entries" ] &&
  [ "$(grep -cx 'new ' "$work/prints.added.states")" -eq 1 ] &&
  [ "$(wc -l < "$work/prints.added.states")" -eq $((entries + 1)) ] ||
  fail "the baseline states are not one new result and $entries unchanged, suppressed ones"

# xmltest.cpp has CR LF line ends.
grep -q '^int gFail = 0;.\?$' "$work/tinyxml2/xmltest.cpp" || fail "xmltest.cpp holds no int gFail = 0;"
sed -i '/^int gFail = 0;.\?$/d' "$work/tinyxml2/xmltest.cpp"
check "a baselined finding's code removed" 1 \
  "tinyxml2/tinyxml2.cpp:$line:1: warning: Non Const Global Data found: int leaked = 0 ; [global-data]" \
  "stylewarden: 1 finding in 1 of $files ($((entries - 1)) baselined, 1 fixed)" --baseline=baseline.txt \
  --fail-on-findings
fingerprints "$work/prints.removed"
[ "$(LC_ALL=C comm -23 "$work/prints.added" "$work/prints.removed" | wc -l)" -eq 1 ] &&
  [ -z "$(LC_ALL=C comm -13 "$work/prints.added" "$work/prints.removed")" ] ||
  fail "the removed gFail did not take exactly one fingerprint away"

[ "$failures" -eq 0 ] || exit 1
echo "baseline_round_trip: $entries entries and their fingerprints held through the edits"
