#!/usr/bin/env bash
# Bad inputs that cannot be kept as fixture trees, one case per call:
#
#   badinput.sh <case> <stylewarden> <vanish library> <expected folder> <work folder> <EIO library>
#
# A case writes its sources into the work folder, runs stylewarden from
# <work folder>/run (so that ../Quillbrook is <work folder>/Quillbrook) and
# compares each run's standard output, with the work folder's absolute path
# written @ROOT@, with <case>.<run>.expected, and its exit status with the one
# the case names. Annotated copies are compared with texts built here from the
# same pieces as their sources. The work folder is removed at the end. A case
# that cannot run here exits with 77 (skipped).
set -u
export LC_ALL=C

case_name=$1
binary=$2
vanish_library=$3
expected_dir=$4
work=$5
eio_library=${6:-}

rm -rf "$work"
mkdir -p "$work/run"
trap 'rm -rf "$work"' EXIT
root=$(cd "$work" && pwd -P)
root_pattern=$(printf '%s' "$root" | sed 's/[][\\.*^$|]/\\&/g')
failures=0

fail() {
  echo "FAIL ($case_name): $*" >&2
  failures=$((failures + 1))
}

skip() {
  echo "SKIP ($case_name): $*" >&2
  exit 77
}

# Commands put before stylewarden by run, such as an environment, and a
# filter that its standard output passes through before the comparison.
prefix=()
filter=(cat)
# Seconds after which a run counts as a hang.
hang_seconds=120

# run <label> <status> <argument>...: runs stylewarden from $work/run and
# compares its output with <case>.<label>.expected, its status with <status>.
# A run that takes longer than hang_seconds counts as a hang.
run() {
  local label=$1 want=$2
  shift 2
  local output="$work/$label.out"
  (cd "$work/run" && timeout "$hang_seconds" "${prefix[@]}" "$binary" "$@") 2> /dev/null | "${filter[@]}" > "$output.raw"
  local status=${PIPESTATUS[0]}
  sed "s|$root_pattern|@ROOT@|g" "$output.raw" > "$output"
  [ "$status" -eq "$want" ] || fail "$label: exit status $status, expected $want"
  if ! cmp -s "$expected_dir/$case_name.$label.expected" "$output"; then
    fail "$label: standard output differs from $case_name.$label.expected"
    diff "$expected_dir/$case_name.$label.expected" "$output" | head -n 40 >&2
  fi
}

# expect_names <folder> <name>...: the folder holds exactly these entries.
expect_names() {
  local folder=$1
  shift
  if ! cmp -s <(printf '%s\0' "$@" | sort -z) <(find "$folder" -mindepth 1 -maxdepth 1 -printf '%f\0' | sort -z); then
    fail "$folder does not hold exactly: $*"
    find "$folder" -mindepth 1 -maxdepth 1 -printf '  %f\n' | cat -v >&2
  fi
}

# expect_text <file>: the file holds exactly the bytes on standard input.
expect_text() {
  local message
  message=$(cmp - "$1" 2>&1) || fail "${1#"$root"/}: ${message:-differs}"
}

# repeat <count> <text>: the text, each time followed by a line end.
repeat() {
  yes -- "$2" | head -n "$(($1 * $(printf '%s\n' "$2" | wc -l)))"
}

# repeat_on_one_line <count> <text>: the text, with nothing between copies.
repeat_on_one_line() {
  yes -- "$2" | head -n "$1" | tr -d '\n'
}

# The include block that the annotation puts before the first "{".
include_block() {
  printf '\n #include"../Helper/tracer.h"\n #include"../Helper/OverloadNewAndDelete.h"\n\n'
}

# A 50 MB source: 524288 copies of a 100-byte function between two global
# definitions, so that the report shows the first and the last statement. The
# struct before them takes the include block, so every copy gets a tracer.
big_block='static int twice(int value) {
  // the sum of the argument and of itself.
  return value + value;
}'
big_copies=524288
annotated_big_block='  static int twice ( int value ) {
tracer t1("twice");
  // the sum of the argument and of itself.
  return value + value ;
  }'

big_source() {
  printf '%s\n' '// big.cpp: one small function, repeated until the file holds 50 MB.' '//' \
    '// Module Operations: every copy returns the sum of its argument and itself.' \
    '// Build Process: written at test time.' \
    '// Language: C++17   Platform: Linux   Application: Stylewarden tests' \
    'struct Marker { int unused; };' 'int firstGlobal = 1;'
  repeat "$big_copies" "$big_block"
  printf '%s\n' 'int lastGlobal = 2;' '#ifdef TEST_BIG' 'int main() {' '  return twice(firstGlobal) - 2;' '}' '#endif'
}

annotated_big_source() {
  printf '%s\n' '  // big.cpp: one small function, repeated until the file holds 50 MB.' '  //' \
    '  // Module Operations: every copy returns the sum of its argument and itself.' \
    '  // Build Process: written at test time.' \
    '  // Language: C++17   Platform: Linux   Application: Stylewarden tests'
  include_block
  printf '%s\n' '  struct Marker {' '  int unused ;' '  }' '  ;' '  int firstGlobal = 1 ;'
  repeat "$big_copies" "$annotated_big_block"
  printf '%s\n' '  int lastGlobal = 2 ;' '  # ifdef TEST_BIG' '  int main ( ) {' 'tracer t1("main");' \
    '  return twice ( firstGlobal ) - 2 ;' '  }' '  # endif'
}

case_big_source() {
  mkdir -p "$work/src"
  big_source > "$work/src/big.cpp"
  [ "$(stat -c %s "$work/src/big.cpp")" -ge $((50 * 1024 * 1024)) ] || fail "big.cpp is smaller than 50 MB"
  run rules 0 -Rules ../src
  run annotate 0 -Annotate ../src
  expect_names "$work/Quillbrook" big.cpp compile.bat run.bat
  expect_text "$work/Quillbrook/big.cpp" < <(annotated_big_source)
}

