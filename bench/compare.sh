#!/usr/bin/env bash
# compare.sh: measures stylewarden against cpplint, vera++ and cat on the same
# files, in one run, and prints the report as Markdown on standard output
# (progress on standard error).
#
# Usage: bench/compare.sh [options]
#   --quick         fewer runs and smaller corpora: checks the instrument in minutes
#   --no-peers      do not install or time cpplint and vera++
#   --runs N        runs per stylewarden and cat figure (median; default 7, quick 3)
#   --peer-runs N   runs per peer figure (default 3, quick 1)
#   --peer-mb MB    the peers read at most the first MB of each folder (default 5, quick 1)
#   --timeout S     a stylewarden run taking longer is stopped and reported (default 60)
#   --cpu N         the CPU to run on (default: the idlest one over a one-second look)
#   --bin PATH      time this stylewarden binary instead of building one
#   --base REV      the base revision built from git beside it (default 57e2af9;
#                   "none" leaves the base columns out)
#   --base-bin PATH time this binary as the base instead of building REV
#   --out FILE      also write the report to FILE
#   --keep          keep the temporary folder (its path is printed)
#   --strict        exit with status 1 when a target is missed
#
# What it does: builds a Release stylewarden from this repository in a temporary
# folder, and the base revision from git (git archive) the same way; installs cpplint, vera++ and GNU time from Debian's packages when they
# are missing (the peers are skipped with a message when that fails); copies the
# libstdc++ headers of this machine (/usr/include/c++/<version>/bits, flat, .tcc
# files renamed to .tcc.h so that stylewarden reads them too) and the
# googletest sources of /usr/src/googletest (flat, .cc renamed to .cpp), the
# two folders of real code; generates the
# realistic folders, the one-file series and the inputs built to hurt with
# bench/gencorpus.py; then bench/measure.py times everything on one CPU (the
# base revision beside it, --format=gcc and --format=sarif against the
# plain report, and -Annotate --keep-layout against -Annotate, where the
# binary has them), then -Rules --jobs=1, 2, 4, 8 and
# all CPUs on the largest generated folder and on the libstdc++ headers, and
# -Annotate the same way where the binary takes --jobs there, each
# beside the machine's ceiling (the same pure CPU work on 1 and on n CPUs),
# -Rules also beside the same files split among n --jobs=1 processes; then
# one class of 5,000 overloads under a memory limit, the peak memory of a
# file of three million findings in every format and of a 42 MB layout
# copy, and a tree 1,500 folders deep against its files given one by one;
# and prints the tables and the targets. The temporary folder is removed on
# exit.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/.." && pwd)

quick=0
peers=1
runs=""
peer_runs=""
peer_mb=""
timeout=60
cpu=-1
bin=""
base=57e2af9
base_bin=""
out=""
keep=0
strict=0

usage() {
  sed -n '2,/^set -euo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//'
}

while [ $# -gt 0 ]; do
  case "$1" in
    --quick) quick=1 ;;
    --no-peers) peers=0 ;;
    --runs) runs=$2; shift ;;
    --peer-runs) peer_runs=$2; shift ;;
    --peer-mb) peer_mb=$2; shift ;;
    --timeout) timeout=$2; shift ;;
    --cpu) cpu=$2; shift ;;
    --bin) bin=$2; shift ;;
    --base) base=$2; shift ;;
    --base-bin) base_bin=$2; shift ;;
    --out) out=$2; shift ;;
    --keep) keep=1 ;;
    --strict) strict=1 ;;
    -h|--help) usage; exit 0 ;;
    *) echo "compare.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done

if [ "$quick" = 1 ]; then
  main_sizes="1 4"
  series_sizes="1 2 4"
  one_sizes="1 4"
  hurt_full=0.25
  hurt_small=0.015625
  : "${runs:=3}" "${peer_runs:=1}" "${peer_mb:=1}"
  note="Quick run (--quick): smaller corpora, inputs built to hurt at a quarter of their size, fewer runs; the targets are judged on what was measured."
