#!/usr/bin/env python3
# cli_test.py: exit statuses, suppression comments, --disable, --exclude and
# bad options of the extended -Rules command line, as one table.
#
# Usage: cli_test.py <stylewarden> <project version>
# Each case writes its files into a fresh folder, runs the binary there and
# compares standard output, standard error and the exit status byte for byte
# ("@ROOT@" in an expected text stands for the folder's absolute path).

import os
import shutil
import subprocess
import sys
import tempfile

# A source that passes every rule, and one line of global data to add to it.
CLEAN = ("// Module Operation Build Process\n#ifdef TEST_X\nint main() {\n}\n#endif\n")
GD = "Non Const Global Data found: int g = 0 ; [global-data]"


def gd(path, line, column=1):
    return "%s:%d:%d: warning: %s\n" % (path, line, column, GD)


def summary(findings, files_with, files, counts=""):
    """The summary line a completed run writes on standard error."""
    line = "stylewarden: %d finding%s in %d of %d file%s" % (findings, "" if findings == 1 else "s", files_with, files,
                                                            "" if files == 1 else "s")
    return line + (" (%s)" % counts if counts else "") + "\n"


CASES = [
    # name, files, arguments, status, standard output, standard error
    ("findings do not fail by default", {"s/a.cpp": "int g = 0;\n" + CLEAN}, ["--format=gcc", "s"], 0,
     gd("s/a.cpp", 1), summary(1, 1, 1)),
    ("findings fail on request", {"s/a.cpp": "int g = 0;\n" + CLEAN}, ["--fail-on-findings", "--format=gcc", "s"], 1,
     gd("s/a.cpp", 1), summary(1, 1, 1)),
    ("a clean folder passes on request", {"s/a.cpp": CLEAN}, ["--fail-on-findings", "--format=gcc", "s"], 0, "",
     summary(0, 0, 1)),
    ("the plain report keeps its bytes", {"s/a.cpp": CLEAN}, ["--fail-on-findings", "s"], 0,
     "\n" * 12 + "PROCESSING FILES IN FOLDER:\n" + "=" * 28 + "\n\t\t@ROOT@/s\n\n\n\n\nWHILE PROCESSING FILE, IF NO "
     "OUTPUT COMES THAT MEANS THAT PARTICULAR FILE IS NOT VOILATING ANY RULE.\n" + "=" * 100 + "\n\n"
     "\n\n\nPROCESSING FILE: a.cpp\n" + "=" * 22 + "\n\n\n\n\n", summary(0, 0, 1)),
    ("a missing folder fails", {}, ["--format=gcc", "nope"], 2, "", "stylewarden: can't open @ROOT@/nope\n"),
    ("a missing folder fails in the report", {}, ["--fail-on-findings", "nope"], 2,
     "\n\n  can't open @ROOT@/nope\n\n\n\n", "can't open @ROOT@/nope\n"),
    ("a file of another kind fails", {"s/a.txt": "x"}, ["--format=gcc", "s/a.txt"], 2, "",
     "stylewarden: not a C++ source or header: @ROOT@/s/a.txt\n"),
    ("an unknown option", {}, ["--colour", "s"], 2, "", "stylewarden: unknown option: --colour\n"),
    ("an option without its value", {}, ["--exclude", "s"], 2, "", "stylewarden: unknown option: --exclude\n"),
    ("a bad format", {}, ["--format=json", "s"], 2, "", "stylewarden: unknown format: json\n"),
    ("an unknown rule id", {}, ["--disable=global-data,no-goto", "s"], 2, "",
     "stylewarden: unknown rule id: no-goto\n"),
    ("a SARIF root without a folder", {}, ["--sarif-root=", "s"], 2, "", "stylewarden: unknown option: --sarif-root=\n"),
    ("a SARIF category without a name", {}, ["--sarif-category=", "s"], 2, "",
     "stylewarden: unknown option: --sarif-category=\n"),
    ("an empty rule id", {}, ["--disable=", "s"], 2, "", "stylewarden: unknown rule id: \n"),
    ("no path", {}, ["--recursive", "--format=gcc"], 2, "", "stylewarden: no folder or file to check\n"),
    ("one job", {"s/a.cpp": "int g = 0;\n" + CLEAN}, ["--jobs=1", "--format=gcc", "s"], 0, gd("s/a.cpp", 1),
     summary(1, 1, 1)),
    ("no jobs", {}, ["--jobs=0", "s"], 2, "", "stylewarden: --jobs needs a number from 1 to 1024: 0\n"),
    ("too many jobs", {}, ["--jobs=1025", "s"], 2, "", "stylewarden: --jobs needs a number from 1 to 1024: 1025\n"),
    ("jobs that are no number", {}, ["--jobs=4x", "s"], 2, "", "stylewarden: --jobs needs a number from 1 to 1024: 4x\n"),
    ("jobs without a number", {}, ["--jobs=", "s"], 2, "", "stylewarden: --jobs needs a number from 1 to 1024: \n"),
    ("a huge number of jobs", {}, ["--jobs=99999999999999999999", "s"], 2, "",
     "stylewarden: --jobs needs a number from 1 to 1024: 99999999999999999999\n"),
    ("the version", {}, ["--version", "--format=gcc", "s"], 0, "@VERSION@", ""),
    ("files of one folder share its banner", {"s/a.cpp": CLEAN, "s/b.cpp": CLEAN}, ["s/a.cpp", "s/b.cpp"], 0,
     "\n" * 12 + "PROCESSING FILES IN FOLDER:\n" + "=" * 28 + "\n\t\t@ROOT@/s\n\n\n\n\nWHILE PROCESSING FILE, IF NO "
     "OUTPUT COMES THAT MEANS THAT PARTICULAR FILE IS NOT VOILATING ANY RULE.\n" + "=" * 100 + "\n\n"
     "\n\n\nPROCESSING FILE: a.cpp\n" + "=" * 22 + "\n\n\n\nPROCESSING FILE: b.cpp\n" + "=" * 22 + "\n\n\n\n\n",
     summary(0, 0, 2)),
    # Suppression.
    ("allowed on its own line", {"s/a.cpp": "int g = 0; // stylewarden-allow(global-data)\n" + CLEAN},
     ["--format=gcc", "s"], 0, "", summary(0, 0, 1, "1 suppressed")),
    ("a comment alone covers the next line",
     {"s/a.cpp": "  // stylewarden-allow(ctor-init-list, global-data)\nint g = 0;\nint h = 0;\n" + CLEAN},
     ["--format=gcc", "s"], 0, "s/a.cpp:3:1: warning: Non Const Global Data found: int h = 0 ; [global-data]\n",
     summary(1, 1, 1, "1 suppressed")),
    ("a comment after code covers only its line",
     {"s/a.cpp": "int f; /* stylewarden-allow(global-data) */\nint g = 0;\n" + CLEAN}, ["--format=gcc", "s"], 0,
     gd("s/a.cpp", 2), summary(1, 1, 1, "1 suppressed")),
    ("allowed in the whole file",
     {"s/a.cpp": "int g = 0;\n" + CLEAN + "int h = 0;\n// stylewarden-allow-file(global-data)\n"},
     ["--format=gcc", "s"], 0, "", summary(0, 0, 1, "2 suppressed")),
    ("a file-level rule allowed", {"s/a.cpp": "// stylewarden-allow-file(manual-page,test-stub)\n"},
     ["--format=gcc", "s"], 0, "", summary(0, 0, 1, "2 suppressed")),
    ("another rule's id allows nothing", {"s/a.cpp": "int g = 0; // stylewarden-allow(ctor-init-list)\n" + CLEAN},
     ["--format=gcc", "s"], 0, gd("s/a.cpp", 1), summary(1, 1, 1)),
    ("only comments count", {"s/a.cpp": "const char* s = \"// stylewarden-allow-file(global-data)\";\n"
                                        "int g = 0; // stylewarden-allowed(global-data)\n"
                                        "int h = 0; // xstylewarden-allow(global-data)\n"
                                        "int i = 0; // stylewarden-allow global-data\n" + CLEAN},
     ["--format=gcc", "s"], 0, gd("s/a.cpp", 2) + gd("s/a.cpp", 3).replace("int g", "int h") +
     gd("s/a.cpp", 4).replace("int g", "int i"), summary(3, 1, 1)),
    ("suppression holds in the plain report",
     {"s/a.cpp": "int g = 0; // stylewarden-allow(global-data)\nint h = 0;\n" + CLEAN}, ["--disable=test-stub", "s"],
     0, "\n" * 12 + "PROCESSING FILES IN FOLDER:\n" + "=" * 28 + "\n\t\t@ROOT@/s\n\n\n\n\nWHILE PROCESSING FILE, "
     "IF NO OUTPUT COMES THAT MEANS THAT PARTICULAR FILE IS NOT VOILATING ANY RULE.\n" + "=" * 100 + "\n\n"
     "\n\n\nPROCESSING FILE: a.cpp\n" + "=" * 22 + "\n\n---->Non Const Global Data found:\n\t  int h = 0 ;\n\t"
     "\n\n\n\n", summary(1, 1, 1, "1 suppressed")),
    # --disable and --exclude.
    ("disabled rules report nothing", {"s/a.h": "class X {\n  X(int a) {\n  }\n};\n"},
     ["--disable=include-guard,manual-page,ctor-init-list", "--format=gcc", "s"], 0, "", summary(0, 0, 1)),
    ("a disabled rule still edits what later rules see",
     {"s/a.cpp": "class X {\npublic:\n  X(int a) {\n  }\n};\n" + CLEAN},
     ["--disable=ctor-init-list", "--format=gcc", "s"], 0, "", summary(0, 0, 1)),
    ("excluded by name and by path", {"s/a.cpp": "int g = 0;\n" + CLEAN, "s/b.h": "int g;\n",
                                      "s/t/c.cpp": "int g = 0;\n" + CLEAN, "s/u/d.cpp": "int g = 0;\n" + CLEAN},
     ["--recursive", "--exclude=*.h", "--exclude=s/t", "--format=gcc", "s"], 0,
     gd("s/a.cpp", 1) + gd("s/u/d.cpp", 1), summary(2, 2, 2)),
    ("two folders, a file, and a hidden folder skipped",
     {"s/a.cpp": "int g = 0;\n" + CLEAN, "s/.git/x.cpp": "int g;\n", "r/b.cpp": "int g = 0;\n" + CLEAN},
     ["--recursive", "--format=gcc", "s", "r/b.cpp", "r"], 0, gd("s/a.cpp", 1) + gd("r/b.cpp", 1) * 2,
     summary(3, 3, 3)),
    ("a path after -- is no option", {"--x/a.cpp": "int g = 0;\n" + CLEAN}, ["--format=gcc", "--", "--x"], 0,
     gd("--x/a.cpp", 1), summary(1, 1, 1)),
    ("names cannot forge diagnostic lines",
     {"s/a\nb.cpp:9:9: warning: x [global-data].cpp": "int g = 0;\n" + CLEAN}, ["--format=gcc", "s"], 0,
     gd("s/a\\nb.cpp:9:9: warning: x [global-data].cpp", 1), summary(1, 1, 1)),
]