# Three lines of 10 MB: 2621440 times " + 1" in one statement, one string
# literal, and one line comment that names the page keywords at its end.
line_bytes=$((10 * 1024 * 1024))
letters() {
  head -c "$line_bytes" /dev/zero | tr '\0' "$1"
}

# <indent>: "" for the source, "  " for its annotated copy.
tokens_head() {
  printf "$1%s\n" '// tokens.cpp: one statement on a line of 10 MB.' '//' \
    '// Module Operations: sum adds one, many times over.' \
    '// Build Process: written at test time.   Language: C++17'
}

tokens_source() {
  tokens_head ""
  printf '%s\n' 'int sum() {'
  printf '  return 0'
  repeat_on_one_line $((line_bytes / 4)) ' + 1'
  printf '%s\n' ';' '}' 'int after = 1;' '#ifdef TEST_TOKENS' 'int main() {' '  return sum();' '}' '#endif'
}

annotated_tokens() {
  tokens_head "  "
  include_block
  printf '%s\n' '  int sum ( ) {'
  printf '  return 0'
  repeat_on_one_line $((line_bytes / 4)) ' + 1'
  printf '%s\n' ' ;' '  }' '  int after = 1 ;' '  # ifdef TEST_TOKENS' '  int main ( ) {' 'tracer t1("main");' \
    '  return sum ( ) ;' '  }' '  # endif'
}

literal_head() {
  printf "$1%s\n" '// literal.cpp: one string literal on a line of 10 MB.' '//' \
    '// Module Operations: text returns the literal.' \
    '// Build Process: written at test time.   Language: C++17'
}

literal_source() {
  literal_head ""
  printf '%s\n' 'const char* text() {'
  printf '  return "'
  letters y
  printf '%s\n' '";' '}' '#ifdef TEST_LITERAL' 'int main() {' '  return text()[0] == 0;' '}' '#endif'
}

annotated_literal() {
  literal_head "  "
  include_block
  printf '%s\n' '  const char * text ( ) {'
  printf '  return "'
  letters y
  printf '%s\n' '" ;' '  }' '  # ifdef TEST_LITERAL' '  int main ( ) {' 'tracer t1("main");' \
    '  return text ( ) [ 0 ] == 0 ;' '  }' '  # endif'
}

page_keywords=' Module Operations, Build Process, Maintenance History, Language, Platform, Application, Author'

comment_source() {
  printf '// comment.h: '
  letters x
  printf '%s\n' "$page_keywords" '#ifndef COMMENT_H' '#define COMMENT_H' 'int answer();' '#endif'
}

annotated_comment() {
  printf '  // comment.h: '
  letters x
  printf '%s\n' "$page_keywords" '  # ifndef COMMENT_H' '  # define COMMENT_H' '  int answer ( ) ;' '  # endif'
}

case_long_lines() {
  mkdir -p "$work/src"
  tokens_source > "$work/src/tokens.cpp"
  literal_source > "$work/src/literal.cpp"
  comment_source > "$work/src/comment.h"
  run rules 0 -Rules ../src
  run annotate 0 -Annotate ../src
  expect_names "$work/Quillbrook" tokens.cpp literal.cpp comment.h compile.bat run.bat
  expect_text "$work/Quillbrook/tokens.cpp" < <(annotated_tokens)
  expect_text "$work/Quillbrook/literal.cpp" < <(annotated_literal)
  expect_text "$work/Quillbrook/comment.h" < <(annotated_comment)
}

# Names that are not UTF-8 (a Latin-1 letter, bytes 0x80, 0xFE and 0xFF) or
# that hold a tab or a line end, in a folder whose own name is Latin-1.
odd_folder=$'quelle-\xe9'
odd_sources=($'caf\xe9.cpp' $'\xff\xfe.cpp' $'new\nline.cpp' $'tab\there.cpp' 'plain.cpp' $'a\x80b.h')

odd_source() {
  printf 'int v%d() { return %d; }\nint g%d = %d;\n' "$1" "$1" "$1" "$1"
}

annotated_odd_source() {
  include_block
  printf '  int v%d ( ) {\n  return %d ;\n  }\n  int g%d = %d ;\n \n' "$1" "$1" "$1" "$1"
}

case_non_utf8_names() {
  mkdir -p "$work/$odd_folder"
  local i
  for i in "${!odd_sources[@]}"; do
    odd_source "$i" > "$work/$odd_folder/${odd_sources[$i]}"
  done
  run rules 0 -Rules "../$odd_folder"
  run annotate 0 -Annotate "../$odd_folder"
  expect_names "$work/Quillbrook" "${odd_sources[@]}" compile.bat run.bat
  for i in "${!odd_sources[@]}"; do
    expect_text "$work/Quillbrook/${odd_sources[$i]}" < <(annotated_odd_source "$i")
  done
}

# Sources that are no regular files, between two that are: a named pipe that
# nobody writes into, and a link to /dev/zero, which never ends. Either would
# keep a reader waiting or filling memory for ever.
case_special_files() {
  mkdir -p "$work/src"
  printf 'int a = 1;\n' > "$work/src/a.cpp"
  printf 'int z = 2;\n' > "$work/src/z.cpp"
  mkfifo "$work/src/p.cpp"
  run pipe 2 -Rules ../src
  special_file_copies pipe
  rm "$work/src/p.cpp"
  ln -s /dev/zero "$work/src/p.cpp"
  run device 2 -Rules ../src
  special_file_copies device
}

