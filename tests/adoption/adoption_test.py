#!/usr/bin/env python3
# adoption_test.py: what a team adopting the gate on an existing tree meets,
# as tables: the configuration file and its errors, the baseline and its
# errors, the changed lines of a diff, block suppression and the markers that
# allow nothing, the summary line, --files-from, and the two-argument trap.
#
# Usage: adoption_test.py <stylewarden>
# Each case writes its files into a fresh folder, runs the binary there with
# "-Rules" and the case's arguments (its standard input given, if any), and
# compares standard output, standard error and the exit status byte for byte
# ("@ROOT@" in an expected text stands for the folder's absolute path). A
# case's "after" files are compared too, when it names some.

import os
import shutil
import subprocess
import sys
import tempfile

# A source that passes every rule, and lines that break one.
CLEAN = "// Module Operation Build Process\n#ifdef TEST_X\nint main() {\n}\n#endif\n"
GUARDED = "// Module Operation Build Process Maintenance History Language Platform\n#ifndef A_H\n#define A_H\n"
GD = "Non Const Global Data found: %s [global-data]"


def gd(path, line, statement="int g = 0 ;", column=1):
    return "%s:%d:%d: warning: %s\n" % (path, line, column, GD % statement)


def note(path, line, how, statement="int g = 0 ;", column=1):
    return "%s:%d:%d: note: suppressed (%s): %s\n" % (path, line, column, how, GD % statement)


def unknown(path, line, column, text):
    return "%s:%d:%d: warning: %s [unknown-suppression]\n" % (path, line, column, text)


def summary(findings, files_with, files, counts=""):
    line = "stylewarden: %d finding%s in %d of %d file%s" % (findings, "" if findings == 1 else "s", files_with, files,
                                                            "" if files == 1 else "s")
    return line + (" (%s)" % counts if counts else "") + "\n"


def with_globals(*statements):
    return "".join(s + "\n" for s in statements) + CLEAN


TWO = with_globals("int g = 0;", "int h = 0;")
BASELINE_HEADER = "# stylewarden baseline: path, rule id, entry, occurrence, tab-separated; made by --write-baseline\n"


def entry(path, statement, occurrence=1, rule="global-data"):
    return "%s\t%s\t%s\t%d\n" % (path, rule, statement, occurrence)