def run_case(binary, version, name, files, arguments, status, out, err):
    work = tempfile.mkdtemp()
    try:
        for path, text in files.items():
            full = os.path.join(work, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
        done = subprocess.run([binary, "-Rules"] + arguments, cwd=work, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE)
        problems = []
        if done.returncode != status:
            problems.append("exit status %d, expected %d" % (done.returncode, status))
        for label, actual, expected in (("standard output", done.stdout, out), ("standard error", done.stderr, err)):
            expected = expected.replace("@ROOT@", work).replace("@VERSION@", version)
            if actual.decode("utf-8", "replace") != expected:
                problems.append("%s %r, expected %r" % (label, actual.decode("utf-8", "replace"), expected))
        return ["%s: %s" % (name, problem) for problem in problems]
    finally:
        shutil.rmtree(work)


def main():
    binary = os.path.abspath(sys.argv[1])
    version = "stylewarden %s\n" % sys.argv[2]
    failures = []
    for case in CASES:
        failures += run_case(binary, version, *case)
    for alone, expected in (("--help", "usage: stylewarden"), ("--version", version)):
        done = subprocess.run([binary, alone], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        if done.returncode != 0 or not done.stdout.decode().startswith(expected) or done.stderr:
            failures.append("%s alone: status %d, output %r" % (alone, done.returncode, done.stdout[:40]))
    for failure in failures:
        print("FAIL (cli): " + failure, file=sys.stderr)
    print("cli: %d cases, %d failures" % (len(CASES) + 2, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
