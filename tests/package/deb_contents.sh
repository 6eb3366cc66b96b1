#!/usr/bin/env bash
# Builds the Debian package of the build with `cpack -G DEB` and checks it:
# its control fields, that it holds exactly the installed files under /usr,
# owned by root, with their modes, that its changelog's latest entry is its
# version, and that the packed program runs. The package stays in the work
# folder for deb_lintian.sh and deb_install.sh.
#
# Arguments: build dir, work dir, list of installed files, cpack, project
# version, a folder to check with the packed program, the project's home page.
# Exit status 77 (skipped) without dpkg-deb.
set -u
build=$1
work=$2
installed_files=$3
cpack=$4
version=$5
examples=$6
homepage=$7

if ! command -v dpkg-deb >/dev/null 2>&1; then
  echo "deb_contents: dpkg-deb is not installed" >&2
  exit 77
fi
failures=0
fail() {
  echo "deb_contents: $*" >&2
  failures=$((failures + 1))
}
show_log() {
  echo "---- $1" >&2
  cat "$1" >&2
}
unset MAKEFLAGS MFLAGS

rm -rf "$work"
mkdir -p "$work"
if ! (cd "$work" && "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work") >"$work/cpack.log" 2>&1; then
  show_log "$work/cpack.log"
  fail "cpack -G DEB failed"
  exit 1
fi

arch=$(dpkg --print-architecture)
deb="$work/stylewarden_${version}_${arch}.deb"
if [ ! -f "$deb" ]; then
  ls -l "$work" >&2
  fail "no package $(basename "$deb")"
  exit 1
fi

# Control fields.
field() {
  dpkg-deb --field "$deb" "$1"
}
[ "$(field Package)" = stylewarden ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)', not $arch"
[ "$(field Section)" = devel ] || fail "Section is '$(field Section)'"
[ "$(field Homepage)" = "$homepage" ] || fail "Homepage is '$(field Homepage)', not $homepage"
field Maintainer | grep -Eq '^[^<>]+ <[^<>@ ]+@[^<> ]+>$' || fail "Maintainer '$(field Maintainer)' is not 'Name <address>'"
description=$(field Description)
[ "$(printf '%s\n' "$description" | head -n 1)" = "C++ coding-standard checker and call tracer" ] ||
  fail "the description's synopsis is '$(printf '%s\n' "$description" | head -n 1)'"
printf '%s\n' "$description" | grep -Fq 'stylewarden_add_check' || fail "the extended description is missing"
depends=$(field Depends)
# libstdc++6 only when the program links the shared C++ runtime.
libraries=libc6
dpkg-deb -x "$deb" "$work/unpacked"
if objdump -p "$work/unpacked/usr/bin/stylewarden" | grep -q 'NEEDED *libstdc++'; then
  libraries="libc6 libstdc++6"
fi
for library in $libraries; do
  printf '%s\n' "$depends" | grep -Eq "(^|, )${library//+/\\+}( |,|$)" || fail "Depends '$depends' lacks $library"
done

# Files: exactly the installed ones, below /usr, root-owned; the program
# executable, the others plain readable files.
dpkg-deb --contents "$deb" >"$work/contents.txt"
awk '$1 !~ /^d/ { print $6 }' "$work/contents.txt" | LC_ALL=C sort >"$work/files.txt"
if ! diff <(sed 's|^|./usr/|' "$installed_files" | LC_ALL=C sort) "$work/files.txt" >"$work/files.diff"; then
  show_log "$work/files.diff"
  fail "packed files differ from $installed_files under ./usr/ (< expected, > packed)"
fi
awk '$2 != "root/root" { print }' "$work/contents.txt" >"$work/not-root.txt"
[ ! -s "$work/not-root.txt" ] || { show_log "$work/not-root.txt"; fail "entries not owned by root/root"; }
while read -r mode _ _ _ _ path; do
  case "$mode" in
    d*) expected=drwxr-xr-x ;;
    *) if [ "$path" = ./usr/bin/stylewarden ]; then expected=-rwxr-xr-x; else expected=-rw-r--r--; fi ;;
  esac
  [ "$mode" = "$expected" ] || fail "$path has mode $mode, not $expected"
done <"$work/contents.txt"

# The changelog's latest entry is this version.
latest=$(gzip -dc "$work/unpacked/usr/share/doc/stylewarden/changelog.gz" | head -n 1)
[[ "$latest" == "stylewarden ($version) "* ]] || fail "the changelog's latest entry is '$latest', not $version"

# The packed (stripped) program runs.
dpkg-deb -x "$deb" "$work/root"
output=$("$work/root/usr/bin/stylewarden" -Rules "$examples")
status=$?
[ "$status" -eq 0 ] || fail "the packed program ended with status $status"
printf '%s\n' "$output" | grep -Fxq 'PROCESSING FILE: clean.cpp' || fail "the packed program did not check $examples"

if [ "$failures" -gt 0 ]; then
  show_log "$work/contents.txt"
  exit 1
fi
echo "deb_contents: $(basename "$deb") holds the installed files"