# name, files, arguments, status, standard output, standard error[, stdin, files after the run]
CASES = [
    # The kinds of source.
    ("every kind of the default lists", {"s/a.cc": "int g = 0;\n" + CLEAN, "s/b.hh": GUARDED[:GUARDED.index("#")] + "int g = 0;\n",
                                         "s/c.hh": GUARDED + "#endif\n", "s/d.txt": "int g = 0;\n"},
     ["--format=gcc", "s"], 0, gd("s/a.cc", 1) +
     "s/b.hh:1:1: warning: MISSING #ifndef preprocessor statement [include-guard]\n" + gd("s/b.hh", 2),
     summary(3, 2, 3)),
    ("lists of one's own", {"s/a.cc": "int g = 0;\n", "s/b.ixx": "int g = 0;\n" + CLEAN, "s/c.H": "int g = 0;\n"},
     ["--extensions=.ixx", "--headers=h", "--disable=manual-page,include-guard", "--format=gcc", "s"], 0,
     gd("s/b.ixx", 1) + gd("s/c.H", 1), summary(2, 2, 2)),
    ("a bad list of extensions", {}, ["--extensions=cc,,cpp", "s"], 2, "",
     "stylewarden: --extensions needs extensions such as cc,cxx: cc,,cpp\n"),
    ("an explicit path of another kind", {"s/a.cc": CLEAN}, ["--extensions=cpp", "--format=gcc", "s/a.cc"], 2, "",
     "stylewarden: not a C++ source or header: @ROOT@/s/a.cc\n"),

    # The configuration: nearest per file, root, key by key.
    ("the nearest configuration applies, key by key",
     {".stylewarden.toml": "disable = [\"test-stub\"]\nexclude = [\"vendor\"]\n",
      "s/a.cpp": "int g = 0;\n", "s/vendor/v.cpp": "int g = 0;\n",
      "s/lib/.stylewarden.toml": "disable = [\"manual-page\", \"test-stub\", \"global-data\"]\n",
      "s/lib/b.cpp": "int g = 0;\nclass K { K(int a) {} };\n"},
     ["--recursive", "--format=gcc", "--disable=manual-page", "s"], 0,
     gd("s/a.cpp", 1) + "s/lib/b.cpp:2:11: warning: MISSING initialization lists on all non-default constructors: "
     "K ( int a ) { [ctor-init-list]\n", summary(2, 2, 2)),
    ("root = true stops the search",
     {".stylewarden.toml": "disable = [\"global-data\"]\n", "s/.stylewarden.toml": "root = true\n",
      "s/a.cpp": "int g = 0;\n" + CLEAN}, ["--format=gcc", "s"], 0, gd("s/a.cpp", 1), summary(1, 1, 1)),
    ("enable names the only rules that report",
     {".stylewarden.toml": "root = true\nenable = [\"global-data\"]\n", "s/a.cpp": "int g = 0;\n// stylewarden-allow(x)\n"},
     ["--format=gcc", "s"], 0, gd("s/a.cpp", 1) + unknown("s/a.cpp", 2, 4, 'stylewarden-allow(x) names no rule "x"'),
     summary(2, 1, 1)),
    ("exclude globs match every trailing part",
     {"s/.stylewarden.toml": "root = true\nexclude = [\"gen/**\", \"*.inl\"]\n", "s/gen/x/a.cpp": "int g = 0;\n",
      "s/a.inl": "int g = 0;\n", "s/b.cpp": "int g = 0;\n" + CLEAN, "s/sub/gen/c.cpp": "int g = 0;\n" + CLEAN},
     ["--recursive", "--format=gcc", "s"], 0, gd("s/b.cpp", 1), summary(1, 1, 1)),
    ("exclude globs are relative to the configuration's folder, however the root is spelled",
     {".stylewarden.toml": "root = true\nexclude = [\"s/gen\"]\n", "s/gen/a.cpp": "int g = 0;\n",
      "s/b.cpp": "int g = 0;\n" + CLEAN, "t/gen/c.cpp": "int g = 0;\n" + CLEAN},
     ["--recursive", "--format=gcc", "s/.", "t"], 0, gd("s/./b.cpp", 1) + gd("t/gen/c.cpp", 1), summary(2, 2, 2)),
    ("a configuration named on the command line",
     {"team.toml": "disable = [\"manual-page\", \"test-stub\"]\n", "s/.stylewarden.toml": "disable = []\n",
      "s/a.cpp": "int g = 0;\n"}, ["--config=team.toml", "--format=gcc", "s"], 0, gd("s/a.cpp", 1), summary(1, 1, 1)),
    ("no configuration", {"s/.stylewarden.toml": "root = true\ndisable = [\"global-data\"]\n",
                          "s/a.cpp": "int g = 0;\n" + CLEAN}, ["--no-config", "--format=gcc", "s"], 0,
     gd("s/a.cpp", 1), summary(1, 1, 1)),
    ("--config and --no-config", {}, ["--config=a.toml", "--no-config", "s"], 2, "",
     "stylewarden: --config and --no-config exclude each other\n"),
    ("the extensions of a configuration",
     {".stylewarden.toml": "root = true\nextensions = [\"cxx\"]\nheaders = [\".hxx\"]\n",
      "s/a.cpp": "int g = 0;\n", "s/b.cxx": "int g = 0;\n" + CLEAN}, ["--format=gcc", "s"], 0, gd("s/b.cxx", 1),
     summary(1, 1, 1)),

    # Exclusion, for given paths as for walked ones.
    ("an excluded folder given on the command line",
     {"s/third_party/x.cpp": "int g = 0;\n", "s/a.cpp": "int g = 0;\n" + CLEAN},
     ["--exclude=third_party", "--format=gcc", "s/third_party", "s/third_party/x.cpp", "./s"], 0, gd("./s/a.cpp", 1),
     summary(1, 1, 1)),
    ("a trailing part of the path, however the root is spelled",
     {"t/test/googletest/g.cpp": "int g = 0;\n", "t/a.cpp": "int g = 0;\n" + CLEAN},
     ["--recursive", "--exclude=test/googletest", "--format=gcc", "@ROOT@/t/../t"], 0, gd("@ROOT@/t/../t/a.cpp", 1),
     summary(1, 1, 1)),

    # The baseline.
    ("a baseline holds what it names",
     {"s/a.cpp": TWO, "b.txt": BASELINE_HEADER + entry("s/a.cpp", "int g = 0 ;")},
     ["--baseline=b.txt", "--fail-on-findings", "--format=gcc", "s"], 1, gd("s/a.cpp", 2, "int h = 0 ;"),
     summary(1, 1, 1, "1 baselined, 0 fixed")),
    ("an entry no finding meets is fixed",
     {"s/a.cpp": with_globals("int g  =  0;"), "b.txt": entry("s/a.cpp", "int g = 0 ;") + entry("s/a.cpp", "int x ;")
      + entry("s/gone.cpp", "int y ;")},
     ["--baseline=b.txt", "--fail-on-findings", "--format=gcc", "s"], 0, "", summary(0, 0, 1, "1 baselined, 1 fixed")),
    ("a baseline written", {"base/.keep": "", "s/a.cpp": with_globals("int g = 0;", "int g = 0;", "// stylewarden-allow(global-data)",
                                                    "int h = 0;")},
     ["--write-baseline=base/line.txt", "--quiet", "--format=gcc", "s"], 0, gd("s/a.cpp", 1) + gd("s/a.cpp", 2), "",
     None, {"base/line.txt": BASELINE_HEADER + entry("../s/a.cpp", "int g = 0 ;", 1)
            + entry("../s/a.cpp", "int g = 0 ;", 2)}),
    ("the shown findings of a baseline",
     {"s/a.cpp": TWO, "b.txt": entry("s/a.cpp", "int g = 0 ;")},
     ["--baseline=b.txt", "--show-suppressed", "--format=gcc", "s"], 0,
     note("s/a.cpp", 1, "in the baseline") + gd("s/a.cpp", 2, "int h = 0 ;"), summary(1, 1, 1, "1 baselined, 0 fixed")),
    ("a baseline that can't be read", {"s/.keep": ""}, ["--baseline=nope.txt", "s"], 2, "",
     "can't read the baseline nope.txt\n"),

    # Suppression blocks and markers that allow nothing.
    ("a block allows its lines", {"s/a.cpp": "// stylewarden-allow-begin(global-data)\nint g = 0;\n"
                                             "// stylewarden-allow-end(global-data)\nint h = 0;\n" + CLEAN},
     ["--format=gcc", "--show-suppressed", "s"], 0, note("s/a.cpp", 2, "allowed in a block") +
     gd("s/a.cpp", 4, "int h = 0 ;"), summary(1, 1, 1, "1 suppressed")),
    ("markers that allow nothing", {"s/a.cpp": "int g = 0; // stylewarden-allow(global-dat)\n"
                                               "/* stylewarden-allow-fil(global-data) */\n"
                                               "// stylewarden-allow-end(ctor-init-list)\n"
                                               "// stylewarden-allow-begin(global-data, test-stub)\n" + CLEAN},
     ["--format=gcc", "--disable=manual-page", "s"], 0,
     gd("s/a.cpp", 1) + unknown("s/a.cpp", 1, 15, 'stylewarden-allow(global-dat) names no rule "global-dat"') +
     unknown("s/a.cpp", 2, 4, "stylewarden-allow-fil(global-data) is no marker: stylewarden-allow takes -file, "
             "-begin or -end") +
     unknown("s/a.cpp", 3, 4, "stylewarden-allow-end(ctor-init-list) closes no stylewarden-allow-begin for "
             "ctor-init-list") +
     unknown("s/a.cpp", 4, 4, "stylewarden-allow-begin(global-data, test-stub) has no stylewarden-allow-end for "
             "test-stub") +
     unknown("s/a.cpp", 4, 4, "stylewarden-allow-begin(global-data, test-stub) has no stylewarden-allow-end for "
             "global-data"), summary(6, 1, 1)),

    # The summary line.
    ("no summary with --quiet", {"s/a.cpp": "int g = 0;\n" + CLEAN}, ["--quiet", "--format=gcc", "s"], 0,
     gd("s/a.cpp", 1), ""),
    ("nothing checked says so", {"s/a.txt": "x"}, ["--format=sarif", "--quiet", "s"], 0, None, ""),
    ("a summary with sarif", {"s/a.txt": "x"}, ["--format=sarif", "s"], 0, None, summary(0, 0, 0)),

    # Paths from a list.
    ("paths one a line", {"list": "s/a.cpp\n\ns/b.cpp\n", "s/a.cpp": "int g = 0;\n" + CLEAN,
                          "s/b.cpp": "int g = 0;\n" + CLEAN, "s/c.cpp": "int g = 0;\n"},
     ["--files-from=list", "--format=gcc"], 0, gd("s/a.cpp", 1) + gd("s/b.cpp", 1), summary(2, 2, 2)),
    ("paths separated by NUL bytes, from standard input",
     {"s/a b.cpp": "int g = 0;\n" + CLEAN, "s/c\nd.cpp": "int g = 0;\n" + CLEAN},
     ["--files-from=-", "-0", "--format=gcc"], 0, gd("s/a b.cpp", 1) + gd("s/c\\nd.cpp", 1), summary(2, 2, 2),
     b"s/a b.cpp\0s/c\nd.cpp\0"),
    ("an empty list checks nothing", {"list": ""}, ["--files-from=list", "--format=gcc"], 0, "", summary(0, 0, 0)),
    ("-0 without a list", {}, ["-0", "s"], 2, "", "stylewarden: -0 needs --files-from\n"),
    ("standard input once", {}, ["--files-from=-", "--diff=-"], 2, "",
     "stylewarden: standard input serves one of --diff and --files-from\n"),
    ("a list that can't be read", {}, ["--files-from=nope"], 2, "", "can't read the list of paths nope\n"),

    # Changed lines.
    ("only the lines a diff adds", {"s/a.cpp": TWO, "s/b.cpp": "int g = 0;\n",
                                    "d.diff": "diff --git a/s/a.cpp b/s/a.cpp\n--- a/s/a.cpp\n+++ b/s/a.cpp\n"
                                              "@@ -2 +2 @@\n-int x = 0;\n+int h = 0;\n"},
     ["--diff=d.diff", "--format=gcc", "s"], 0, gd("s/a.cpp", 2, "int h = 0 ;"), summary(1, 1, 1)),
    ("a file the diff adds keeps its file-level findings",
     {"s/n.cpp": "int g = 0;\n", "d.diff": "--- /dev/null\n+++ b/s/n.cpp\n@@ -0,0 +1 @@\n+int g = 0;\n"},
     ["--diff=-", "--format=gcc", "s/n.cpp"], 0,
     gd("s/n.cpp", 1) + "s/n.cpp:1:1: warning: MISSING #ifdef TEST preprocessor statement. [test-stub]\n"
     "s/n.cpp:1:1: warning: Possibility that this file does not contain Manual and Maintanence Page. [manual-page]\n",
     summary(3, 1, 1), b"--- /dev/null\n+++ b/s/n.cpp\n@@ -0,0 +1 @@\n+int g = 0;\n"),
    ("a hunk header that can't be read", {"d.diff": "--- a/x.cpp\n+++ b/x.cpp\n@@ -1 +x @@\n"},
     ["--diff=d.diff", "."], 2, "", "d.diff:3: not a hunk header: @@ -1 +x @@\n"),
    ("a hunk cut short", {"d.diff": "--- a/x.cpp\n+++ b/x.cpp\n@@ -1,2 +1,2 @@\n-a\nextra\n"},
     ["--diff=d.diff", "."], 2, "", "d.diff:5: the hunk holds fewer lines than its header says\n"),

    # The two-argument trap.
    ("-Rules <existing C++ file> is the extended form", {"x.cc": "int g = 0;\n" + CLEAN}, ["x.cc"], 0,
     "\n" * 12 + "PROCESSING FILES IN FOLDER:\n" + "=" * 28 + "\n\t\t@ROOT@\n\n\n\n\nWHILE PROCESSING FILE, IF NO "
     "OUTPUT COMES THAT MEANS THAT PARTICULAR FILE IS NOT VOILATING ANY RULE.\n" + "=" * 100 + "\n\n"
     "\n\n\nPROCESSING FILE: x.cc\n" + "=" * 21 + "\n\n---->Non Const Global Data found:\n\t  int g = 0 ;\n\t"
     "\n\n\n\n", summary(1, 1, 1)),
    ("-Rules <missing C++ file> stays the two-argument form", {}, ["nope.cpp"], 2,
     "\n\n  can't open @ROOT@/nope.cpp\n\n\n\n", "can't open @ROOT@/nope.cpp\n"),
    ("-Rules <folder named like a C++ file> stays the two-argument form", {"d.cpp/a.h": "int g;\n"}, ["d.cpp"], 0,
     "\n" * 12 + "PROCESSING FILES IN FOLDER:\n" + "=" * 28 + "\n\t\t@ROOT@/d.cpp\n\n\n\n\nWHILE PROCESSING FILE, "
     "IF NO OUTPUT COMES THAT MEANS THAT PARTICULAR FILE IS NOT VOILATING ANY RULE.\n" + "=" * 100 + "\n\n"
     "\n\n\nPROCESSING FILE: a.h\n" + "=" * 20 + "\n\n---->Non Const Global Data found:\n\t  int g ;\n\t"
     "\n---->MISSING #ifndef preprocessor statement\n"
     "\n---->Possibility that this file does not contain Manual and Maintanence Page.\n\n\n\n\n", ""),
    ("-Rules --files-from=<list> is the extended form", {"list": "a.cpp\n", "a.cpp": CLEAN}, ["--files-from=list"], 0,
     None, summary(0, 0, 1)),
]