# Both forms of the annotation run stop at the special file p.cpp (a named
# pipe would keep a plain read waiting for ever, /dev/zero never ends): a.cpp
# has its copy, z.cpp after it none.
special_file_copies() {
  local kind=$1 form
  for form in "" --keep-layout; do
    rm -rf "$work/Quillbrook"
    # shellcheck disable=SC2086
    run "$kind.annotate" 2 -Annotate $form ../src
    expect_names "$work/Quillbrook" a.cpp compile.bat run.bat
  done
}

# b.cpp is listed, then unlinked by the preloaded library as the listing ends:
# the run reports a.cpp, then cannot open b.cpp. The same tree without the
# library is checked first, to show that only the vanishing makes the difference.
vanishing_tree() {
  rm -rf "$work/src" "$work/Quillbrook"
  mkdir -p "$work/src"
  printf 'int f() { return 1; }\n' > "$work/src/a.cpp"
  printf 'int g() { return 2; }\n' > "$work/src/b.cpp"
  printf 'int h() { return 3; }\n' > "$work/src/c.cpp"
  printf 'struct H { int h; };\n' > "$work/src/a.h"
}

case_vanishing_source() {
  [ -f "$vanish_library" ] || fail "no library $vanish_library"
  vanishing_tree
  run normal 0 -Rules ../src
  prefix=(env "LD_PRELOAD=$vanish_library" "STYLEWARDEN_VANISH=$root/src/b.cpp"
    "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0")
  run rules 2 -Rules ../src
  [ ! -e "$work/src/b.cpp" ] || fail "rules: b.cpp did not vanish"
  vanishing_tree
  run annotate 2 -Annotate ../src
  [ ! -e "$work/src/b.cpp" ] || fail "annotate: b.cpp did not vanish"
  expect_names "$work/Quillbrook" a.cpp compile.bat run.bat
  expect_text "$work/Quillbrook/a.cpp" < <(include_block; printf '%s\n' '  int f ( ) {' '  return 1 ;' '  }' ' ')
}

# Standard output on a full device or closed: the report is lost, so the run
# fails with a message on standard error, though the copies are written.
case_unwritable_output() {
  mkdir -p "$work/src"
  printf 'int a = 1;\n' > "$work/src/a.cpp"
  local how status
  for how in full closed; do
    for switch in -Rules -Annotate; do
      if [ "$how" = full ]; then
        (cd "$work/run" && timeout 120 "$binary" "$switch" ../src > /dev/full 2> "$work/err")
      else
        (cd "$work/run" && timeout 120 "$binary" "$switch" ../src >&- 2> "$work/err")
      fi
      status=$?
      [ "$status" -eq 2 ] || fail "$how $switch: exit status $status, expected 2"
      [ "$(cat "$work/err")" = "can't write standard output" ] || fail "$how $switch: standard error: $(cat "$work/err")"
    done
  done
  expect_names "$work/Quillbrook" a.cpp compile.bat run.bat
}

# ---- failures that must never pass for success ----------------------------------

# memory_limit <KB> [needed]: prefix runs under that address-space limit.
# Where a limit cannot work (the address sanitizer reserves terabytes) the
# case is skipped when the limit is needed, and runs without it otherwise.
memory_limit() {
  local status
  (ulimit -v "$1" && "$binary") > /dev/null 2>&1
  status=$?
  if [ "$status" -ne 2 ]; then
    [ "${2:-}" != needed ] || skip "stylewarden does not start under ulimit -v $1 (a sanitizer build?)"
    echo "NOTE ($case_name): no memory limit here, only the output is checked" >&2
    return
  fi
  prefix=(bash -c 'ulimit -v "$0" && exec "$@"' "$1")
}

# A folder that cannot be listed (mode 000, read by an ordinary user): both
# runs fail naming it. The scripts are written as before; no copy is.
case_unlistable_folder() {
  mkdir -p "$work/src"
  printf 'int a = 1;\n' > "$work/src/a.cpp"
  chmod a+rwx "$work" "$work/run"
  if [ "$(id -u)" -eq 0 ]; then
    command -v setpriv > /dev/null 2>&1 || skip "no setpriv: root can't be dropped"
    prefix=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    "${prefix[@]}" test -x "$binary" -a -w "$work/run" 2> /dev/null || skip "nobody can't reach $work"
  fi
  chmod 000 "$work/src"
  run rules 2 -Rules ../src
  run annotate 2 -Annotate ../src
  chmod 755 "$work/src"
  expect_names "$work/Quillbrook" compile.bat run.bat
}

# A listing that breaks off with EIO after 5 entries of a folder of ten
# sources: the same failure, before the banner and before the first copy.
case_listing_read_error() {
  [ -f "$eio_library" ] || fail "no library $eio_library"
  mkdir -p "$work/src"
  local n
  for n in 0 1 2 3 4 5 6 7 8 9; do
    printf 'int g%d = %d;\n' "$n" "$n" > "$work/src/f$n.cpp"
  done
  prefix=(env "LD_PRELOAD=$eio_library" "STYLEWARDEN_EIO_FOLDER=$root/src" STYLEWARDEN_EIO_AFTER=5
    "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0")
  run rules 2 -Rules ../src
  run annotate 2 -Annotate ../src
  expect_names "$work/Quillbrook" compile.bat run.bat
}

# The output folder given as the source, however it is spelled or linked:
# refused before anything is written, the originals untouched.
case_output_folder_as_source() {
  mkdir -p "$work/Quillbrook"
  printf 'int f() { return 1; }\n' > "$work/Quillbrook/a.cpp"
  ln -s Quillbrook "$work/link"
  run same 2 -Annotate ../Quillbrook
  run linked 2 -Annotate ../link/
  run spelled 2 -Annotate "$root/run/../Quillbrook/."
  expect_names "$work/Quillbrook" a.cpp
  expect_text "$work/Quillbrook/a.cpp" < <(printf 'int f() { return 1; }\n')
}

