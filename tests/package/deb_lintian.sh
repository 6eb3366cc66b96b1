#!/usr/bin/env bash
# lintian on the Debian package that deb_contents.sh built: no error and no
# warning, pedantic and experimental tags included; the informational tags
# it gives are printed.
# Arguments: the folder holding the package.
# Exit status 77 (skipped) without lintian.
set -u
folder=$1

if ! command -v lintian >/dev/null 2>&1; then
  echo "deb_lintian: lintian is not installed (Debian: lintian)" >&2
  exit 77
fi
deb=$(find "$folder" -maxdepth 1 -name 'stylewarden_*.deb' | head -n 1)
if [ -z "$deb" ]; then
  echo "deb_lintian: no package in $folder" >&2
  exit 1
fi
# lintian warns when it runs as root; that is no tag. Its status is not 0
# when it reports errors; without any tag, it failed itself.
tags=$(lintian --pedantic --display-info --display-experimental --color never "$deb" 2>"$folder/lintian.err")
status=$?
printf '%s\n' "$tags"
if printf '%s\n' "$tags" | grep -Eq '^[EW]: '; then
  echo "deb_lintian: lintian reports errors or warnings on $(basename "$deb")" >&2
  exit 1
fi
if [ "$status" -ne 0 ]; then
  cat "$folder/lintian.err" >&2
  echo "deb_lintian: lintian itself failed (status $status)" >&2
  exit 1
fi
echo "deb_lintian: $(basename "$deb"): no error, no warning ($(printf '%s\n' "$tags" | grep -c '^[IPX]: ') other tags)"
