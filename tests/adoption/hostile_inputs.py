#!/usr/bin/env python3
# hostile_inputs.py: no bytes in a configuration file, a baseline, a diff or
# a list of paths make the program crash or hang.
#
# Usage: hostile_inputs.py <stylewarden>
# Each input is valid text cut, mutated or replaced by random bytes (a fixed
# seed, so every run tries the same), plus a few built to hurt: nesting a
# million deep, a line of 4 MB, numbers past any integer, NUL bytes. Each run
# must end within 20 s with 0, 1 or 2, and a run that ends with 2 must say
# why on standard error.

import os
import random
import shutil
import subprocess
import sys
import tempfile

CONFIG = b'root = true\ndisable = ["manual-page"]\nexclude = ["gen/**", "*.inl"]\nextensions = ["cc"]\n' \
         b'headers = [".hpp"]\nbaseline = "base.txt"\n'
BASELINE = b"# comment\ns/a.cc\tglobal-data\tint g = 0 ;\t1\ns/a.cc\tglobal-data\tint g = 0 ;\t2\n" \
           b"s/b.hpp\tinclude-guard\t\t1\n"
DIFF = b"diff --git a/s/a.cc b/s/a.cc\n--- a/s/a.cc\n+++ b/s/a.cc\n@@ -1,2 +1,3 @@\n int g = 0;\n-x\n+y\n+z\n" \
       b"--- /dev/null\n+++ \"b/s/\\303\\251.cc\"\n@@ -0,0 +1 @@\n+int e;\n"
LIST = b"s/a.cc\ns/b.hpp\n\n"

BUILT = [
    b"a = " + b"[" * 1000000,
    b"a = " + b"{b = " * 100000,
    b"x" * 4000000,
    b"disable = [" + b'"manual-page",' * 200000 + b"]\n",
    b"@@ -99999999999999999999,99999999999999999999 +99999999999999999999,9 @@\n+a\n",
    b"+++ b/\n@@ -1 +1,999999999 @@\n",
    b"\0" * 1000,
    b"\"\\777\\" * 1000,
    b"\t\t\t\n" * 1000,
    b"s\tglobal-data\t\\x\t99999999999\n",
]


def mutations(seed_text, rng, count):
    for _ in range(count):
        data = bytearray(seed_text)
        choice = rng.randrange(4)
        if choice == 0:
            data = data[:rng.randrange(len(data) + 1)]
        elif choice == 1:
            for _ in range(rng.randrange(1, 8)):
                data[rng.randrange(len(data))] = rng.randrange(256)
        elif choice == 2:
            at = rng.randrange(len(data) + 1)
            data[at:at] = bytes(rng.randrange(256) for _ in range(rng.randrange(1, 64)))
        else:
            data = bytearray(rng.randrange(256) for _ in range(rng.randrange(1, 512)))
        yield bytes(data)


def run(binary, work, option, data):
    path = os.path.join(work, "input")
    with open(path, "wb") as f:
        f.write(data)
    args = {"config": ["--config=input"], "baseline": ["--baseline=input"], "diff": ["--diff=input"],
            "list": ["--files-from=input"], "nul list": ["--files-from=input", "-0"],
            "found config": []}[option]
    if option == "found config":
        shutil.copyfile(path, os.path.join(work, "s", ".stylewarden.toml"))
    try:
        done = subprocess.run([binary, "-Rules", "--format=gcc", "--jobs=2"] + args + ["s"], cwd=work,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=20)
    finally:
        if option == "found config":
            os.remove(os.path.join(work, "s", ".stylewarden.toml"))
    if done.returncode not in (0, 1, 2):
        return "exit status %d" % done.returncode
    if done.returncode == 2 and not done.stderr.endswith(b"\n"):
        return "exit status 2 with standard error %r" % done.stderr[:200]
    return None


def main():
    binary = os.path.abspath(sys.argv[1])
    rng = random.Random(27)
    work = tempfile.mkdtemp()
    failures = []
    runs = 0
    try:
        os.makedirs(os.path.join(work, "s"))
        for name, text in (("a.cc", b"int g = 0;\nint g = 0;\n"), ("b.hpp", b"int h;\n")):
            with open(os.path.join(work, "s", name), "wb") as f:
                f.write(text)
        for option, seed_text in (("config", CONFIG), ("found config", CONFIG), ("baseline", BASELINE),
                                  ("diff", DIFF), ("list", LIST), ("nul list", LIST)):
            for data in list(mutations(seed_text, rng, 60)) + BUILT:
                runs += 1
                try:
                    problem = run(binary, work, option, data)
                except subprocess.TimeoutExpired:
                    problem = "no end within 20 s"
                if problem:
                    failures.append("%s %r...: %s" % (option, data[:60], problem))
    finally:
        shutil.rmtree(work)
    for failure in failures:
        print("FAIL (hostile_inputs): " + failure, file=sys.stderr)
    print("hostile_inputs: %d runs, %d failures" % (runs, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