# A source of about 1 MB, told apart by its global.
copy_source() {
  printf 'int which = %d;\n' "$1"
  repeat 10000 'int twice(int value) {
  return value + value;
}'
}

# whole <file> <copy>...: the file holds exactly one of the copies.
whole() {
  local file=$1 copy
  shift
  for copy in "$@"; do
    cmp -s "$file" "$copy" && return 0
  done
  fail "${file#"$root"/} is none of the whole copies"
}

# Copies are replaced whole: a run stopped by the file-size limit (SIGXFSZ
# ignored, so the write fails) keeps the previous copy and leaves no temporary
# file; two runs at once, or a run killed part way, leave one run's copy.
# torn_copies_of <annotation option>...: the case for one annotation form.
torn_copies_of() {
  mkdir -p "$work/one" "$work/two"
  copy_source 1 > "$work/one/copy.cpp"
  copy_source 2 > "$work/two/copy.cpp"
  (cd "$work/run" && "$binary" -Annotate "$@" ../two > /dev/null) || fail "annotating two failed"
  cp "$work/Quillbrook/copy.cpp" "$work/copy.two"
  (cd "$work/run" && "$binary" -Annotate "$@" ../one > /dev/null) || fail "annotating one failed"
  cp "$work/Quillbrook/copy.cpp" "$work/copy.one"
  cmp -s "$work/copy.one" "$work/copy.two" && fail "the copies of the two sources are the same"
  prefix=(bash -c 'ulimit -f 100 && trap "" XFSZ && exec "$@"' size_limit)
  run size_limit 2 -Annotate "$@" ../two
  prefix=()
  expect_names "$work/Quillbrook" copy.cpp compile.bat run.bat
  whole "$work/Quillbrook/copy.cpp" "$work/copy.one"
  local round first second
  for round in 1 2 3; do
    (cd "$work/run" && "$binary" -Annotate "$@" ../one > /dev/null) &
    first=$!
    (cd "$work/run" && "$binary" -Annotate "$@" ../two > /dev/null) &
    second=$!
    wait "$first" || fail "round $round: the first of two runs failed"
    wait "$second" || fail "round $round: the second of two runs failed"
    expect_names "$work/Quillbrook" copy.cpp compile.bat run.bat
    whole "$work/Quillbrook/copy.cpp" "$work/copy.one" "$work/copy.two"
  done
  (cd "$work/run" && exec "$binary" -Annotate "$@" ../two > /dev/null) &
  first=$!
  sleep 0.01
  kill -KILL "$first" 2> /dev/null
  wait "$first" 2> /dev/null
  whole "$work/Quillbrook/copy.cpp" "$work/copy.one" "$work/copy.two"
}

case_torn_copies() {
  torn_copies_of
}

# The same for the copies that keep the layout; each is the source with its
# additions, so it must be exactly that too.
case_torn_layout_copies() {
  torn_copies_of --keep-layout
  local number name=(one two)
  for number in 1 2; do
    expect_text "$work/copy.${name[number - 1]}" < <(
      printf '#include <stylewarden/tracer.h>\n#include <stylewarden/OverloadNewAndDelete.h>\n#line 1 "%s"\n' \
        "$root/${name[number - 1]}/copy.cpp"
      copy_source "$number" | sed 's/^int twice(int value) {$/&::stylewarden::tracer stylewarden__tracer("twice");/'
    )
  done
}

# A 40 MB statement in the second file runs the process out of memory: the
# first file's report stands, the second prints none of its findings, and
# the message names it. The annotation keeps the first copy only.
case_out_of_memory() {
  memory_limit 307200 needed
  mkdir -p "$work/src"
  printf 'int first = 1;\n' > "$work/src/a.cpp"
  {
    printf 'int second = 2;\nint sum = 0'
    repeat_on_one_line $((10 * 1024 * 1024)) ' + 1'
    printf ';\n'
  } > "$work/src/b.cpp"
  run rules 2 -Rules ../src
  run annotate 2 -Annotate ../src
  expect_names "$work/Quillbrook" a.cpp compile.bat run.bat
}

# Files checked side by side under address-space limits from 16 to 80 MB:
# whatever the limit, the run ends with the whole report (status 0), or with
# the reports of the files before one that ran out of memory and a message
# naming it (status 2); never with a crash. Every file has findings of each
# recording rule, so the rules hold records when memory runs out. The same
# for -Annotate.
case_out_of_memory_in_parallel() {
  memory_limit 307200 needed
  mkdir -p "$work/src"
  local i
  for i in $(seq 1 20); do
    {
      printf 'class Widget%d {\npublic:\n  Widget%d(int a) {\n  }\n  virtual void draw();\n' "$i" "$i"
      printf '  virtual void draw(int times);\n};\n'
      seq 1 $((i * 300)) | sed 's/.*/int counter&_total = &;/'
    } > "$work/src/file$i.cpp"
  done
  (cd "$work/run" && "$binary" -Rules --jobs=1 ../src) > "$work/whole.out" 2> /dev/null
  local limit status before
  for limit in 16384 32768 49152 65536 81920; do
    (cd "$work/run" && bash -c 'ulimit -v "$0" && exec "$@"' "$limit" "$binary" -Rules --jobs=8 ../src) \
      > "$work/limited.out" 2> "$work/limited.err"
    status=$?
    case $status in
      0) cmp -s "$work/whole.out" "$work/limited.out" || fail "$limit KB: status 0 with another report" ;;
      2)
        grep -q '^out of memory while reading ' "$work/limited.err" || fail "$limit KB: status 2 without the message"
        # The blank lines that end a file's report may come before or after
        # the failure, so they are left out of the comparison.
        before=$(sed '/^  out of memory while reading /,$d' "$work/limited.out")
        printf '%s' "$before" > "$work/limited.head"
        cmp -s "$work/limited.head" <(head -c "$(stat -c %s "$work/limited.head")" "$work/whole.out") ||
          fail "$limit KB: the reports before the failure differ from the whole report"
        ;;
      *) fail "$limit KB: exit status $status" ;;
    esac
  done
  annotate_out_of_memory_in_parallel
}