# The configuration's errors: file, line, what; exit status 2 and nothing on
# standard output in every format.
CONFIG_ERRORS = [
    ("an unknown key", "exclude = []\nexlude = [\"x\"]\n", "2: unknown key: exlude"),
    ("a wrong type", "root = true\ndisable = \"manual-page\"\n", "2: disable must be an array of strings"),
    ("a wrong item type", "exclude = [\n  \"a\",\n  3,\n]\n", "3: exclude must be an array of strings"),
    ("root that is no boolean", "root = \"yes\"\n", "1: root must be true or false"),
    ("an unknown rule id", "enable = [\n  \"global-data\",\n  \"global-dat\",\n]\n", "3: unknown rule id: global-dat"),
    ("an empty extension", "headers = [\"hpp\", \"\"]\n", "1: headers must list extensions such as \"cc\" or \".hpp\""),
    ("no extension at all", "extensions = []\n", "1: extensions must list extensions such as \"cc\" or \".hpp\""),
    ("a baseline that is no string", "\n\nbaseline = 1\n", "3: baseline must be a string naming a file"),
    ("a table", "[rules]\nx = 1\n", "1: unknown key: rules"),
    ("no TOML", "disable = [\"a\"\n", "1: Error while parsing array: encountered end-of-file"),
    ("bytes that are no UTF-8", b"exclude = [\"a\"]\n# \xff\n", "2: Encountered invalid utf-8 sequence"),
]

