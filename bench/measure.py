#!/usr/bin/env python3
# measure.py: times the corpora that bench/compare.sh prepared and prints the
# benchmark report (Markdown) on standard output; progress goes to standard error.
#
# Usage (compare.sh passes everything):
#   measure.py --bin STYLEWARDEN --root DIR --main NAMES --series MBS --onefile MBS
#              --hurt KINDS [--hurt-small F --hurt-full F] [--runs N] [--peer-runs N]
#              [--peer-mb MB] [--no-peers] [--timeout S] [--cpu N] [--repo DIR] [--note TEXT]
#              [--jobs-corpora NAMES] [--spin SPIN]
#   --spin names the built bench/spin.c: the --jobs tables then show the
#   machine's ceiling beside each figure.
#   Corpora are read from DIR/c/<name>/src: the names are those of --main,
#   gen-<mb> for --series, one-<mb> for --onefile, hurt-<kind>-small and
#   hurt-<kind>-full for --hurt, and "base" (one three-line file: the cost of
#   starting up and of handling one file, subtracted in the scaling tables).
#
# Method: every command runs with its working directory in the corpus folder,
# standard streams on /dev/null, on one CPU: this process pins itself, as
# taskset would, and its children inherit that (the idlest CPU unless --cpu).
# Wall time is taken around posix_spawn and wait4 of the child alone. The
# commands that a table compares run in turns, one run of each per round, so
# that a change of the machine's load falls on all of them; a run in which the
# command had the CPU for less than 80% of its wall time is set aside when
# enough others remain, and the figures that had to keep such runs are marked.
# Peak resident memory comes from one extra run under /usr/bin/time: a child
# forked from Python would report Python's own high-water mark. "-Annotate"
# writes ../Quillbrook, so running it in DIR/c/<name>/src writes
# DIR/c/<name>/Quillbrook, which is removed before every timed run (untimed):
# each run writes every copy anew, as into a fresh checkout, and a copy that
# another run left with the same text is no shortcut.

import argparse
import os
import platform
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

MB = 1 << 20
DEVNULL_ACTIONS = [
    (os.POSIX_SPAWN_OPEN, 0, "/dev/null", os.O_RDONLY, 0),
    (os.POSIX_SPAWN_OPEN, 1, "/dev/null", os.O_WRONLY, 0),
    (os.POSIX_SPAWN_OPEN, 2, "/dev/null", os.O_WRONLY, 0),
]
# Net time (whole-process time less that of the tiny folder) below which a
# scaling ratio says nothing: the run is then dominated by noise, and so fast
# that it cannot be the growth the ratio is meant to catch.
FLOOR_SECONDS = 0.005
# A sample is clean when the command had the CPU for this share of its wall
# time; less means that another process shared the CPU during the run.
CLEAN_SHARE = 0.8
# The targets: peak RSS within RSS_FACTOR times the largest file plus
# RSS_SLACK_MB ("a few MB": a run over one tiny file takes about 3.4 MB);
# time per MB at the larger size within GROWTH_LIMIT times that at the smaller.
RSS_FACTOR = 4
RSS_SLACK_MB = 5
GROWTH_LIMIT = 1.3
# Loop turns of the machine-ceiling work: about 0.07 s of one CPU.
SPIN_TURNS = 200000000


def log(msg):
    sys.stderr.write("[bench] " + msg + "\n")
    sys.stderr.flush()


class Result:
    """Median wall time of a command, or why there is none."""

    def __init__(self, seconds=None, runs=0, failure=None, contended=False):
        self.seconds = seconds
        self.runs = runs
        self.failure = failure  # None, or "timeout > 60 s", "exit 1", "signal 11"
        self.contended = contended

    def ok(self):
        return self.failure is None and self.seconds is not None


def run_once(cmd, cwd, timeout, cpus=None):
    """One run: (wall seconds, CPU seconds, failure text or None); with cpus,
    the child runs on that set of CPUs instead of this process's one."""
    holder = {}
    fired = threading.Event()

    def watchdog():
        if not fired.wait(timeout) and "pid" in holder:
            try:
                os.killpg(holder["pid"], signal.SIGKILL)
                holder["killed"] = True
            except ProcessLookupError:
                pass

    dog = threading.Thread(target=watchdog, daemon=True)
    dog.start()
    os.chdir(cwd)
    pinned = os.sched_getaffinity(0)
    if cpus:
        os.sched_setaffinity(0, cpus)
    t0 = time.perf_counter()
    try:
        pid = os.posix_spawn(cmd[0], cmd, os.environ, file_actions=DEVNULL_ACTIONS, setpgroup=0)
    finally:
        if cpus:
            os.sched_setaffinity(0, pinned)
    holder["pid"] = pid
    try:
        _, status, usage = os.wait4(pid, 0)
    except BaseException:
        # Interrupted (Ctrl-C reaches only us: the child has its own group).
        os.killpg(pid, signal.SIGKILL)
        os.waitpid(pid, 0)
        raise
    t1 = time.perf_counter()
    fired.set()
    dog.join()
    cpu = usage.ru_utime + usage.ru_stime
    if holder.get("killed"):
        return None, None, "timeout > %g s" % timeout
    if os.WIFSIGNALED(status):
        return t1 - t0, cpu, "signal %d" % os.WTERMSIG(status)
    code = os.WEXITSTATUS(status)
    return t1 - t0, cpu, (None if code == 0 else "exit %d" % code)


class Job:
    """One command of a group, with its samples: (wall seconds, CPU share)."""

    def __init__(self, key, cmd, cwd, strict=True, label=None, cpus=None):
        self.key = key
        # -Annotate writes ../Quillbrook: removed before each run.
        self.output = os.path.join(os.path.dirname(cwd), "Quillbrook") if "-Annotate" in cmd else None
        self.cpus = cpus
        self.label = label or key
        self.cmd = cmd
        self.cwd = cwd
        self.strict = strict
        self.samples = []
        self.failure = None

    def run(self, timeout):
        return run_once(self.cmd, self.cwd, timeout, self.cpus)

    def drop_output(self):
        if self.output:
            shutil.rmtree(self.output, ignore_errors=True)

    def clean(self):
        return [t for t, share in self.samples if share >= CLEAN_SHARE]

    def done(self, runs, min_total, max_runs):
        n = len(self.samples)
        total = sum(t for t, _ in self.samples)
        if n >= max_runs:
            return True
        if n < runs or total < min_total:
            return False
        return len(self.clean()) >= runs or n >= 3 * runs

    def result(self):
        if self.failure:
            return Result(None, len(self.samples), self.failure)
        clean = self.clean()
        if clean and 2 * len(clean) >= len(self.samples):
            return Result(statistics.median(clean), len(self.samples))
        return Result(statistics.median(t for t, _ in self.samples), len(self.samples),
                      contended=True)