# The same for the copies, from 8 MB (where the run fails at the first file)
# to 64 MB: the whole set, or the copies of the files before the one that ran
# out of memory, each as one file after the other writes it.
annotate_out_of_memory_in_parallel() {
  (cd "$work/run" && "$binary" -Annotate --jobs=1 --output ../whole ../src) > /dev/null 2>&1
  local order limit status written
  order=$(cd "$work/src" && printf '%s\n' *.cpp | LC_ALL=C sort -f)
  for limit in 8192 12288 16384 32768 65536; do
    rm -rf "$work/limited-copies"
    (cd "$work/run" && bash -c 'ulimit -v "$0" && exec "$@"' "$limit" "$binary" -Annotate --jobs=8 \
      --output ../limited-copies ../src) > "$work/limited.out" 2> "$work/limited.err"
    status=$?
    case $status in
      0) diff -r "$work/whole" "$work/limited-copies" > /dev/null || fail "$limit KB: status 0 with other copies" ;;
      2)
        grep -q '^out of memory while reading ' "$work/limited.err" || fail "$limit KB: -Annotate status 2 without the message"
        written=$(cd "$work/limited-copies" && ls -- *.cpp 2> /dev/null | LC_ALL=C sort -f)
        [ -z "$written" ] || [ "$(printf '%s\n' "$order" | head -n "$(printf '%s\n' "$written" | wc -l)")" = "$written" ] ||
          fail "$limit KB: copies were written out of order"
        for name in $written; do
          cmp -s "$work/whole/$name" "$work/limited-copies/$name" || fail "$limit KB: the copy of $name differs"
        done
        ;;
      *) fail "$limit KB: -Annotate exit status $status" ;;
    esac
  done
}

# One class with 5,000 virtual overloads of one name: 12,497,500 finding lines
# under a 400 MB address-space limit, compared after uniq -c.
case_many_overloads() {
  memory_limit 409600
  mkdir -p "$work/src"
  {
    printf '%s\n' 'class Overloaded {' 'public:' '  virtual ~Overloaded();'
    seq 0 4999 | sed 's/.*/  virtual int apply(Kind& k) const;/'
    printf '%s\n' '};'
  } > "$work/src/overloads.h"
  filter=(uniq -c)
  run rules 0 -Rules ../src
}

# The current directory deleted: a relative folder is a clear failure, not
# "/" or "/src"; an absolute one is still checked.
in_deleted_directory() {
  mkdir -p "$work/gone"
  prefix=(bash -c 'cd "$0" && rmdir "$0" && exec "$@"' "$work/gone")
}

case_current_directory_gone() {
  mkdir -p "$work/src"
  printf 'int a = 1;\n' > "$work/src/a.cpp"
  in_deleted_directory
  run dot 2 -Rules .
  in_deleted_directory
  run relative 2 -Rules ../src
  in_deleted_directory
  run annotate 2 -Annotate ../src
  in_deleted_directory
  run absolute 0 -Rules "$root/src"
}

# A source that keeps growing while it is read: taken as it was when opened,
# so the run ends, within 256 MB, with the report of that text.
case_growing_source() {
  memory_limit 262144
  mkdir -p "$work/src"
  printf '%s\n' '// grow.cpp: a source that keeps growing.' '//' \
    '// Module Operations: main returns 0; line comments are appended for ever.' \
    '// Build Process: written at test time.   Language: C++17' \
    '#ifdef TEST_GROW' 'int main() {' '  return 0;' '}' '#endif' > "$work/src/grow.cpp"
  (ulimit -f 524288 && exec yes '// more') >> "$work/src/grow.cpp" 2> /dev/null &
  local writer=$!
  run rules 0 -Rules ../src
  kill "$writer" 2> /dev/null
  wait "$writer" 2> /dev/null
}

# A failure whose report can't be written still says why on standard error.
case_failure_on_standard_error() {
  local switch status
  for switch in -Rules -Annotate; do
    (cd "$work/run" && timeout 120 "$binary" "$switch" nope > /dev/full 2> "$work/err")
    status=$?
    [ "$status" -eq 2 ] || fail "$switch: exit status $status, expected 2"
    [ "$(cat "$work/err")" = "can't open $root/run/nope" ] || fail "$switch: standard error: $(cat "$work/err")"
  done
}

# An empty folder name is a usage error, on standard output and standard error.
case_empty_folder_name() {
  run rules 2 -Rules ""
  run annotate 2 -Annotate ""
  (cd "$work/run" && "$binary" -Rules "" > /dev/null 2> "$work/err")
  printf '%s\n' 'the folder name is empty' 'usage: stylewarden -Rules [options] <path>... | -Annotate [options] <folder>... | --runtime-include | --help' |
    expect_text "$work/err"
  expect_names "$work" run rules.out rules.out.raw annotate.out annotate.out.raw err
}

# Bytes that look like UTF-8 but are not, in names and in statements: a
# surrogate, overlong forms, a code point past U+10FFFF, a GBK literal, a
# Latin-1 letter, beside a valid letter, a backslash and a control byte.
# The gcc lines and the SARIF log escape every byte of an invalid sequence
# as \xHH and the backslash as \\, so both are valid UTF-8; the plain
# report keeps the bytes.
utf8_sequences=($'\xed\xa0\x80' $'\xe0\x80\x80' $'\xf0\x80\x80\x80' $'\xf4\x90\x80\x80' $'\xb4\xed\xbb\xa7' $'caf\xe9'
  $'caf\xc3\xa9')