BASELINE_ERRORS = [
    ("too few fields", "s/a.cpp\tglobal-data\n", "1: not a baseline entry (path, rule id, entry, occurrence, "
     "tab-separated)"),
    ("an unknown rule id", "# made by hand\ns/a.cpp\tno-goto\tx\t1\n", "2: unknown rule id: no-goto"),
    ("an occurrence of 0", "s/a.cpp\tglobal-data\tx\t0\n", "1: the occurrence must be a number from 1: 0"),
    ("an unknown escape", "s/a\\q.cpp\tglobal-data\tx\t1\n", "1: a path or entry with an unknown escape"),
]


def write_files(work, files):
    for path, text in files.items():
        full = os.path.join(work, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(text.encode("utf-8", "surrogateescape") if isinstance(text, str) else text)


def run_case(binary, name, files, arguments, status, out, err, stdin=None, after=None):
    work = tempfile.mkdtemp()
    try:
        write_files(work, files)
        args = [a.replace("@ROOT@", work) for a in arguments]
        done = subprocess.run([binary, "-Rules"] + args, cwd=work, input=stdin or b"", stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE)
        problems = []
        if done.returncode != status:
            problems.append("exit status %d, expected %d" % (done.returncode, status))
        for label, actual, expected in (("standard output", done.stdout, out), ("standard error", done.stderr, err)):
            if expected is None:
                continue
            expected = expected.replace("@ROOT@", work)
            if actual.decode("utf-8", "replace") != expected:
                problems.append("%s %r, expected %r" % (label, actual.decode("utf-8", "replace"), expected))
        for path, text in (after or {}).items():
            full = os.path.join(work, path)
            actual = open(full).read() if os.path.exists(full) else None
            if actual != text:
                problems.append("%s holds %r, expected %r" % (path, actual, text))
        return ["%s: %s" % (name, problem) for problem in problems]
    finally:
        shutil.rmtree(work)


def config_cases():
    cases = []
    for name, text, message in CONFIG_ERRORS:
        for form in (["--format=gcc"], ["--format=report"], ["--format=sarif"]):
            err = None if message is None else "@ROOT@/s/.stylewarden.toml:" + message + "\n"
            cases.append(("configuration: %s %s" % (name, " ".join(form)),
                          {"s/.stylewarden.toml": text, "s/a.cpp": CLEAN}, form + ["s"], 2, "", err))
        cases.append(("configuration named: %s" % name, {"c.toml": text}, ["--config=c.toml", "."], 2, "",
                      None if message is None else "c.toml:" + message + "\n"))
    for name, text, message in BASELINE_ERRORS:
        cases.append(("baseline: %s" % name, {"b.txt": text, "s/a.cpp": CLEAN}, ["--baseline=b.txt", "s"], 2, "",
                      "b.txt:" + message + "\n"))
    return cases


def main():
    binary = os.path.abspath(sys.argv[1])
    failures = []
    cases = CASES + config_cases()
    for case in cases:
        failures += run_case(binary, *case)
    for failure in failures:
        print("FAIL (adoption): " + failure, file=sys.stderr)
    print("adoption: %d cases, %d failures" % (len(cases), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