def run_pinned(cpus, argvs):
    """One process for each argv, the k-th on the k-th CPU, output to
    /dev/null, all waited for: (their mean CPU seconds, failure or None)."""
    pinned = os.sched_getaffinity(0)
    children = []
    try:
        for cpu, argv in zip(cpus, argvs):
            os.sched_setaffinity(0, {cpu})
            children.append(os.posix_spawn(argv[0], argv, os.environ, file_actions=DEVNULL_ACTIONS))
    finally:
        os.sched_setaffinity(0, pinned)
    cpu_seconds = 0.0
    failure = None
    for pid in children:
        _, status, usage = os.wait4(pid, 0)
        cpu_seconds += usage.ru_utime + usage.ru_stime
        if status != 0:
            failure = "exit %d" % os.WEXITSTATUS(status)
    return cpu_seconds / len(children), failure


class CeilingJob(Job):
    """The same fixed CPU work (bench/spin.c) n times, one process on each of
    n CPUs, all starting their work at one moment. n times the time of one
    alone, divided by the time of n, is how many CPUs' work the machine gave
    n busy processes: on a virtual machine whose host serves other guests
    that is less than n, and no program scales past it."""

    def __init__(self, spin, n, cpus):
        Job.__init__(self, ("ceiling", n), [spin], os.getcwd(), label="machine ceiling on %d CPUs" % n,
                     cpus=set(cpus))

    def run(self, timeout):
        cpus = sorted(self.cpus)
        # Room to start them all before the work begins.
        start = time.clock_gettime_ns(time.CLOCK_MONOTONIC) + (2 + len(cpus)) * 1000000
        argvs = [[self.cmd[0], str(SPIN_TURNS), str(start)] for _ in cpus]
        cpu_each, failure = run_pinned(cpus, argvs)
        wall = (time.clock_gettime_ns(time.CLOCK_MONOTONIC) - start) / 1e9
        return wall, cpu_each, failure


class SplitJob(Job):
    """The same check in n separate processes: the corpus's files dealt into
    n folders of links, largest first to the lightest, and one --jobs=1
    process on each folder, each on one of n CPUs, all started together.
    What the machine gives that, start-up of each process included, is what
    splitting the tree by hand would get: a program sharing nothing between
    its workers can do no better."""

    def __init__(self, binary, corpus, n, cpus, root):
        Job.__init__(self, ("split", n), [binary], corpus.src, label="%s in %d processes" % (corpus.name, n),
                     cpus=set(cpus))
        self.folders = deal_files(corpus, n, root)

    def run(self, timeout):
        t0 = time.perf_counter()
        argvs = [[self.cmd[0], "-Rules", "--jobs=1", folder] for folder in self.folders]
        cpu_each, failure = run_pinned(sorted(self.cpus), argvs)
        return time.perf_counter() - t0, cpu_each, failure


def deal_files(corpus, n, root):
    """n folders under root holding links to the corpus's files, each file
    (largest first) to the folder with the fewest bytes so far."""
    folders = [os.path.join(root, "split-%s-%d" % (corpus.name, n), "part%02d" % k) for k in range(n)]
    shutil.rmtree(os.path.dirname(folders[0]), ignore_errors=True)
    for folder in folders:
        os.makedirs(folder)
    load = [0] * n
    for size, name in sorted(zip(corpus.sizes, corpus.files), key=lambda f: (-f[0], f[1])):
        k = load.index(min(load))
        load[k] += size
        os.symlink(os.path.join(corpus.src, name), os.path.join(folders[k], name))
    return folders


def fatal(job, failure):
    """A failure that ends the job: any for stylewarden and cat; for the
    peers, whose exit status is non-zero on findings, only a crash or a timeout."""
    return failure and (job.strict or not failure.startswith("exit"))


def machine_cpu_times():
    """The machine's CPU time counters (the "cpu" line of /proc/stat), or None."""
    try:
        with open("/proc/stat") as f:
            return [int(v) for v in f.readline().split()[1:]]
    except (OSError, ValueError):
        return None


def stolen_share(before, after):
    """The share of the busy CPU time that the hypervisor gave to others
    (steal) between two readings: on a shared virtual machine it tells how
    far a figure on many CPUs was the machine's and not the program's."""
    if not before or not after or len(before) < 8:
        return None
    delta = [b - a for a, b in zip(before, after)]
    idle = delta[3] + delta[4]
    busy = sum(delta[:8]) - idle
    return delta[7] / busy if busy > 0 else None


def run_group(jobs, runs, timeout, warmup=True, min_total=0.5, max_runs=300):
    """Runs the jobs round by round, one run of each per round, so that a
    change in the machine's load falls on all of them alike; a job leaves the
    rounds when it has `runs` clean samples and min_total seconds in all (or
    3 x runs samples, or max_runs). A sample is clean when the command had
    the CPU for at least CLEAN_SHARE of its wall time; the figure is the
    median of the clean samples, or of all when most were not clean."""
    active = []
    for j in jobs:
        if warmup:
            j.drop_output()
            _, _, failure = j.run(timeout)
            if fatal(j, failure):
                j.failure = failure
                log("  %s failed: %s" % (j.label, failure))
                continue
        active.append(j)
    while active:
        for j in list(active):
            j.drop_output()
            t, cpu, failure = j.run(timeout)
            if fatal(j, failure):
                j.failure = failure
                log("  %s failed: %s" % (j.label, failure))
                active.remove(j)
                continue
            share = cpu / t if t > 0 else 1.0
            # A run on n CPUs is clean when it had the CPU time of one at least.
            j.samples.append((t, share if not j.cpus else min(1.0, share)))
            if j.done(runs, min_total, max(runs, max_runs)):
                active.remove(j)
    return dict((j.key, j.result()) for j in jobs)


def peak_rss_mb(cmd, cwd, timeout):
    """Peak resident set of one run, in MB, or None."""
    timer = "/usr/bin/time"
    if not os.access(timer, os.X_OK):
        return None
    with tempfile.NamedTemporaryFile("r", suffix=".rss") as out:
        p = subprocess.Popen([timer, "-f", "%M", "-o", out.name] + cmd, cwd=cwd,
                             stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, start_new_session=True)
        try:
            p.wait(timeout)
        except subprocess.TimeoutExpired:
            os.killpg(p.pid, signal.SIGKILL)
            p.wait()
            return None
        text = out.read().split()
    try:
        return int(text[-1]) / 1024.0
    except (IndexError, ValueError):
        return None


def cpu_times():
    """Per-CPU (idle, total) jiffies from /proc/stat."""
    times = {}
    with open("/proc/stat") as f:
        for line in f:
            if line.startswith("cpu") and line[3:4].isdigit():
                parts = line.split()
                values = [int(v) for v in parts[1:]]
                times[int(parts[0][3:])] = (values[3] + values[4], sum(values))
    return times


