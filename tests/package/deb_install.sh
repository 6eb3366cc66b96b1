#!/usr/bin/env bash
# The Debian package that deb_contents.sh built, installed and removed by
# dpkg in a root of its own (dpkg --root), whose package database is a copy
# of this system's, so its dependencies are checked against what is really
# installed and nothing outside the test's folder changes: the install
# succeeds and lays out exactly the listed files, the installed program runs,
# and removing and purging the package leaves no file and no trace in the
# database.
# Arguments: the folder holding the package, the work folder, the list of
# installed files, a folder to check with the installed program.
# Exit status 77 (skipped) without dpkg.
set -u
folder=$1
work=$2
installed_files=$3
examples=$4

if ! command -v dpkg >/dev/null 2>&1 || [ ! -f /var/lib/dpkg/status ]; then
  echo "deb_install: dpkg is not installed" >&2
  exit 77
fi
deb=$(find "$folder" -maxdepth 1 -name 'stylewarden_*.deb' | head -n 1)
if [ -z "$deb" ]; then
  echo "deb_install: no package in $folder" >&2
  exit 1
fi
failures=0
fail() {
  echo "deb_install: $*" >&2
  failures=$((failures + 1))
}
show_log() {
  echo "---- $1" >&2
  cat "$1" >&2
}
export PATH="/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin"

rm -rf "$work"
root="$work/root"
admin="$root/var/lib/dpkg"
mkdir -p "$admin/info" "$admin/updates" "$admin/triggers"
# The system's packages, without their triggers: none of them runs here.
cp /var/lib/dpkg/status "$admin/status"
: >"$admin/available"
run_dpkg() {
  dpkg --root="$root" --force-not-root --force-script-chrootless "$@"
}
state() {
  run_dpkg --status stylewarden 2>/dev/null | sed -n 's/^Status: //p'
}
[ -z "$(state)" ] || [ "$(state)" = "unknown ok not-installed" ] ||
  fail "the copied database already holds stylewarden: $(state)"

if ! run_dpkg --install "$deb" >"$work/install.log" 2>&1; then
  show_log "$work/install.log"
  fail "dpkg --install failed"
  exit 1
fi
[ "$(state)" = "install ok installed" ] || fail "after the install the package is '$(state)'"
(cd "$root" && find . -type f ! -path './var/*' | sed 's|^\./usr/||' | LC_ALL=C sort) >"$work/files.txt"
if ! diff <(LC_ALL=C sort "$installed_files") "$work/files.txt" >"$work/files.diff"; then
  show_log "$work/files.diff"
  fail "the installed files differ from $installed_files under /usr (< expected, > installed)"
fi
"$root/usr/bin/stylewarden" -Rules "$examples" | grep -Fxq 'PROCESSING FILE: clean.cpp' ||
  fail "the installed program did not check $examples"

run_dpkg --remove stylewarden >"$work/remove.log" 2>&1 || { show_log "$work/remove.log"; fail "dpkg --remove failed"; }
run_dpkg --purge stylewarden >"$work/purge.log" 2>&1 || { show_log "$work/purge.log"; fail "dpkg --purge failed"; }
left=$(cd "$root" && find . ! -path './var' ! -path './var/*' ! -path . | LC_ALL=C sort)
[ -z "$left" ] || fail "the purge left: $left"
[ -z "$(state)" ] || [ "$(state)" = "unknown ok not-installed" ] || fail "after the purge the package is '$(state)'"
ls "$admin/info" | grep -q '^stylewarden\.' && fail "the purge left the package's files in the database"

[ "$failures" -eq 0 ] || exit 1
echo "deb_install: $(basename "$deb") installs, runs, and removes without a trace"