else
  main_sizes="1 4 16"
  series_sizes="1 2 4 8 16"
  one_sizes="1 2 4 8 16"
  hurt_full=1
  hurt_small=0.0625
  : "${runs:=7}" "${peer_runs:=3}" "${peer_mb:=5}"
  note=""
fi
hurt_kinds="oneline braces templates longsemi ffbytes virtuals"

say() { echo "[bench] $*" >&2; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/stylewarden-bench.XXXXXX")
cleanup() {
  if [ "$keep" = 1 ]; then
    say "kept $tmp"
  else
    rm -rf "$tmp"
  fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Debian packages, as root or through sudo without a password; an apt-get
# update is tried once when the first attempt fails (stale or empty lists).
apt_install() {
  local run=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
      run=(sudo -n)
    else
      return 1
    fi
  fi
  command -v apt-get >/dev/null 2>&1 || return 1
  export DEBIAN_FRONTEND=noninteractive
  "${run[@]}" apt-get install -y --no-install-recommends "$@" >>"$tmp/apt.log" 2>&1 && return 0
  "${run[@]}" apt-get update >>"$tmp/apt.log" 2>&1 || return 1
  "${run[@]}" apt-get install -y --no-install-recommends "$@" >>"$tmp/apt.log" 2>&1
}

if ! command -v python3 >/dev/null 2>&1; then
  say "installing python3"
  apt_install python3 || { echo "compare.sh: python3 is needed and could not be installed" >&2; exit 1; }
fi
if [ ! -x /usr/bin/time ]; then
  say "installing GNU time (peak memory)"
  apt_install time || say "GNU time could not be installed: peak memory is not measured"
fi
if [ "$peers" = 1 ]; then
  missing=()
  command -v cpplint >/dev/null 2>&1 || missing+=(cpplint)
  command -v vera++ >/dev/null 2>&1 || missing+=(vera++)
  if [ ${#missing[@]} -gt 0 ]; then
    say "installing ${missing[*]}"
    apt_install "${missing[@]}" || say "could not install ${missing[*]}: those peers are skipped"
  fi
fi

if [ -z "$bin" ]; then
  say "building a Release stylewarden in $tmp/build"
  if ! { cmake -S "$repo" -B "$tmp/build" -DCMAKE_BUILD_TYPE=Release \
           -DSTYLEWARDEN_BUILD_TESTS=OFF &&
         cmake --build "$tmp/build" -j8 --target stylewarden; } >"$tmp/build.log" 2>&1; then
    tail -n 30 "$tmp/build.log" >&2
    echo "compare.sh: the build failed" >&2
    exit 1
  fi
  bin="$tmp/build/stylewarden"
fi
bin=$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")
[ -x "$bin" ] || { echo "compare.sh: no executable $bin" >&2; exit 1; }

# The base revision: its sources from git, built as above; without git or
# the revision, the base columns stay out.
if [ -z "$base_bin" ] && [ "$base" != none ]; then
  say "building the base revision $base in $tmp/base-build"
  mkdir -p "$tmp/base-src"
  if git -C "$repo" archive "$base" 2>>"$tmp/base.log" | tar -x -C "$tmp/base-src" 2>>"$tmp/base.log" &&
     { cmake -S "$tmp/base-src" -B "$tmp/base-build" -DCMAKE_BUILD_TYPE=Release \
         -DSTYLEWARDEN_BUILD_TESTS=OFF &&
       cmake --build "$tmp/base-build" -j8 --target stylewarden; } >>"$tmp/base.log" 2>&1; then
    base_bin="$tmp/base-build/stylewarden"
  else
    say "the base revision $base could not be built (see --keep, $tmp/base.log): no base columns"
  fi
fi
if [ -n "$base_bin" ]; then
  base_bin=$(cd "$(dirname "$base_bin")" && pwd)/$(basename "$base_bin")
  [ -x "$base_bin" ] || { echo "compare.sh: no executable $base_bin" >&2; exit 1; }
fi

# ---- corpora: $tmp/c/<name>/src ----------------------------------------------
say "preparing the corpora in $tmp/c"
mkdir -p "$tmp/c/base/src"
printf 'int main() {\n  return 0;\n}\n' >"$tmp/c/base/src/base.cpp"
main_names=""
bits=$(ls -d /usr/include/c++/*/bits 2>/dev/null | sort -V | tail -n 1 || true)
if [ -n "$bits" ] && [ -d "$bits" ]; then
  mkdir -p "$tmp/c/libstdcxx/src"
  find "$bits" -maxdepth 1 -type f -print0 | while IFS= read -r -d '' f; do
    name=$(basename "$f")
    case "$name" in
      *.h|*.cpp) cp "$f" "$tmp/c/libstdcxx/src/$name" ;;
      *) cp "$f" "$tmp/c/libstdcxx/src/$name.h" ;;
    esac
  done
  main_names="libstdcxx"
  say "libstdc++ headers from $bits"
else
  say "no /usr/include/c++/<version>/bits here: the libstdc++ corpus is skipped"
fi
# The googletest sources (Debian's libgtest-dev), flat: the path names the
# file, and .cc becomes .cpp so that stylewarden reads it.
gtest=/usr/src/googletest
if [ -d "$gtest" ]; then
  mkdir -p "$tmp/c/googletest/src"
  find "$gtest" -type f \( -name '*.cc' -o -name '*.h' \) -print0 | while IFS= read -r -d '' f; do
    name=$(printf '%s' "${f#"$gtest"/}" | tr '/' '_')
    case "$name" in
      *.cc) cp "$f" "$tmp/c/googletest/src/${name%.cc}.cpp" ;;
      *) cp "$f" "$tmp/c/googletest/src/$name" ;;
    esac
  done
  main_names="${main_names:+$main_names }googletest"
  say "googletest sources from $gtest"
else
  say "no $gtest here (Debian: libgtest-dev): the googletest corpus is skipped"
fi
for m in $main_sizes; do main_names="$main_names gen-$m"; done

gen=(python3 "$here/gencorpus.py")
pids=()
for m in $(printf '%s\n' $main_sizes $series_sizes | sort -n -u); do
  "${gen[@]}" folder "$tmp/c/gen-$m/src" "$m" & pids+=($!)
done
for m in $one_sizes; do
  "${gen[@]}" onefile "$tmp/c/one-$m/src" "$m" & pids+=($!)
done
for k in $hurt_kinds; do
  "${gen[@]}" hurt "$k" "$tmp/c/hurt-$k-small/src" "$hurt_small" & pids+=($!)
  "${gen[@]}" hurt "$k" "$tmp/c/hurt-$k-full/src" "$hurt_full" & pids+=($!)
done
for p in "${pids[@]}"; do
  wait "$p" || { echo "compare.sh: the corpus generator failed" >&2; exit 1; }
done

# ---- measuring -----------------------------------------------------------------
# The machine's ceiling beside the --jobs tables needs the spin program.
spin=""
if "${CC:-cc}" -O2 -o "$tmp/spin" "$here/spin.c" >/dev/null 2>&1; then
  spin="$tmp/spin"
else
  say "no C compiler for bench/spin.c: the --jobs tables show no machine ceiling"
fi
measure=(python3 "$here/measure.py" --bin "$bin" --root "$tmp" --repo "$repo"
         --main "$main_names" --series "$series_sizes" --onefile "$one_sizes"
         --hurt "$hurt_kinds" --hurt-small "$hurt_small" --hurt-full "$hurt_full"
         --runs "$runs" --peer-runs "$peer_runs" --peer-mb "$peer_mb"
         --timeout "$timeout" --cpu "$cpu" --note "$note"
         --base-bin "$base_bin" --base-rev "$base"
         --jobs-corpora "gen-${main_sizes##* } ${main_names%% *}" --spin "$spin")
[ "$peers" = 1 ] || measure+=(--no-peers)

started=$(date +%s)
"${measure[@]}" >"$tmp/report.md"
say "measured in $(( $(date +%s) - started )) s"

# ---- one class of 5,000 virtual overloads of one name ---------------------------
# 12,497,500 pairs are reported; the run must finish under a 400 MB address
# space limit, with its peak RSS within the bound of the other inputs (4 times
# the file plus 5 MB): memory proportional to the records, not to the pairs.
overload_limit_kb=409600
say "5,000 virtual overloads under ulimit -v $overload_limit_kb"
"${gen[@]}" hurt overloads "$tmp/c/overloads/src" 1
overload_bytes=$(stat -c %s "$tmp/c/overloads/src/overloads.h")
overload_bound_kb=$(( (4 * overload_bytes + 5 * 1048576) / 1024 ))
overload_started=$(date +%s%N)
overload_lines=$(cd "$tmp/c/overloads/src" && (
  ulimit -v "$overload_limit_kb"
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f %M -o "$tmp/overloads.rss" "$bin" -Rules .
  else
    "$bin" -Rules .
  fi
  echo $? >"$tmp/overloads.status") 2>/dev/null | grep -c 'Virtual Overloaded Function Found in Class')
overload_ms=$(( ($(date +%s%N) - overload_started) / 1000000 ))
overload_status=$(cat "$tmp/overloads.status")
overload_rss_kb=$(tail -n 1 "$tmp/overloads.rss" 2>/dev/null || echo "")
if [ "$overload_status" = 0 ] && [ "$overload_lines" = 12497500 ] &&
   { [ -z "$overload_rss_kb" ] || [ "$overload_rss_kb" -le "$overload_bound_kb" ]; }; then
  overload_verdict=PASS
else
  overload_verdict=MISS
fi
{
  echo "## One class of 5,000 virtual overloads of one name"
  echo ""
  echo "- $overload_verdict: exit status $overload_status under a $((overload_limit_kb / 1024)) MB address-space limit, $overload_lines finding lines of 12497500, ${overload_ms} ms; peak RSS ${overload_rss_kb:-not measured} KB of a bound of $overload_bound_kb KB (4 times the ${overload_bytes}-byte file plus 5 MB)."
  echo ""
} >>"$tmp/report.md"
# ---- findings held, a large layout copy, a deep tree -----------------------------
# peak_kb <cwd> <command>...: peak RSS of one run in KB (empty without GNU time).
peak_kb() {
  local cwd=$1
  shift
  [ -x /usr/bin/time ] || return 0
  (cd "$cwd" && /usr/bin/time -f %M -o "$tmp/peak.rss" "$@" >/dev/null 2>&1) || true
  tail -n 1 "$tmp/peak.rss" 2>/dev/null || true
}

# A 21 MB file of "int a;" lines holds 3,145,728 findings until it is
# printed: within 4 times the file plus 5 MB plus 32 bytes per finding (they
# are held as stretches of the file's text, not copies), in every format.
say "peak memory of a file of 3,145,728 findings, and of a 42 MB layout copy"
mkdir -p "$tmp/c/findings/src" "$tmp/c/layout/src" "$tmp/c/layout/run"
yes 'int a;' | head -c 22020096 >"$tmp/c/findings/src/many.cpp" || true
yes 'int a;' | head -c 44040192 >"$tmp/c/layout/src/big.cpp" || true
findings_bytes=$(stat -c %s "$tmp/c/findings/src/many.cpp")
findings_count=$(( findings_bytes / 7 ))
findings_bound_kb=$(( (4 * findings_bytes + 5 * 1048576 + 32 * findings_count) / 1024 ))
findings_verdict=PASS
findings_cells=""
for format in report gcc sarif; do
  kb=$(peak_kb "$tmp/c/findings" "$bin" -Rules --jobs=1 --format=$format src)
  findings_cells="$findings_cells $format ${kb:-?} KB,"
  if [ -n "$kb" ] && [ "$kb" -gt "$findings_bound_kb" ]; then findings_verdict=MISS; fi
done
layout_bytes=$(stat -c %s "$tmp/c/layout/src/big.cpp")
layout_bound_kb=$(( (4 * layout_bytes + 5 * 1048576) / 1024 ))
layout_kb=$(peak_kb "$tmp/c/layout/run" "$bin" -Annotate --keep-layout --jobs=1 ../src)
layout_verdict=PASS
if [ -n "$layout_kb" ] && [ "$layout_kb" -gt "$layout_bound_kb" ]; then layout_verdict=MISS; fi

# 1,500 nested folders, one source in each: --recursive within twice the
# time of the same files given on the command line (in as many runs as the
# command line's limit needs), median of five runs each, the two in turns.
say "a tree 1,500 folders deep against its files given one by one"
deep_files=()
deep_folder=tree
mkdir -p "$tmp/c/deep"
for i in $(seq 1 1500); do
  mkdir -p "$tmp/c/deep/$deep_folder"
  printf 'int g%d = %d;\n' "$i" "$i" >"$tmp/c/deep/$deep_folder/f.cpp"
  deep_files+=("$deep_folder/f.cpp")
  deep_folder=$deep_folder/d
done
median_ms() {
  sort -n "$1" | sed -n 3p
}
: >"$tmp/deep-walk.ms"
: >"$tmp/deep-list.ms"
for round in 1 2 3 4 5; do
  started=$(date +%s%N)
  (cd "$tmp/c/deep" && "$bin" -Rules --recursive --format=gcc --jobs=1 tree >/dev/null 2>&1) || true
  echo $(( ($(date +%s%N) - started) / 1000000 )) >>"$tmp/deep-walk.ms"
  started=$(date +%s%N)
  (cd "$tmp/c/deep" && printf '%s\0' "${deep_files[@]}" | xargs -0 "$bin" -Rules --format=gcc --jobs=1 -- >/dev/null 2>&1) || true
  echo $(( ($(date +%s%N) - started) / 1000000 )) >>"$tmp/deep-list.ms"
done
deep_walk_ms=$(median_ms "$tmp/deep-walk.ms")
deep_list_ms=$(median_ms "$tmp/deep-list.ms")
deep_verdict=PASS
if [ "$deep_walk_ms" -gt $(( 2 * deep_list_ms )) ]; then deep_verdict=MISS; fi
{
  echo "## Findings held, a large layout copy, a deep tree"
  echo ""
  echo "- $findings_verdict: a file of $findings_count findings (${findings_bytes} bytes of \"int a;\" lines), -Rules --jobs=1, peak RSS:$findings_cells of a bound of $findings_bound_kb KB (4 times the file plus 5 MB plus 32 bytes per finding)."
  echo "- $layout_verdict: -Annotate --keep-layout of a ${layout_bytes}-byte file, peak RSS ${layout_kb:-not measured} KB of a bound of $layout_bound_kb KB (4 times the file plus 5 MB)."
  echo "- $deep_verdict: --recursive over 1,500 nested folders ${deep_walk_ms} ms, the same files given one by one ${deep_list_ms} ms (target: within twice that), medians of five."
  echo ""
} >>"$tmp/report.md"
cat "$tmp/report.md"
if [ -n "$out" ]; then
  cp "$tmp/report.md" "$out"
fi
if [ "$strict" = 1 ] && { sed -n '/^## Targets/,$p' "$tmp/report.md" | grep -q '^[0-9]\. MISS' ||
                          [ "$overload_verdict" = MISS ] || [ "$findings_verdict" = MISS ] ||
                          [ "$layout_verdict" = MISS ] || [ "$deep_verdict" = MISS ]; }; then
  exit 1
fi
exit 0