def idlest_cpu(allowed, seconds=1.0):
    """The allowed CPU that was idle longest over a short look, and its idle
    share; CPU 0 (which serves most interrupts) only when it is clearly idler."""
    try:
        before = cpu_times()
        time.sleep(seconds)
        after = cpu_times()
    except OSError:
        return allowed[-1], None
    best = None
    for cpu in allowed:
        if cpu not in before or cpu not in after:
            continue
        idle = after[cpu][0] - before[cpu][0]
        total = after[cpu][1] - before[cpu][1]
        share = idle / total if total > 0 else 0.0
        score = share - (0.05 if cpu == 0 else 0.0)
        if best is None or score > best[0]:
            best = (score, cpu, share)
    if best is None:
        return allowed[-1], None
    return best[1], best[2]


def cpu_order(allowed, seconds=1.0):
    """The allowed CPUs, idlest first over a short look."""
    try:
        before = cpu_times()
        time.sleep(seconds)
        after = cpu_times()
    except OSError:
        return list(allowed)

    def idle_share(cpu):
        if cpu not in before or cpu not in after:
            return 0.0
        total = after[cpu][1] - before[cpu][1]
        return (after[cpu][0] - before[cpu][0]) / total if total > 0 else 0.0
    return sorted(allowed, key=idle_share, reverse=True)


class Corpus:
    def __init__(self, root, name):
        self.name = name
        self.dir = os.path.join(root, "c", name)
        self.src = os.path.join(self.dir, "src")
        self.files = sorted(f for f in os.listdir(self.src)
                            if (f.endswith(".cpp") or f.endswith(".h"))
                            and os.path.isfile(os.path.join(self.src, f)))
        self.sizes = [os.path.getsize(os.path.join(self.src, f)) for f in self.files]
        self.bytes = sum(self.sizes)
        self.largest = max(self.sizes) if self.sizes else 0

    def mb(self):
        return self.bytes / MB


class Bench:
    def __init__(self, a):
        self.a = a
        self.root = a.root
        self.bin = os.path.abspath(a.bin)
        self.base_bin = os.path.abspath(a.base_bin) if a.base_bin else None
        self.cat = shutil.which("cat")
        self.base = Corpus(a.root, "base")
        self.peers = []
        if not a.no_peers:
            for tool in ("cpplint", "vera++"):
                path = shutil.which(tool)
                if path:
                    self.peers.append((tool, path))
                else:
                    log("%s not found: its columns stay empty" % tool)

    def supports(self, option):
        """Whether the binary takes -Rules <option> <folder>."""
        try:
            return subprocess.run([self.bin, "-Rules", option, self.base.src],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                  timeout=self.a.timeout).returncode == 0
        except (OSError, subprocess.TimeoutExpired):
            return False

    def probe(self):
        """The options of the extended command line, where the binary has them:
        -Rules is timed with --jobs=1 (one file after the other) for the one-core
        figures, and the output formats are timed against the plain report."""
        self.one_job = ["--jobs=1"] if self.supports("--jobs=1") else []
        self.formats = self.supports("--format=gcc") and self.supports("--format=sarif")
        self.annotate_jobs = self.annotates_with("--jobs=1")
        self.keep_layout = self.annotates_with("--keep-layout")
        log("--jobs: %s; --format: %s; -Annotate --jobs: %s; --keep-layout: %s" % (
            "yes" if self.one_job else "no", "yes" if self.formats else "no",
            "yes" if self.annotate_jobs else "no", "yes" if self.keep_layout else "no"))

    def annotates_with(self, option):
        """Whether the binary takes -Annotate <option> (into a scratch folder)."""
        scratch = tempfile.mkdtemp()
        try:
            return subprocess.run([self.bin, "-Annotate", option, "--output",
                                   os.path.join(scratch, "out"), self.base.src],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                  timeout=self.a.timeout).returncode == 0
        except (OSError, subprocess.TimeoutExpired):
            return False
        finally:
            shutil.rmtree(scratch, ignore_errors=True)

    def sw(self, mode, extra=()):
        jobs = self.one_job if mode == "-Rules" else []
        return [self.bin, mode] + jobs + list(extra) + ["."]

    def sw_job(self, key, c, mode):
        return Job(key, self.sw(mode), c.src, label="%s %s" % (c.name, mode))

    def group(self, jobs, **kw):
        return run_group(jobs, self.a.runs, self.a.timeout, **kw)

    def rss(self, c, mode, timed=None):
        """Peak RSS of one run; none when the timed runs failed."""
        if timed is not None and not timed.ok():
            return None
        return peak_rss_mb(self.sw(mode), c.src, self.a.timeout)

    def drop_output(self, corpora):
        for c in corpora:
            shutil.rmtree(os.path.join(c.dir, "Quillbrook"), ignore_errors=True)

    def startup(self):
        log("startup: stylewarden on a folder of one tiny file")
        r = self.group([self.sw_job("rules", self.base, "-Rules"),
                        self.sw_job("annotate", self.base, "-Annotate")])
        r["rss"] = self.rss(self.base, "-Rules", r["rules"])
        self.drop_output([self.base])
        return r

    def peer_set(self, c):
        """The corpus itself, or a folder of hard links to its first files by
        name up to --peer-mb, so that slow peers finish in reasonable time."""
        limit = self.a.peer_mb * MB
        if c.bytes <= limit:
            return c
        pdir = os.path.join(c.dir, "peer", "src")
        os.makedirs(pdir, exist_ok=True)
        total = 0
        for f, size in zip(c.files, c.sizes):
            if total >= limit:
                break
            target = os.path.join(pdir, f)
            if not os.path.exists(target):
                try:
                    os.link(os.path.join(c.src, f), target)
                except OSError:
                    shutil.copyfile(os.path.join(c.src, f), target)
            total += size
        return Corpus(self.root, c.name + "/peer")

    def main_row(self, c):
        """-Rules, -Annotate and cat round by round; then the peers, with -Rules
        once more on the files they read when that is a subset."""
        log("%s (%.2f MB): -Rules, -Annotate, cat" % (c.name, c.mb()))
        row = {"corpus": c, "peers": {}}
        jobs = [self.sw_job("rules", c, "-Rules"), self.sw_job("annotate", c, "-Annotate"),
                Job("cat", [self.cat] + c.files, c.src, label=c.name + " cat")]
        if self.base_bin:
            jobs += [Job("base_rules", [self.base_bin, "-Rules", "."], c.src,
                         label=c.name + " base -Rules"),
                     Job("base_annotate", [self.base_bin, "-Annotate", "."], c.src,
                         label=c.name + " base -Annotate")]
        if self.keep_layout:
            jobs.append(Job("layout", self.sw("-Annotate", ["--keep-layout"]), c.src,
                            label=c.name + " -Annotate --keep-layout"))
        if self.formats:
            jobs += [Job(fmt_name, self.sw("-Rules", ["--format=" + fmt_name]), c.src,
                         label="%s --format=%s" % (c.name, fmt_name))
                     for fmt_name in ("gcc", "sarif")]
        p = self.peer_set(c) if self.peers else None
        if p is not None and p is not c:
            jobs.append(self.sw_job("peer_rules", p, "-Rules"))
        row.update(self.group(jobs))
        if p is not None:
            row["peer_corpus"] = p
            if p is c:
                row["peer_rules"] = row["rules"]
            log("%s: %s on %d files, %.2f MB, %d run%s" % (
                c.name, " and ".join(t for t, _ in self.peers), len(p.files), p.mb(),
                self.a.peer_runs, "" if self.a.peer_runs == 1 else "s"))
            row["peers"] = run_group([Job(tool, [path] + p.files, p.src, strict=False,
                                          label="%s %s" % (c.name, tool))
                                      for tool, path in self.peers],
                                     self.a.peer_runs, self.a.timeout * 10, warmup=False,
                                     min_total=0, max_runs=self.a.peer_runs)
        row["rss_rules"] = self.rss(c, "-Rules", row["rules"])
        row["rss_annotate"] = self.rss(c, "-Annotate", row["annotate"])
        self.drop_output([c])
        return row

    def jobs_table(self, c, counts, cpu_order, mode="-Rules"):
        """mode --jobs=n on n CPUs (the idlest ones) for each n, round by
        round, against --jobs=1 on this process's one CPU; in the same rounds,
        the machine's ceiling on the same CPUs."""
        log("%s (%d files, %.2f MB): %s --jobs over %s CPUs" % (
            c.name, len(c.files), c.mb(), mode, ", ".join(str(n) for n in counts)))
        jobs = []
        for n in counts:
            cpus = set(cpu_order[:n]) if n > 1 else None
            jobs.append(Job(n, [self.bin, mode, "--jobs=%d" % n, "."], c.src,
                            label="%s %s --jobs=%d" % (c.name, mode, n), cpus=cpus))
            if self.a.spin:
                jobs.append(CeilingJob(self.a.spin, n, cpus or os.sched_getaffinity(0)))
            if mode == "-Rules" and n > 1:
                jobs.append(SplitJob(self.bin, c, n, cpus, os.path.join(self.root, "split")))
        before = machine_cpu_times()
        r = self.group(jobs)
        self.drop_output([c])
        return {"corpus": c, "counts": counts, "results": r, "mode": mode,
                "stolen": stolen_share(before, machine_cpu_times())}

    def series(self, corpora, label):
        """Each mode over the tiny folder and all the corpora, round by round;
        returns (rows, the tiny-folder results of the same rounds)."""
        rows = [{"corpus": c} for c in corpora]
        base = {}
        for mode in ("-Rules", "-Annotate"):
            key = mode[1:].lower()
            log("%s: %s over %s" % (label, mode, ", ".join(c.name for c in corpora)))
            jobs = [self.sw_job("base", self.base, mode)]
            jobs += [self.sw_job(i, c, mode) for i, c in enumerate(corpora)]
            r = self.group(jobs)
            base[key] = r["base"]
            for i, row in enumerate(rows):
                row[key] = r[i]
        for row in rows:
            c = row["corpus"]
            row["rss_rules"] = self.rss(c, "-Rules", row["rules"])
            row["rss_annotate"] = self.rss(c, "-Annotate", row["annotate"])
        self.drop_output(corpora + [self.base])
        return rows, base