case_invalid_utf8() {
  mkdir -p "$work/src"
  local i
  for i in "${!utf8_sequences[@]}"; do
    printf 'char s%d[] = "%s \\\\ \x01";\n' "$i" "${utf8_sequences[$i]}" > "$work/src/n${utf8_sequences[$i]}\\$i.cpp"
  done
  run gcc 0 -Rules --format=gcc --disable=manual-page,test-stub ../src
  # Only the messages of the results: the rest of the log is the formats tests' matter.
  filter=(sed -n '/"results"/,$s/^.*"text": //p')
  run sarif 0 -Rules --format=sarif --disable=manual-page,test-stub ../src
  filter=(cat)
  run report 0 -Rules --disable=manual-page,test-stub ../src
}

# A run that fails part way (a named pipe b.cpp between a.cpp and c.cpp, a
# folder that does not exist) still writes one complete SARIF log: the
# results so far, an invocation that did not succeed and the failure as
# its notification; exit status 2. Read back as JSON, it shows the results'
# rules and messages and the invocation.
sarif_summary() {
  python3 -c '
import json, sys
try:
    run = json.load(sys.stdin)["runs"][0]
except ValueError:
    sys.exit("not a complete JSON document")
for result in run["results"]:
    print(result["ruleId"], result["message"]["text"])
print(json.dumps(run.get("invocations"), indent=1, sort_keys=True))
' 2>&1
}

case_failed_sarif_run() {
  command -v python3 > /dev/null 2>&1 || skip "no python3 to read the log"
  mkdir -p "$work/src"
  printf 'int a = 1;\n' > "$work/src/a.cpp"
  mkfifo "$work/src/b.cpp"
  printf 'int c = 1;\n' > "$work/src/c.cpp"
  filter=(sarif_summary)
  run pipe 2 -Rules --format=sarif --disable=manual-page,test-stub ../src
  run pipe_jobs 2 -Rules --format=sarif --jobs=4 --disable=manual-page,test-stub ../src
  run missing 2 -Rules --format=sarif ../nope
}

# Lone CRs as line ends, as old Mac editors write them and g++ reads them:
# a line comment ends at the CR, and lines and columns count from it. The
# same source with LF line ends gives the same plain report, the same gcc
# lines (the suppression comment included) and the same copy of the
# two-argument annotation, whose lines the CRs end.
lone_cr_source() {
  printf "%s$1" '// lone.cpp: a source whose lines end in a lone CR.' '//' \
    '// Module Operations: first and last are global; A lacks its list.' \
    '// Build Process: written at test time.   Language: C++17' \
    'int first = 1;' 'class A {' 'public:' '  A(int a) {' '  }' '  virtual void f();' '};' \
    '  int last = 2;' 'int allowed = 3; // stylewarden-allow(global-data)' '#ifdef TEST_LONE' 'int main() {' \
    '  return 0;' '}' '#endif'
}

case_lone_cr_line_ends() {
  local ends
  for ends in cr lf; do
    rm -rf "$work/src" "$work/Quillbrook"
    mkdir -p "$work/src"
    if [ "$ends" = cr ]; then
      lone_cr_source '\r' > "$work/src/lone.cpp"
    else
      lone_cr_source '\n' > "$work/src/lone.cpp"
    fi
    run rules 0 -Rules ../src
    run gcc 0 -Rules --format=gcc ../src
    run annotate 0 -Annotate ../src
    cp "$work/Quillbrook/lone.cpp" "$work/copy.$ends"
  done
  expect_text "$work/copy.cr" < "$work/copy.lf"
}

# A tree 1,500 folders deep, one source in each: --recursive gives exactly
# the gcc lines of the same files given one by one, in about their time (a
# walk that resolved every component of every folder's path took 40 s,
# against under a second for the files given). A walk that takes more than
# ten times as long as the files given, and at least 20 s, counts as a hang.
case_deep_tree() {
  local depth=1500 folder=tree i files=()
  for i in $(seq 1 "$depth"); do
    mkdir -p "$work/run/$folder"
    printf 'int g%d = %d;\n' "$i" "$i" > "$work/run/$folder/f.cpp"
    files+=("$folder/f.cpp")
    folder=$folder/d
  done
  local start end
  start=$(date +%s%N)
  (cd "$work/run" && printf '%s\0' "${files[@]}" | xargs -0 "$binary" -Rules --format=gcc --jobs=1 --) > "$work/listed.txt"
  end=$(date +%s%N)
  hang_seconds=$(((end - start) / 100000000 + 1))
  [ "$hang_seconds" -ge 20 ] || hang_seconds=20
  [ "$(wc -l < "$work/listed.txt")" -eq $((3 * depth)) ] || fail "the files given one by one gave $(wc -l < "$work/listed.txt") lines"
  filter=(same_as_listed)
  run recursive 0 -Rules --recursive --format=gcc --jobs=1 tree
  run recursive_jobs 0 -Rules --recursive --format=gcc --jobs=4 tree
}

same_as_listed() {
  if cmp -s - "$work/listed.txt"; then
    echo "the gcc lines of the files given one by one"
  else
    echo "other lines than those of the files given one by one"
  fi
}

# "lnk/../x.cpp", where lnk is a link to a folder, is the x.cpp beside the
# link's target, as cat and g++ open it: the extended command line opens a
# path as given, and the banner names the folder the system reached. The
# two-argument form keeps making its folder absolute on the text; a ".."
# that leads nowhere fails as the system fails.
case_dot_dot_after_link() {
  mkdir -p "$work/real/sub"
  printf 'int beside_the_target = 1;\n' > "$work/real/x.cpp"
  printf 'int beside_the_link = 2;\n' > "$work/run/x.cpp"
  ln -s ../real/sub "$work/run/lnk"
  run file 0 -Rules --format=gcc --disable=manual-page,test-stub lnk/../x.cpp
  run folder 0 -Rules --jobs=1 lnk/..
  run two_arguments 0 -Rules lnk/..
  run nowhere 2 -Rules --jobs=1 nowhere/../x.cpp
}