# ---- formatting ------------------------------------------------------------------

def fmt(x, digits=3):
    """Three significant digits, no exponent."""
    if x is None:
        return "n/a"
    if x == 0:
        return "0"
    mag = 0
    y = abs(x)
    while y >= 10:
        y /= 10
        mag += 1
    while y < 1:
        y *= 10
        mag -= 1
    decimals = max(0, digits - 1 - mag)
    text = "%.*f" % (decimals, x)
    if decimals and abs(float(text)) >= 10 ** (mag + 1):
        text = "%.*f" % (decimals - 1, x)  # 0.9999 rounds up to 1.00, not 1.000
    return text


def plural(n, word):
    return "%d %s%s" % (n, word, "" if n == 1 else "s")


def mbps(c, r):
    if r is None or not r.ok() or r.seconds <= 0:
        return None
    return c.mb() / r.seconds


def mark(r):
    """The footnote mark of a figure taken while the CPU was shared."""
    return "*" if r is not None and r.contended else ""


def failed(r):
    return "FAILED (%s)" % r.failure


def cell_mbps(c, r):
    if r is None:
        return "n/a"
    if not r.ok():
        return failed(r)
    return fmt(mbps(c, r)) + mark(r)


def ratio(x, y):
    if x is None or y is None or y == 0:
        return None
    return x / y


def net_seconds(r, base):
    """Time beyond the tiny-folder run of the same rounds."""
    if r is None or not r.ok():
        return None
    return max(0.0, r.seconds - (base.seconds if base is not None and base.ok() else 0.0))


def net_ms_per_mb(c, r, base):
    net = net_seconds(r, base)
    return None if net is None else 1000.0 * net / c.mb()


def cell_ms(c, r, base):
    if r is None:
        return "n/a"
    if not r.ok():
        return failed(r)
    return fmt(net_ms_per_mb(c, r, base)) + mark(r)


def growth(small_c, small_r, big_c, big_r, base):
    """(net time per MB at the big size over that at the small size, or None;
    PASS, MISS, flat or n/a). A run that takes less than FLOOR_SECONDS beyond
    startup at the big size is flat, which passes."""
    if big_r is None or small_r is None:
        return None, "n/a"
    if not big_r.ok() or not small_r.ok():
        return None, "MISS"
    if net_seconds(big_r, base) < FLOOR_SECONDS:
        return None, "flat"
    small = net_ms_per_mb(small_c, small_r, base)
    if not small:
        return None, "MISS"
    q = net_ms_per_mb(big_c, big_r, base) / small
    return q, ("PASS" if q <= GROWTH_LIMIT else "MISS")


def growth_ok(g):
    return g[1] in ("PASS", "flat")


def growth_cell(g):
    return fmt(g[0]) if g[0] is not None else g[1]


def rss_bound(c):
    return RSS_FACTOR * c.largest / MB + RSS_SLACK_MB


def cell_rss(row):
    a, b = row.get("rss_rules"), row.get("rss_annotate")
    return "%s / %s" % (fmt(a), fmt(b))


def loadavg():
    try:
        with open("/proc/loadavg") as f:
            return " ".join(f.read().split()[:3])
    except OSError:
        return "n/a"


def environment(a, bench):
    lines = []
    cpu = "unknown CPU"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    cpu = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    rev = "unknown revision"
    if a.repo:
        try:
            rev = subprocess.run(["git", "-C", a.repo, "rev-parse", "--short", "HEAD"],
                                 capture_output=True, text=True, check=True).stdout.strip()
            dirty = subprocess.run(["git", "-C", a.repo, "status", "--porcelain",
                                    "--untracked-files=no"],
                                   capture_output=True, text=True).stdout.strip()
            if dirty:
                rev += " with local changes"
        except (OSError, subprocess.CalledProcessError):
            pass
    lines.append("- Date: %s; machine: %s, %s, Linux %s." % (
        time.strftime("%Y-%m-%d %H:%M %Z"), cpu, plural(os.cpu_count() or 0, "CPU"),
        platform.release()))
    lines.append("- Pinned to CPU %d%s; load average %s at the start, %s at the end." % (
        a.cpu, (" (%d%% idle when chosen)" % round(100 * a.cpu_idle))
        if a.cpu_idle is not None else "", a.load_start, a.load_end))
    lines.append("- Stylewarden: revision %s, Release build%s." % (
        rev, "; the base revision %s built the same way from git" % a.base_rev
        if a.base_bin else ""))
    versions = []
    for tool, path in bench.peers:
        try:
            out = subprocess.run([path, "--version"], capture_output=True, text=True,
                                 timeout=30)
            text = (out.stdout + out.stderr).strip().splitlines()
            v = [w for w in " ".join(text).split() if w[:1].isdigit()]
            versions.append("%s %s" % (tool, v[0] if v else "(version unknown)"))
        except (OSError, subprocess.TimeoutExpired):
            versions.append(tool)
    if versions:
        lines.append("- Peers: %s, default options, all the files on one command line; "
                     "median of %s, on each folder's first files by name up to %s MB." % (
                         ", ".join(versions), plural(a.peer_runs, "run"), fmt(a.peer_mb)))
    else:
        lines.append("- Peers: not measured%s." % (" (--no-peers)" if a.no_peers else
                                                   " (cpplint and vera++ are not installed)"))
    lines.append("- Stylewarden and cat: whole-process wall time, output to /dev/null; after "
                 "one warm-up run, the commands compared in a table run in turns, and each "
                 "figure is the median of at least %s (more for short runs, up to 0.5 s in "
                 "all)." % plural(a.runs, "run"))
    lines.append("- MB = 2^20 bytes of the folder's *.cpp and *.h files; MB/s = MB / median "
                 "seconds.")
    if a.note:
        lines.append("- " + a.note)
    return lines


# ---- the report --------------------------------------------------------------------

def speedup(slow, fast):
    """How many times faster fast ran than slow, or None."""
    if slow is None or fast is None or not slow.ok() or not fast.ok() or fast.seconds <= 0:
        return None
    return slow.seconds / fast.seconds


def machine_ceiling(jobs_row, n):
    """n times the time of the ceiling work on one CPU over its time on n, or None."""
    one = jobs_row["results"].get(("ceiling", 1))
    many = jobs_row["results"].get(("ceiling", n))
    q = speedup(one, many)
    return None if q is None else n * q


def cost_percent(plain, other):
    """How much longer other ran than plain, in per cent, or None."""
    if plain is None or other is None or not plain.ok() or not other.ok() or plain.seconds <= 0:
        return None
    return 100.0 * (other.seconds / plain.seconds - 1)