# Many workers under a limit on the address space: where --jobs=1 completes
# within "ulimit -v 400000", --jobs=64 and 128 give its bytes and status,
# in the rule check and in both annotation forms. Each worker reserves
# little (a small stack, a share of the heaps), and one that would not fit
# is not started. 300 files of 60 classes, each with findings of most rules.
many_workers_tree() {
  mkdir -p "$work/src"
  local i k
  for i in $(seq 1 300); do
    {
      printf '// f%d.cpp: classes with findings.\n' "$i"
      for k in $(seq 1 60); do
        printf 'class C%d_%d {\npublic:\n  C%d_%d(int a) { value = a; }\n' "$i" "$k" "$i" "$k"
        printf '  virtual int get(int k) const { return value + k; }\n  virtual int get(long k) const;\n'
        printf 'private:\n  int value;\n};\nint counter%d_%d = %d;\n' "$i" "$k" "$k"
      done
    } > "$work/src/f$i.cpp"
  done
}

case_many_workers_limited() {
  memory_limit 400000 needed
  many_workers_tree
  local jobs
  "${prefix[@]}" "$binary" -Rules --jobs=1 "$work/src" > "$work/one.txt" 2> /dev/null || fail "--jobs=1 failed under the limit"
  filter=(same_as_one_job)
  for jobs in 64 128; do
    run "rules_$jobs" 0 -Rules --jobs=$jobs ../src
  done
  filter=(cat)
  local form
  for form in plain layout; do
    local option=()
    [ "$form" = layout ] && option=(--keep-layout)
    "${prefix[@]}" "$binary" -Annotate "${option[@]}" --jobs=1 --output "$work/one-$form" "$work/src" > /dev/null 2>&1 ||
      fail "$form: --jobs=1 failed under the limit"
    for jobs in 64 128; do
      run "annotate_${form}_$jobs" 0 -Annotate "${option[@]}" --jobs=$jobs --output "../copies-$form-$jobs" ../src
      diff -r "$work/one-$form" "$work/copies-$form-$jobs" > /dev/null || fail "$form --jobs=$jobs: other copies than --jobs=1"
    done
  done
}

same_as_one_job() {
  if cmp -s - "$work/one.txt"; then
    echo "the output of --jobs=1"
  else
    echo "another output than that of --jobs=1"
  fi
}

# A 21 MB file of "int a;" lines: 3,145,728 findings, held until the file
# is printed, within 4 times the file plus 5 MB plus 32 bytes per finding
# in every format (they are held as stretches of the file's text, not as
# copies): the run ends under an address-space limit of that size with all
# of them. Whole findings took 188 MB in the plain report, 446 MB in the
# gcc and SARIF ones.
case_held_findings() {
  mkdir -p "$work/src"
  yes 'int a;' | head -c 22020096 > "$work/src/many.cpp"
  local count=$((22020096 / 7))
  memory_limit $(((4 * 22020096 + 5 * 1048576 + 32 * count) / 1024)) needed
  filter=(grep -c 'int a ;')
  local format
  for format in report gcc sarif; do
    run "$format" 0 -Rules --format=$format ../src
  done
}

# A 42 MB source copied keeping its layout, under an address-space limit of 4
# times the file plus 5 MB: the tokens are held a few blocks at a time, not
# all at once. The copy is the runtime's lines, then the source's bytes.
case_large_layout_copy() {
  mkdir -p "$work/src"
  yes 'int a;' | head -c 44040192 > "$work/src/big.cpp"
  memory_limit $(((4 * 44040192 + 5 * 1048576) / 1024)) needed
  run keep_layout 0 -Annotate --keep-layout --jobs=1 ../src
  expect_text "$work/Quillbrook/big.cpp" < <(
    printf '#include <stylewarden/tracer.h>\n#include <stylewarden/OverloadNewAndDelete.h>\n#line 1 "%s"\n' \
      "$root/src/big.cpp"
    cat "$work/src/big.cpp"
  )
}

# ---- copies that must never be written into the wrong file ---------------------

# The output folder holds links to the sources, as "cp -rs" makes them, or a
# hard link to one, or a script's name leads to one: every annotation form
# refuses the run before anything is written, naming the copy and the
# source, and the sources keep their bytes. A source that is itself a link
# into the output folder is the same file as its copy, refused too.
copy_over_source_tree() {
  rm -rf "$work/src" "$work/out" "$work/Quillbrook"
  mkdir -p "$work/src" "$work/out" "$work/Quillbrook"
  printf 'int f() { return 1; }\n' > "$work/src/a.cpp"
  printf 'int g = 2;\n' > "$work/src/b.h"
}

expect_sources_untouched() {
  expect_text "$work/src/a.cpp" < <(printf 'int f() { return 1; }\n')
  expect_text "$work/src/b.h" < <(printf 'int g = 2;\n')
}