def report(a, bench, startup, main_rows, series, onefile, hurt_rows, jobs_rows):
    out = []
    w = out.append
    w("# Stylewarden benchmark")
    w("")
    out.extend(environment(a, bench))
    w("- Startup (a folder of one three-line file): -Rules %s ms, -Annotate %s ms; peak RSS %s MB." % (
        fmt(1000 * startup["rules"].seconds) if startup["rules"].ok() else "n/a",
        fmt(1000 * startup["annotate"].seconds) if startup["annotate"].ok() else "n/a",
        fmt(startup["rss"])))
    w("")
    contended = []

    def note_marks(results):
        if any(r is not None and r.contended for r in results):
            contended.append(True)

    if main_rows:
        w("## Throughput")
        w("")
        w("| Corpus | Files | Size MB | Largest file MB | -Rules MB/s | -Annotate MB/s | "
          "cpplint MB/s | vera++ MB/s | cat MB/s | Rules/vera++ | Rules/cpplint | cat/Rules | "
          "Peak RSS MB (Rules / Annotate) |")
        w("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
        notes = []
        for row in main_rows:
            c, p = row["corpus"], row.get("peer_corpus")
            cells = [c.name, str(len(c.files)), fmt(c.mb()), fmt(c.largest / MB),
                     cell_mbps(c, row["rules"]), cell_mbps(c, row["annotate"])]
            for tool in ("cpplint", "vera++"):
                r = row["peers"].get(tool)
                cells.append(cell_mbps(p, r) if r is not None else "n/a")
            cells += [cell_mbps(c, row["cat"]), fmt(row["ratio_vera"]),
                      fmt(row["ratio_cpplint"]), fmt(row["cat_over_rules"]), cell_rss(row)]
            note_marks([row["rules"], row["annotate"], row["cat"], row.get("peer_rules")] +
                       list(row["peers"].values()))
            w("| " + " | ".join(cells) + " |")
            if p is not None and p is not c:
                notes.append("%s: the peers read its first %s by name (%s MB); the ratios to "
                             "them use -Rules on the same files (%s MB/s)." % (
                                 c.name, plural(len(p.files), "file"), fmt(p.mb()),
                                 fmt(mbps(p, row["peer_rules"]))))
        w("")
        w("Rules/peer: -Rules MB/s over the peer's MB/s on the same files. cat/Rules: cat's "
          "MB/s over -Rules MB/s, how many times faster merely reading the files is.")
        for n in notes:
            w("")
            w(n)
        w("")

    def scaling_table(title, rows, base):
        w("## " + title)
        w("")
        w("Net time: whole-process time less that of a folder of one three-line file, "
          "measured in the same rounds (-Rules %s ms, -Annotate %s ms)." % (
              fmt(1000 * base["rules"].seconds) if base["rules"].ok() else "n/a",
              fmt(1000 * base["annotate"].seconds) if base["annotate"].ok() else "n/a"))
        w("")
        first = fmt(rows[0]["corpus"].mb())
        w("| Size MB | Files | -Rules net ms/MB | -Annotate net ms/MB | Rules ratio to %s MB | "
          "Annotate ratio to %s MB | Peak RSS MB (Rules / Annotate) |" % (first, first))
        w("|---:|---:|---:|---:|---:|---:|---:|")
        for row in rows:
            c = row["corpus"]
            note_marks([row["rules"], row["annotate"]])
            w("| " + " | ".join([fmt(c.mb()), str(len(c.files)),
                                 cell_ms(c, row["rules"], base["rules"]),
                                 cell_ms(c, row["annotate"], base["annotate"]),
                                 growth_cell(row["growth_rules"]),
                                 growth_cell(row["growth_annotate"]), cell_rss(row)]) + " |")
        w("")

    if main_rows and any("base_rules" in row for row in main_rows):
        w("## Against the base revision %s, both on one CPU" % a.base_rev)
        w("")
        w("| Corpus | -Rules MB/s | base -Rules MB/s | Rules speedup | -Annotate MB/s | "
          "base -Annotate MB/s | Annotate speedup |")
        w("|---|---:|---:|---:|---:|---:|---:|")
        for row in main_rows:
            c = row["corpus"]
            note_marks([row["rules"], row["annotate"], row.get("base_rules"),
                        row.get("base_annotate")])
            w("| " + " | ".join([c.name, cell_mbps(c, row["rules"]),
                                 cell_mbps(c, row.get("base_rules")),
                                 fmt(speedup(row.get("base_rules"), row["rules"])),
                                 cell_mbps(c, row["annotate"]),
                                 cell_mbps(c, row.get("base_annotate")),
                                 fmt(speedup(row.get("base_annotate"), row["annotate"]))]) + " |")
        w("")
        w("-Rules is timed with --jobs=1: one file after the other, as the base revision "
          "checks them.")
        w("")

    if main_rows and any("gcc" in row for row in main_rows):
        w("## Output formats against the plain report")
        w("")
        w("| Corpus | report MB/s | --format=gcc MB/s | gcc cost % | --format=sarif MB/s | "
          "sarif cost % |")
        w("|---|---:|---:|---:|---:|---:|")
        for row in main_rows:
            c = row["corpus"]
            note_marks([row.get("gcc"), row.get("sarif")])
            w("| " + " | ".join([c.name, cell_mbps(c, row["rules"]),
                                 cell_mbps(c, row.get("gcc")),
                                 fmt(cost_percent(row["rules"], row.get("gcc"))),
                                 cell_mbps(c, row.get("sarif")),
                                 fmt(cost_percent(row["rules"], row.get("sarif")))]) + " |")
        w("")

    if main_rows and any("layout" in row for row in main_rows):
        w("## -Annotate --keep-layout against -Annotate")
        w("")
        w("| Corpus | -Annotate MB/s | --keep-layout MB/s | --keep-layout time over -Annotate |")
        w("|---|---:|---:|---:|")
        for row in main_rows:
            c = row["corpus"]
            note_marks([row["annotate"], row.get("layout")])
            w("| " + " | ".join([c.name, cell_mbps(c, row["annotate"]), cell_mbps(c, row.get("layout")),
                                 fmt(speedup(row.get("layout"), row["annotate"]))]) + " |")
        w("")

    for jr in jobs_rows:
        c = jr["corpus"]
        mode = jr.get("mode", "-Rules")
        w("## Files side by side, %s: %s (%d files, %s MB)" % (mode, c.name, len(c.files), fmt(c.mb())))
        w("")
        w("%s --jobs=n on n CPUs, the idlest ones; speedup against --jobs=1 on one CPU." % mode)
        if jr.get("stolen") is not None:
            w(" While the table ran, the hypervisor took %s%% of the busy CPU time of this "
              "virtual machine for others (steal)." % fmt(100 * jr["stolen"]))
        if ("ceiling", 1) in jr["results"]:
            w(" The machine ceiling is how many CPUs' work the machine gave n processes of "
              "pure CPU work on the same CPUs, in the same rounds: no program scales past it.")
        split = any(k[0] == "split" for k in jr["results"] if isinstance(k, tuple))
        if split:
            w(" n processes: the same files dealt into n folders, largest first, one --jobs=1 "
              "process on each, on the same CPUs in the same rounds; their speedup is what "
              "splitting the tree by hand would give.")
        w("")
        w("| --jobs | CPUs | Wall ms | MB/s | Speedup | Machine ceiling | Share of ceiling % |" +
          (" n processes speedup | Against n processes |" if split else ""))
        w("|---:|---:|---:|---:|---:|---:|---:|" + ("---:|---:|" if split else ""))
        one = jr["results"].get(1)
        for n in jr["counts"]:
            r = jr["results"][n]
            apart = jr["results"].get(("split", n))
            note_marks([r, jr["results"].get(("ceiling", n)), apart])
            q, top = speedup(one, r), machine_ceiling(jr, n)
            row = "| %d | %d | %s | %s | %s | %s | %s |" % (
                n, n, (fmt(1000 * r.seconds) + mark(r)) if r.ok() else failed(r),
                cell_mbps(c, r), fmt(q), fmt(top),
                fmt(None if q is None or not top else 100 * q / top))
            if split:
                qs = 1.0 if n == 1 else speedup(one, apart)
                row += " %s | %s |" % (fmt(qs) + (mark(apart) if apart else ""),
                                       fmt(None if q is None or not qs else q / qs))
            w(row)
        w("")

    if series[0]:
        scaling_table("Scaling: generated folders", *series)
    if onefile[0]:
        scaling_table("Scaling: one generated file", *onefile)

    if hurt_rows:
        w("## Inputs built to hurt")
        w("")
        w("Each input at two sizes: net time per MB at both (less the time of a folder of one "
          "three-line file, measured in the same rounds), and the ratio of the larger to the smaller; \"flat\": less than %g ms "
          "beyond startup even at the larger size." % (1000 * FLOOR_SECONDS))
        w("")
        w("| Input | Size MB (small / full) | -Rules net ms/MB (small / full) | Rules ratio | "
          "-Annotate net ms/MB (small / full) | Annotate ratio | "
          "Peak RSS MB, full (Rules / Annotate) | RSS bound MB |")
        w("|---|---:|---:|---:|---:|---:|---:|---:|")
        for row in hurt_rows:
            s, f, base = row["small"], row["full"], row["base"]
            cells = [row["label"], "%s / %s" % (fmt(s["corpus"].mb()), fmt(f["corpus"].mb()))]
            for mode in ("rules", "annotate"):
                note_marks([s[mode], f[mode]])
                cells += ["%s / %s" % (cell_ms(s["corpus"], s[mode], base[mode]),
                                       cell_ms(f["corpus"], f[mode], base[mode])),
                          growth_cell(f["growth_" + mode])]
            cells += [cell_rss(f), fmt(rss_bound(f["corpus"]))]
            w("| " + " | ".join(cells) + " |")
        w("")

    if contended:
        w("\\* The CPU was shared during most runs of this figure (the command had the CPU "
          "for less than %d%% of its wall time): another process ran on the same CPU, so the "
          "figure is slower than it should be." % round(100 * CLEAN_SHARE))
        w("")
    out.extend(targets(main_rows, series[0], onefile[0], hurt_rows, jobs_rows))
    return "\n".join(out) + "\n"


def verdict_of(parts):
    """parts: list of (text, True/False/None); None means not measured."""
    if not parts:
        return "INCOMPLETE"
    if any(ok is False for _, ok in parts):
        return "MISS"
    if any(ok is None for _, ok in parts):
        return "INCOMPLETE"
    return "PASS"


# The folders of real code among the corpora; the others are generated.
REAL_CODE = ("libstdcxx", "googletest")


def targets(main_rows, series_rows, one_rows, hurt_rows, jobs_rows):
    out = ["## Targets", ""]

    # 1. -Rules speed, against the peers and against cat, on libstdc++ and
    #    on the largest generated folder.
    parts = []
    real = [row for row in main_rows if row["corpus"].name in REAL_CODE]
    chosen = list(real)
    gen = [row for row in main_rows if row["corpus"].name.startswith("gen-")]
    if gen:
        chosen.append(max(gen, key=lambda row: row["corpus"].bytes))
    for row in chosen:
        c = row["corpus"]
        v = mbps(c, row["rules"])
        parts.append(("%s: -Rules %s MB/s (>= 100)" % (c.name, fmt(v)),
                      v is not None and v >= 100))
        for key, tool, least in (("ratio_vera", "vera++", 150),
                                 ("ratio_cpplint", "cpplint", 300)):
            q = row[key]
            parts.append(("%s x %s (>= %d)" % (fmt(q), tool, least),
                          None if q is None else q >= least))
        q = row["cat_over_rules"]
        parts.append(("cat/Rules %s (<= 10)" % fmt(q), None if q is None else q <= 10))
    out.append("1. %s: %s." % (verdict_of(parts),
                               "; ".join(t for t, _ in parts) or "nothing measured"))

    # 2. -Annotate speed on every corpus of the throughput table.
    parts = []
    for row in main_rows:
        c = row["corpus"]
        v = mbps(c, row["annotate"])
        parts.append(("%s %s MB/s" % (c.name, fmt(v)), v is not None and v >= 50))
    out.append("2. %s: -Annotate at least 50 MB/s: %s." % (
        verdict_of(parts), "; ".join(t for t, _ in parts) or "nothing measured"))

    # 3. Linear growth: the generated folders and the inputs built to hurt.
    parts = []
    if len(series_rows) >= 2:
        s, b = series_rows[0]["corpus"], series_rows[-1]["corpus"]
        for mode in ("rules", "annotate"):
            g = series_rows[-1]["growth_" + mode]
            parts.append(("folders %s MB / %s MB -%s %s" % (
                fmt(b.mb()), fmt(s.mb()), mode.capitalize(), growth_cell(g)), growth_ok(g)))
    for row in hurt_rows:
        if row["extra"]:
            continue
        for mode in ("rules", "annotate"):
            g = row["full"]["growth_" + mode]
            parts.append(("%s -%s %s" % (row["kind"], mode.capitalize(), growth_cell(g)),
                          growth_ok(g)))
    out.append("3. %s: time per MB at the larger size within %g times that at the smaller: "
               "%s." % (verdict_of(parts), GROWTH_LIMIT,
                        "; ".join(t for t, _ in parts) or "nothing measured"))

    # 4. Peak memory on every corpus measured.
    parts = []
    worst = None
    rows = list(main_rows) + list(series_rows) + list(one_rows)
    for row in hurt_rows:
        rows += [row["small"], row["full"]]
    for row in rows:
        c = row["corpus"]
        for key, mode in (("rss_rules", "-Rules"), ("rss_annotate", "-Annotate")):
            v = row.get(key)
            if v is None:
                parts.append(("", None))
                continue
            bound = rss_bound(c)
            parts.append(("", v <= bound))
            if worst is None or v / bound > worst[0]:
                worst = (v / bound, c.name, mode, v, bound)
    over = sum(1 for _, ok in parts if ok is False)
    text = "no figure"
    if worst:
        text = "closest to the bound: %s %s, %s MB of %s MB" % (
            worst[1], worst[2], fmt(worst[3]), fmt(worst[4]))
    out.append("4. %s: peak RSS within %d times the largest file plus %d MB, on every "
               "corpus and in both modes (%s, %d over the bound); %s." % (
                   verdict_of(parts), RSS_FACTOR, RSS_SLACK_MB, plural(len(parts), "figure"),
                   over, text))

    # 5. One CPU against the base revision: -Rules --jobs=1 at least twice as
    #    fast on real code (the libstdc++ headers, the googletest sources),
    #    -Annotate at least 1.5 times. The largest generated folder is shown
    #    beside them, not judged: it is no real code.
    parts = []
    for row in real:
        if "base_rules" not in row:
            continue
        c = row["corpus"]
        for key, base_key, least in (("rules", "base_rules", 2), ("annotate", "base_annotate", 1.5)):
            q = speedup(row.get(base_key), row[key])
            parts.append(("%s -%s %s x base (>= %s)" % (c.name, key.capitalize(), fmt(q), fmt(least)),
                          None if q is None else q >= least))
    shown = []
    for row in chosen:
        if row in real or "base_rules" not in row:
            continue
        shown.append("%s -Rules %s x, -Annotate %s x" % (
            row["corpus"].name, fmt(speedup(row.get("base_rules"), row["rules"])),
            fmt(speedup(row.get("base_annotate"), row["annotate"]))))
    out.append("5. %s: one CPU against the base revision, on real code: %s.%s" % (
        verdict_of(parts), "; ".join(t for t, _ in parts) or "not measured (no base binary or no real code)",
        (" Generated code, shown and not judged: %s." % "; ".join(shown)) if shown else ""))

    # 6. Files side by side, on a folder of at least 200 files and 10 MB:
    #    at least 1.7 times on 2 CPUs and 8 times on all (15 or more).
    parts = []
    for jr in jobs_rows:
        c = jr["corpus"]
        if len(c.files) < 200 or c.mb() < 10 or jr.get("mode", "-Rules") != "-Rules":
            continue
        one = jr["results"].get(1)
        for n, least in ((2, 1.7), (max(jr["counts"]), 8)):
            if n not in jr["results"] or (n == max(jr["counts"]) and n < 15):
                continue
            q = speedup(one, jr["results"][n])
            top = machine_ceiling(jr, n)
            stolen = "" if top is None else ", machine ceiling %s x" % fmt(top)
            apart = speedup(one, jr["results"].get(("split", n)))
            stolen += "" if apart is None else ", %d processes %s x" % (n, fmt(apart))
            stolen += "" if jr.get("stolen") is None else ", steal %s %%" % fmt(100 * jr["stolen"])
            parts.append(("%s on %d CPUs %s x (>= %s%s)" % (c.name, n, fmt(q), fmt(least), stolen),
                          None if q is None else q >= least))
    out.append("6. %s: -Rules on several CPUs against one: %s." % (
        verdict_of(parts), "; ".join(t for t, _ in parts) or
        "not measured (needs --jobs, a folder of 200 files and 10 MB, and 15 CPUs for the 8 x)"))

    # 7. The output formats cost at most 10 % over the plain report.
    parts = []
    for row in main_rows:
        for name in ("gcc", "sarif"):
            if name not in row:
                continue
            q = cost_percent(row["rules"], row[name])
            parts.append(("%s %s %s %%" % (row["corpus"].name, name, fmt(q)),
                          None if q is None else q <= 10))
    out.append("7. %s: --format=gcc and --format=sarif within 10 %% of the plain report: %s." % (
        verdict_of(parts), "; ".join(t for t, _ in parts) or "not measured (no --format)"))

    # Checks of our own, beyond the targets.
    extra = []
    if len(one_rows) >= 2:
        s, b = one_rows[0]["corpus"], one_rows[-1]["corpus"]
        for mode in ("rules", "annotate"):
            g = one_rows[-1]["growth_" + mode]
            extra.append(("one file %s MB / %s MB -%s %s" % (
                fmt(b.mb()), fmt(s.mb()), mode.capitalize(), growth_cell(g)), growth_ok(g)))
    for row in hurt_rows:
        if not row["extra"]:
            continue
        for mode in ("rules", "annotate"):
            g = row["full"]["growth_" + mode]
            extra.append(("%s -%s %s" % (row["kind"], mode.capitalize(), growth_cell(g)),
                          growth_ok(g)))
    if extra:
        out.append("")
        out.append("Beyond the targets, the same growth limit on a single growing file and on "
                   "a class of many virtual functions: %s: %s." % (
                       verdict_of(extra), "; ".join(t for t, _ in extra)))
    out.append("")
    return out


EXTRA_KINDS = ("virtuals",)


def hurt_label(kind, small, full):
    """What the input holds at its two sizes."""
    def n(count, scale):
        return "{:,}".format(int(count * scale))
    counts = {
        "oneline": ("one line of realistic code", None),
        "braces": ("nested braces: %s / %s", 100000),
        "templates": ("`template <class T>` declarations: %s / %s", 50000),
        "longsemi": ("tokens in one semi-expression: %s / %s", 1000000),
        "ffbytes": ("0xFF bytes", None),
        "virtuals": ("virtual functions in one class: %s / %s (extra)", 50000),
    }
    text, count = counts.get(kind, (kind, None))
    return text % (n(count, small), n(count, full)) if count else text


def add_growth(rows, base):
    for row in rows:
        for mode in ("rules", "annotate"):
            row["growth_" + mode] = growth(rows[0]["corpus"], rows[0][mode], row["corpus"],
                                           row[mode], base[mode])


def add_ratios(row):
    c, p = row["corpus"], row.get("peer_corpus")
    rules_on_peer_set = mbps(p, row.get("peer_rules")) if p is not None else None
    for tool, key in (("vera++", "ratio_vera"), ("cpplint", "ratio_cpplint")):
        r = row["peers"].get(tool)
        row[key] = ratio(rules_on_peer_set, mbps(p, r)) if r is not None else None
    row["cat_over_rules"] = ratio(mbps(c, row["cat"]), mbps(c, row["rules"]))


def main():
    ap = argparse.ArgumentParser(description="Times the benchmark corpora.")
    ap.add_argument("--bin", required=True)
    ap.add_argument("--root", required=True)
    ap.add_argument("--main", default="")
    ap.add_argument("--series", default="")
    ap.add_argument("--onefile", default="")
    ap.add_argument("--hurt", default="")
    ap.add_argument("--hurt-small", type=float, default=0.0625)
    ap.add_argument("--hurt-full", type=float, default=1)
    ap.add_argument("--runs", type=int, default=7)
    ap.add_argument("--peer-runs", type=int, default=3)
    ap.add_argument("--peer-mb", type=float, default=5)
    ap.add_argument("--no-peers", action="store_true")
    ap.add_argument("--timeout", type=float, default=60)
    ap.add_argument("--cpu", type=int, default=-1)
    ap.add_argument("--repo", default="")
    ap.add_argument("--note", default="")
    ap.add_argument("--base-bin", default="")
    ap.add_argument("--base-rev", default="")
    ap.add_argument("--jobs-corpora", default="")
    ap.add_argument("--spin", default="")
    a = ap.parse_args()
    a.root = os.path.abspath(a.root)
    a.load_start = loadavg()

    allowed = sorted(os.sched_getaffinity(0))
    a.cpu_idle = None
    if a.cpu < 0 or a.cpu not in allowed:
        a.cpu, a.cpu_idle = idlest_cpu(allowed)
    os.sched_setaffinity(0, {a.cpu})
    log("pinned to CPU %d" % a.cpu)
    bench = Bench(a)
    bench.probe()

    startup = bench.startup()
    main_rows = [bench.main_row(Corpus(a.root, n)) for n in a.main.split()]
    for row in main_rows:
        add_ratios(row)
    series = ([], None)
    if a.series.split():
        series = bench.series([Corpus(a.root, "gen-" + m) for m in a.series.split()],
                              "folders")
        add_growth(*series)
    onefile = ([], None)
    if a.onefile.split():
        onefile = bench.series([Corpus(a.root, "one-" + m) for m in a.onefile.split()],
                               "one file")
        add_growth(*onefile)
    hurt_rows = []
    for kind in a.hurt.split():
        rows, base = bench.series([Corpus(a.root, "hurt-%s-small" % kind),
                                   Corpus(a.root, "hurt-%s-full" % kind)], kind)
        add_growth(rows, base)
        hurt_rows.append({"kind": kind, "label": hurt_label(kind, a.hurt_small, a.hurt_full),
                          "extra": kind in EXTRA_KINDS, "small": rows[0], "full": rows[1],
                          "base": base})
    jobs_rows = []
    if bench.one_job and a.jobs_corpora.split():
        order = cpu_order(allowed)
        counts = sorted(set(n for n in (1, 2, 4, 8, len(allowed)) if n <= len(allowed)))
        for name in a.jobs_corpora.split():
            jobs_rows.append(bench.jobs_table(Corpus(a.root, name), counts, order))
        # -Annotate on the same corpora, shown and not judged.
        for name in a.jobs_corpora.split() if bench.annotate_jobs else []:
            jobs_rows.append(bench.jobs_table(Corpus(a.root, name), counts, order, "-Annotate"))
    a.load_end = loadavg()

    sys.stdout.write(report(a, bench, startup, main_rows, series, onefile, hurt_rows, jobs_rows))
    sys.stdout.flush()
    return 0


if __name__ == "__main__":
    sys.exit(main())