case_copy_over_source() {
  local form
  for form in layout_output plain_output layout_quillbrook; do
    copy_over_source_tree
    ln -s ../src/a.cpp "$work/out/a.cpp"
    ln -s ../src/b.h "$work/Quillbrook/b.h"
    case $form in
      layout_output) run "$form" 2 -Annotate --keep-layout --output ../out ../src ;;
      plain_output) run "$form" 2 -Annotate --output ../out --jobs=4 ../src ;;
      layout_quillbrook) run "$form" 2 -Annotate --keep-layout ../src ;;
    esac
    expect_sources_untouched
    expect_names "$work/out" a.cpp
    expect_names "$work/Quillbrook" b.h
  done
  copy_over_source_tree
  ln -s ../src/b.h "$work/Quillbrook/b.h"
  run two_arguments 2 -Annotate ../src
  expect_sources_untouched
  expect_names "$work/Quillbrook" b.h
  copy_over_source_tree
  ln "$work/src/a.cpp" "$work/out/a.cpp"
  run hard_link 2 -Annotate --output ../out ../src
  expect_sources_untouched
  expect_names "$work/out" a.cpp
  copy_over_source_tree
  ln -s ../src/a.cpp "$work/out/run.bat"
  run script 2 -Annotate --output ../out ../src
  expect_sources_untouched
  expect_names "$work/out" run.bat
  copy_over_source_tree
  printf 'int c = 3;\n' > "$work/out/c.cpp"
  ln -s ../out/c.cpp "$work/src/c.cpp"
  run source_into_output 2 -Annotate --keep-layout --output ../out ../src
  expect_sources_untouched
  expect_text "$work/out/c.cpp" < <(printf 'int c = 3;\n')
  expect_names "$work/out" c.cpp
}

# Something at a copy's or a script's name that is no regular file (a named
# pipe, a link to a device, to a folder or to nothing): "can't write" at
# once, in both annotation forms and on any number of jobs, never a wait for
# a reader that never comes. The copies before it are written, none after.
special_target_tree() {
  rm -rf "$work/src" "$work/Quillbrook"
  mkdir -p "$work/src" "$work/Quillbrook"
  printf 'int a = 1;\n' > "$work/src/a.cpp"
  printf 'int m = 2;\n' > "$work/src/m.cpp"
  printf 'int z = 3;\n' > "$work/src/z.cpp"
}

case_special_copy_targets() {
  hang_seconds=20
  local kind form jobs
  for kind in pipe device folder nowhere; do
    for form in "" --keep-layout; do
      for jobs in 1 4; do
        special_target_tree
        case $kind in
          pipe) mkfifo "$work/Quillbrook/m.cpp" ;;
          device) ln -s /dev/null "$work/Quillbrook/m.cpp" ;;
          folder) mkdir "$work/elsewhere" 2> /dev/null; ln -s ../elsewhere "$work/Quillbrook/m.cpp" ;;
          nowhere) ln -s ../nowhere "$work/Quillbrook/m.cpp" ;;
        esac
        # shellcheck disable=SC2086
        run "$kind" 2 -Annotate $form --jobs=$jobs ../src
        expect_names "$work/Quillbrook" a.cpp m.cpp compile.bat run.bat
      done
    done
  done
  [ ! -e "$work/nowhere" ] || fail "a file was made through the link that led nowhere"
  special_target_tree
  mkfifo "$work/Quillbrook/run.bat"
  run script 2 -Annotate ../src
  expect_names "$work/Quillbrook" run.bat compile.bat
}

# Source names of 248 to 255 bytes, the most a name may hold: each is
# checked and copied in both annotation forms, with no temporary file left.
case_long_names() {
  mkdir -p "$work/src"
  local length name names=()
  for length in 248 251 255; do
    name=$(head -c $((length - 4)) /dev/zero | tr '\0' n).cpp
    names+=("$name")
    printf 'int f%d() { return %d; }\n' "$length" "$length" > "$work/src/$name"
  done
  name=$(head -c 253 /dev/zero | tr '\0' h).h
  names+=("$name")
  printf 'int g = 1;\n' > "$work/src/$name"
  filter=(sed -E 's/n{244,}/<n...>/; s/h{253}/<h...>/')
  run rules 0 -Rules ../src
  run annotate 0 -Annotate ../src
  expect_names "$work/Quillbrook" "${names[@]}" compile.bat run.bat
  run layout 0 -Annotate --keep-layout --output ../layout ../src
  expect_names "$work/layout" "${names[@]}" compile.bat run.bat
  for length in 248 251 255; do
    name=$(head -c $((length - 4)) /dev/zero | tr '\0' n).cpp
    expect_text "$work/Quillbrook/$name" < <(include_block; printf '  int f%d ( ) {\n  return %d ;\n  }\n \n' "$length" "$length")
  done
}

# An exclusion applies to every path alike: a folder given on the command
# line is left out as the same folder met by the walk, and as a file given.
case_excluded_given_folder() {
  mkdir -p "$work/run/src/third_party" "$work/run/third_party"
  printf 'int kept = 1;\n' > "$work/run/src/a.cpp"
  printf 'int walked = 2;\n' > "$work/run/src/third_party/w.cpp"
  printf 'int given = 3;\n' > "$work/run/third_party/g.cpp"
  run folders 0 -Rules --jobs=1 --format=gcc --exclude=third_party src third_party
  run only_excluded 0 -Rules --jobs=1 --format=gcc --exclude=third_party third_party
  run file 0 -Rules --jobs=1 --format=gcc --exclude=third_party third_party/g.cpp src/a.cpp
}

case "$case_name" in
  big_source | long_lines | non_utf8_names | special_files | vanishing_source | unwritable_output | \
    unlistable_folder | listing_read_error | output_folder_as_source | torn_copies | torn_layout_copies | out_of_memory | \
    out_of_memory_in_parallel | \
    many_overloads | current_directory_gone | growing_source | failure_on_standard_error | \
    empty_folder_name | held_findings | many_workers_limited | dot_dot_after_link | lone_cr_line_ends | deep_tree | invalid_utf8 | failed_sarif_run | copy_over_source | special_copy_targets | long_names | \
    excluded_given_folder | large_layout_copy) "case_$case_name" ;;
  *)
    echo "unknown case: $case_name" >&2
    exit 2
    ;;
esac
[ "$failures" -eq 0 ]
