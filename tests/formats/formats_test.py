#!/usr/bin/env python3
# formats_test.py: the machine-readable outputs against the plain report.
#
# Usage: formats_test.py <check> <stylewarden> <repo>
#   parity  for each file and rule, --format=gcc prints exactly as many lines
#           as the plain report has entries (the gcc run given what the
#           two-argument run takes: --extensions=cpp --headers=h, no
#           configuration file, no report of markers that allow nothing): on every
#           fixture whose run
#           completes, our own source folders, tinyxml2 (../shared/corpus) and
#           the libstdc++ headers of this machine (bits/, copied flat)
#   sarif   the SARIF log validates against the SARIF 2.1.0 schema kept in
#           tests/formats, and its results equal the gcc lines, in order; the
#           log of a run that fails part way validates too
#   trees   --recursive gives the diagnostics of running each folder of the
#           tree in walk order; explicit files give those files' diagnostics
#   utf8    every gcc line and SARIF log decodes as strict UTF-8, whatever the
#           bytes of names and sources: those of every fixture, of sources
#           and names built to be invalid UTF-8, and the committed expected
#           outputs of gcc and SARIF runs (fixtures and bad inputs). Every
#           other check fails a gcc or SARIF output that does not decode.
#   multitool <Sarif.Multitool>
#           every SARIF log of the suite (the sarif check's and the fixtures'
#           expected ones) passes Microsoft's SARIF validator under its own
#           rules and GitHub's (rule kinds Sarif, Gh, Ghas) with no error;
#           the warnings and notes that remain are counted by rule
# Exit status 0 on success, 1 on a failure, 77 when a required tool is missing.

import codecs
import glob
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import urllib.parse

GCC_LINE = re.compile(r"^(.*):(\d+):(\d+): warning: (.*) \[([a-z-]+)\]$")
HEADINGS = {
    "Possibility that this file does not contain Manual and Maintanence Page.": "manual-page",
    "MISSING #ifndef preprocessor statement": "include-guard",
    "MISSING #ifdef TEST preprocessor statement.": "test-stub",
    "Non Const Global Data found:": "global-data",
    "MISSING initialization lists on all non-default constructors:": "ctor-init-list",
    "Class MISSING virtual destructor if it has any virtual functions:": "virtual-dtor",
    "Virtual Overloaded Function Found:": "virtual-overload",
}
failures = []


def latin1_fallback(error):
    """Invalid UTF-8 bytes decode as the code point of the same number, as the SARIF log writes them."""
    return "".join(chr(b) for b in error.object[error.start:error.end]), error.end


codecs.register_error("latin1fallback", latin1_fallback)


def decoded(data):
    return data.decode("utf-8", "latin1fallback")


def exactly_decoded(data):
    """Text whose invalid UTF-8 bytes are kept as lone surrogates, so encoded() gives the bytes back."""
    return data.decode("utf-8", "surrogateescape")


def encoded(text):
    return text.encode("utf-8", "surrogateescape")


def utf8_length(data, at):
    """The length of the well-formed UTF-8 sequence at data[at] (a byte of 0x80 or above), or 0."""
    lead = data[at]
    length = 2 if 0xC2 <= lead <= 0xDF else 3 if 0xE0 <= lead <= 0xEF else 4 if 0xF0 <= lead <= 0xF4 else 0
    try:
        if length and at + length <= len(data):
            data[at:at + length].decode("utf-8")
            return length
    except UnicodeDecodeError:
        pass
    return 0


def bytes_escaped(data):
    """As both gcc and SARIF write a text's bytes: a backslash as \\\\, every byte of an invalid UTF-8
    sequence as \\xHH, the rest as it is."""
    out, at = [], 0
    while at < len(data):
        byte = data[at]
        length = utf8_length(data, at) if byte >= 0x80 else 1
        if byte == 0x5C:
            out.append("\\\\")
        elif length == 0:
            out.append("\\x%02X" % byte)
            length = 1
        else:
            out.append(data[at:at + length].decode("utf-8"))
        at += length
    return "".join(out)


def escaped(text):
    """Control characters as the gcc lines write them."""
    letters = {"\n": "\\n", "\r": "\\r", "\t": "\\t"}
    return "".join(letters.get(c, "\\x%02X" % ord(c)) if ord(c) < 0x20 or ord(c) == 0x7F else c for c in text)


def line_escaped(text):
    """A name or message as a gcc line writes it, from its bytes."""
    return escaped(bytes_escaped(encoded(text)))


def line_unescaped(text):
    """The bytes that a gcc line's escaped text stands for."""
    letters = {"n": b"\n", "r": b"\r", "t": b"\t", "\\": b"\\"}
    out, at = bytearray(), 0
    while at < len(text):
        if text[at] == "\\" and text[at + 1:at + 2] in letters:
            out += letters[text[at + 1]]
            at += 2
        elif text[at] == "\\" and text[at + 1:at + 2] == "x":
            out.append(int(text[at + 2:at + 4], 16))
            at += 4
        else:
            out += text[at].encode("utf-8")
            at += 1
    return bytes(out)


def machine_format(args):
    return any(arg in ("--format=gcc", "--format=sarif") for arg in args)


def require_utf8(label, data):
    try:
        data.decode("utf-8")
    except UnicodeDecodeError as error:
        failures.append("%s: not valid UTF-8 at byte %d: %r" % (label, error.start,
                                                                 data[max(0, error.start - 20):error.start + 20]))


def run(binary, args, cwd, exact=False):
    """Status, standard output and standard error; a gcc or SARIF output must be valid UTF-8. exact keeps the
    bytes of an output that is not (the plain report's names) for encoded()."""
    done = subprocess.run([binary] + args, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if machine_format(args):
        require_utf8("%s in %s" % (" ".join(args), cwd), done.stdout)
    decode = exactly_decoded if exact else decoded
    return done.returncode, decode(done.stdout), decode(done.stderr)


def entries_of(rule, body):
    """How many entries a rule's report body (the text after its heading) holds."""
    if rule in ("manual-page", "include-guard", "test-stub"):
        return 1
    if rule == "global-data":
        return body.count("\n\t") - 1
    if rule == "virtual-overload":
        return body.count("\n\tVirtual Overloaded Function Found in Class: ")
    return body.count("\n\t")


def report_counts(report):
    """(bare name, rule id) -> number of entries, from a plain report."""
    counts = {}
    sections = report.split("\n\n\nPROCESSING FILE: ")[1:]
    for section in sections:
        name, _, rest = section.partition("\n")
        rest = rest.split("\n", 1)[1] if "\n" in rest else ""
        rest = rest.split("\n\n\n\n\n\n\n\n\n\n\n\nPROCESSING FILES IN FOLDER:")[0]
        for part in rest.split("\n---->")[1:]:
            for heading, rule in HEADINGS.items():
                if part.startswith(heading):
                    key = (name, rule)
                    counts[key] = counts.get(key, 0) + entries_of(rule, part[len(heading):])
                    break
            else:
                failures.append("unknown report section: %r" % part[:60])
    return counts


def gcc_findings(output):
    findings = []
    for line in output.splitlines():
        match = GCC_LINE.match(line)
        if not match:
            failures.append("not a diagnostic line: %r" % line)
            continue
        findings.append((match.group(1), int(match.group(2)), int(match.group(3)), match.group(4), match.group(5)))
    return findings


def gcc_counts(output):
    counts = {}
    for path, _, _, _, rule in gcc_findings(output):
        key = (os.path.basename(path), rule)
        counts[key] = counts.get(key, 0) + 1
    return counts


def real_folders(repo, work):
    """(label, cwd, folder argument) of the real code checked."""
    folders = []
    for name in ["shell", "filesystem", "scanning", "parsing", "rules", "settings", "annotation", "Helper"]:
        folders.append(("ours/" + name, repo, name))
    for corpus in [os.path.join(repo, "..", "shared", "corpus", "tinyxml2"), "/work/shared/corpus/tinyxml2"]:
        if os.path.isdir(corpus):
            folders.append(("tinyxml2", os.path.abspath(corpus), "."))
            break
    else:
        failures.append("tinyxml2 not found beside the repository (../shared/corpus/tinyxml2)")
    bits = sorted(glob.glob("/usr/include/c++/*/bits"))
    if bits:
        flat = os.path.join(work, "bits")
        os.makedirs(flat)
        for header in glob.glob(os.path.join(bits[-1], "*.h")) + glob.glob(os.path.join(bits[-1], "*.tcc")):
            target = os.path.basename(header) + (".h" if header.endswith(".tcc") else "")
            shutil.copyfile(header, os.path.join(flat, target))
        folders.append(("libstdc++ bits", flat, "."))
    else:
        failures.append("no /usr/include/c++/*/bits on this machine")
    return folders


def fixture_folders(repo, work, every=False):
    """The folders of the fixtures whose -Rules run completes (every=True: of every fixture with a tree and a
    last argument to check), each in a copy."""
    folders = []
    for fixture in sorted(glob.glob(os.path.join(repo, "tests", "fixtures", "*"))):
        args_file = os.path.join(fixture, "args")
        tree = os.path.join(fixture, "tree")
        if not os.path.isdir(tree) or os.path.exists(os.path.join(fixture, "cwd")):
            continue
        with open(args_file) as f:
            args = f.read().splitlines()
        with open(os.path.join(fixture, "status")) as f:
            status = f.read().strip()
        if not every and (len(args) < 2 or args[0] != "-Rules" or "@ROOT@" in args[-1] or status != "0"):
            continue
        if not args or "@ROOT@" in args[-1]:
            continue
        copy = os.path.join(work, ("every-" if every else "fixture-") + os.path.basename(fixture))
        shutil.copytree(tree, copy, symlinks=True)
        folders.append(("fixture " + os.path.basename(fixture), copy, args[-1]))
    return folders


def check_parity(binary, repo, work):
    total = 0
    folders = fixture_folders(repo, work) + real_folders(repo, work)
    for label, cwd, folder in folders:
        status, report, _ = run(binary, ["-Rules", folder], cwd, exact=True)
        gcc_status, gcc, _ = run(binary, ["-Rules", "--format=gcc", "--extensions=cpp", "--headers=h", "--no-config",
                                          "--disable=unknown-suppression", "--", folder], cwd)
        if status != 0 or gcc_status != 0:
            failures.append("%s: exit status %d (report), %d (gcc)" % (label, status, gcc_status))
            continue
        expected = dict(((line_escaped(name), rule), count) for (name, rule), count in report_counts(report).items())
        actual = gcc_counts(gcc)
        if expected != actual:
            for key in sorted(set(expected) | set(actual)):
                if expected.get(key, 0) != actual.get(key, 0):
                    failures.append("%s: %s %s: %d report entries, %d gcc lines" %
                                    (label, key[0], key[1], expected.get(key, 0), actual.get(key, 0)))
        total += sum(expected.values())
    print("parity: %d folders, %d findings" % (len(folders), total))


def sarif_path(log, location):
    """The absolute path a result's artifactLocation names: relative to %SRCROOT%, or an absolute file URI."""
    artifact = location["artifactLocation"]
    uri = artifact["uri"]
    if artifact.get("uriBaseId") == "%SRCROOT%":
        uri = log["runs"][0]["originalUriBaseIds"]["%SRCROOT%"]["uri"] + uri
    if not uri.startswith("file:///"):
        failures.append("not an absolute file URI: %r" % uri)
    return urllib.parse.unquote_to_bytes(uri[len("file://"):])


def sarif_results(log):
    """(absolute path as bytes, line, UTF-16 column, message, rule id) of each result."""
    results = []
    for result in log["runs"][0]["results"]:
        location = result["locations"][0]["physicalLocation"]
        results.append((sarif_path(log, location), location["region"]["startLine"],
                        location["region"]["startColumn"], escaped(result["message"]["text"]), result["ruleId"]))
    return results


def utf16_column(path, line, column):
    """The UTF-16 column of a byte column: each byte of an invalid UTF-8 sequence is one code unit."""
    with open(path, "rb") as f:
        text = f.read().split(b"\n")[line - 1]
    return len(decoded(text[:column - 1]).encode("utf-16-le")) // 2 + 1


def gcc_as_sarif(gcc, cwd):
    """The gcc lines as the SARIF results must give them: absolute paths (the bytes the escaped ones stand
    for), UTF-16 columns."""
    findings = []
    for path, line, column, message, rule in gcc_findings(gcc):
        full = os.path.normpath(os.path.join(os.fsencode(cwd), line_unescaped(path)))
        findings.append((full, line, utf16_column(full, line, column), message, rule))
    return findings


def require_jsonschema():
    try:
        import jsonschema  # noqa: F401
    except ImportError:
        # Debian's python3-jsonschema serves the system interpreter, which may
        # not be the first python3 on the path.
        system = "/usr/bin/python3"
        if os.path.realpath(sys.executable) != os.path.realpath(system) and os.path.exists(system):
            os.execv(system, [system] + sys.argv)
        print("sarif: python3 has no jsonschema module (Debian: python3-jsonschema)")
        sys.exit(77)


def check_sarif(binary, repo, work):
    import jsonschema
    with open(os.path.join(repo, "tests", "formats", "sarif-schema-2.1.0.json")) as f:
        schema = json.load(f)
    validator = jsonschema.Draft4Validator(schema)
    total = 0
    for label, cwd, folder in fixture_folders(repo, work) + real_folders(repo, work):
        args = ["--", folder]
        status, sarif, _ = run(binary, ["-Rules", "--format=sarif"] + args, cwd)
        gcc_status, gcc, _ = run(binary, ["-Rules", "--format=gcc"] + args, cwd)
        if status != 0 or gcc_status != 0:
            failures.append("%s: exit status %d (sarif), %d (gcc)" % (label, status, gcc_status))
            continue
        log = json.loads(sarif)
        errors = sorted(validator.iter_errors(log), key=str)
        for error in errors[:5]:
            failures.append("%s: the log does not validate: %s" % (label, error.message))
        rules = [rule["id"] for rule in log["runs"][0]["tool"]["driver"]["rules"]]
        if rules != ["manual-page", "include-guard", "test-stub", "global-data", "ctor-init-list",
                     "virtual-dtor", "virtual-overload", "unknown-suppression"]:
            failures.append("%s: rule metadata %s" % (label, rules))
        # The program's current folder is the physical one, links resolved.
        here = os.path.realpath(cwd)
        if log["runs"][0]["originalUriBaseIds"]["%SRCROOT%"]["uri"] != "file://" + urllib.parse.quote(here) + "/":
            failures.append("%s: %%SRCROOT%% is not the current folder" % label)
        results = sarif_results(log)
        expected = gcc_as_sarif(gcc, here)
        if results != expected:
            difference = [pair for pair in zip(results, expected) if pair[0] != pair[1]][:1]
            failures.append("%s: SARIF results differ from the gcc lines: %r" % (label, difference))
        total += len(results)
    # A run that fails part way (a named pipe among the sources) still writes
    # one complete log that validates, with the failure in its invocation.
    failing = os.path.join(work, "failing")
    os.makedirs(failing)
    for name in ("a.cpp", "c.cpp"):
        with open(os.path.join(failing, name), "w") as f:
            f.write("int %s = 1;\n" % name[0])
    os.mkfifo(os.path.join(failing, "b.cpp"))
    status, sarif, _ = run(binary, ["-Rules", "--format=sarif", "failing"], work)
    log = json.loads(sarif)
    for error in sorted(validator.iter_errors(log), key=str)[:5]:
        failures.append("failed run: the log does not validate: %s" % error.message)
    invocation = log["runs"][0].get("invocations", [{}])[0]
    if status != 2 or invocation.get("executionSuccessful") is not False or \
            invocation["toolExecutionNotifications"][0]["message"]["text"] != "can't open %s/b.cpp" % failing:
        failures.append("failed run: status %d, invocation %r" % (status, invocation))
    print("sarif: %d results validated and equal to the gcc lines" % total)


def expected_sarif_logs(repo, work):
    """(label, text) of the SARIF logs the end-to-end fixtures expect, @ROOT@ a folder of the work tree."""
    logs = []
    root = os.path.join(work, "fixture-root")
    for fixture in sorted(glob.glob(os.path.join(repo, "tests", "fixtures", "*"))):
        with open(os.path.join(fixture, "args")) as f:
            if "--format=sarif" not in f.read().splitlines():
                continue
        with open(os.path.join(fixture, "expected.txt")) as f:
            text = f.read()
        if text.startswith("{"):
            logs.append(("expected " + os.path.basename(fixture), text.replace("@ROOT@", root)))
    return logs


def suite_sarif_logs(binary, repo, work):
    """(label, text) of every SARIF log the sarif check validates, and of those the fixtures expect."""
    logs = []
    for label, cwd, folder in fixture_folders(repo, work) + real_folders(repo, work):
        status, sarif, _ = run(binary, ["-Rules", "--format=sarif", "--", folder], cwd)
        if status != 0:
            failures.append("%s: exit status %d" % (label, status))
            continue
        logs.append((label, sarif))
    # Absolute paths, one spelled with a leading "//", outside the root.
    examples = os.path.join(repo, "examples")
    status, sarif, _ = run(binary, ["-Rules", "--format=sarif", examples, "/" + os.path.join(examples, "counter.h")],
                           work)
    if status != 0:
        failures.append("absolute paths: exit status %d" % status)
    logs.append(("absolute paths", sarif))
    # A run that fails part way: its results so far and the failure.
    status, sarif, _ = run(binary, ["-Rules", "--format=sarif", examples, os.path.join(work, "nowhere.cpp")], work)
    if status != 2:
        failures.append("failed run: exit status %d, expected 2" % status)
    logs.append(("failed run", sarif))
    return logs + expected_sarif_logs(repo, work)


def message_text(result, rules):
    """A result's message: its text, or its rule's message string with the arguments put in."""
    message = result["message"]
    if "text" in message:
        return message["text"]
    text = rules[result["ruleId"]]["messageStrings"][message["id"]]["text"]
    for number, argument in enumerate(message.get("arguments", [])):
        text = text.replace("{%d}" % number, argument)
    return text


def check_multitool(binary, repo, work, multitool):
    logs = suite_sarif_logs(binary, repo, work)
    folder = os.path.join(work, "logs")
    os.makedirs(folder)
    labels = {}
    for number, (label, text) in enumerate(logs):
        path = os.path.join(folder, "log%03d.sarif" % number)
        with open(path, "w", encoding="utf-8", errors="surrogateescape") as f:
            f.write(text)
        labels[path] = label
    # Its own rules (Sarif, the default) and GitHub's (Gh, Ghas) in one run.
    # The list-valued options take every argument after them: the logs go
    # first.
    verdict = os.path.join(work, "verdict.sarif")
    done = subprocess.run([multitool, "validate"] + sorted(labels) +
                          ["--output", verdict, "--log", "ForceOverwrite", "--level", "Error;Warning;Note",
                           "--rule-kind", "Sarif;Gh;Ghas"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if done.returncode != 0 or not os.path.exists(verdict):
        failures.append("the multitool failed:\n%s" % decoded(done.stdout))
        return
    with open(verdict, encoding="utf-8") as f:
        run = json.load(f)["runs"][0]
    results = run.get("results", [])
    rules = {rule["id"]: rule for rule in run["tool"]["driver"].get("rules", [])}
    counts = {}
    for result in results:
        level = result.get("level", "warning")
        key = (level, result["ruleId"])
        counts[key] = counts.get(key, 0) + 1
        if level == "error":
            uri = result["locations"][0]["physicalLocation"]["artifactLocation"]["uri"]
            log = labels.get(urllib.parse.unquote(uri).replace("file://", ""), uri)
            failures.append("%s: %s" % (log, message_text(result, rules)))
    remaining = ", ".join("%d %s %s" % (counts[key], key[0], key[1]) for key in sorted(counts))
    print("multitool: %d logs, rule kinds Sarif, Gh and Ghas: %s" % (len(labels), remaining or "nothing reported"))


# Byte sequences that look like UTF-8 and are not, and one that is.
INVALID_UTF8 = [b"\xed\xa0\x80", b"\xe0\x80\x80", b"\xf0\x80\x80\x80", b"\xf4\x90\x80\x80", b"\xb4\xed\xbb\xa7",
                b"\xff\xfe", b"\xc3", b"caf\xe9"]
VALID_UTF8 = "caf\u00e9 \U0001F600".encode("utf-8")


def invalid_tree(root):
    """Sources whose names and global-data statements hold each sequence, a backslash and a control byte."""
    os.makedirs(root)
    for number, sequence in enumerate(INVALID_UTF8 + [VALID_UTF8]):
        name = b"n" + sequence + b"\\" + str(number).encode() + b".cpp"
        text = b'const char* gone = 0;\nchar s%d[] = "%s \\\\ \x01";\n' % (number, sequence)
        with open(os.path.join(os.fsencode(root), name), "wb") as f:
            f.write(text)


def committed_machine_outputs(repo):
    """(label, bytes) of every committed expected output of a gcc or SARIF run."""
    outputs = []
    for fixture in sorted(glob.glob(os.path.join(repo, "tests", "fixtures", "*"))):
        for args_file in glob.glob(os.path.join(fixture, "args*")):
            with open(args_file) as f:
                if machine_format(f.read().splitlines()):
                    with open(os.path.join(fixture, "expected.txt"), "rb") as expected:
                        outputs.append((os.path.relpath(args_file, repo), expected.read()))
    for expected_file in sorted(glob.glob(os.path.join(repo, "tests", "badinput", "*.expected"))):
        with open(expected_file, "rb") as f:
            data = f.read()
        lines = [line for line in data.split(b"\n") if b": warning: " in line or b'"text": ' in line]
        outputs.append((os.path.relpath(expected_file, repo), b"\n".join(lines)))
    return outputs


def check_utf8(binary, repo, work):
    runs = 0
    folders = [(label, cwd, folder) for label, cwd, folder in fixture_folders(repo, work, every=True)]
    root = os.path.join(work, "invalid")
    invalid_tree(root)
    folders.append(("invalid UTF-8", work, "invalid"))
    for label, cwd, folder in folders:
        for form in (["--format=gcc"], ["--format=sarif"], ["--format=gcc", "--jobs=4"]):
            run(binary, ["-Rules", "--recursive"] + form + ["--", folder], cwd)
            runs += 1
    _, gcc, _ = run(binary, ["-Rules", "--format=gcc", "--jobs=1", "invalid"], work)
    _, sarif, _ = run(binary, ["-Rules", "--format=sarif", "--jobs=1", "invalid"], work)
    if sarif_results(json.loads(sarif)) != gcc_as_sarif(gcc, os.path.realpath(work)):
        failures.append("invalid UTF-8: SARIF results differ from the gcc lines")
    for number, sequence in enumerate(INVALID_UTF8 + [VALID_UTF8]):
        shown = bytes_escaped(sequence)
        line = "invalid/n%s\\\\%d.cpp:2:1: warning: Non Const Global Data found: char s%d [ ] = \"%s \\\\\\\\ \\x01\" ; [global-data]" % (
            shown, number, number, shown)
        if line not in gcc.splitlines():
            failures.append("invalid UTF-8: no line %r" % line)
    for label, data in committed_machine_outputs(repo):
        require_utf8(label, data)
    print("utf8: %d runs, %d committed outputs, every one valid UTF-8" % (runs, len(committed_machine_outputs(repo))))


def make_tree(repo, root):
    """A tree: sources at the top, two levels below, and a hidden folder."""
    def copy(source_folder, target):
        os.makedirs(target, exist_ok=True)
        for source in sorted(glob.glob(os.path.join(repo, source_folder, "*"))):
            if os.path.isfile(source):
                shutil.copyfile(source, os.path.join(target, os.path.basename(source)))
    copy("examples", root)
    copy("rules", os.path.join(root, "rules"))
    copy("scanning", os.path.join(root, "rules", "scanning"))
    copy("tests/fixtures/every_rule_in_a_source/tree/src", os.path.join(root, "Zeta"))
    copy("examples", os.path.join(root, ".hidden"))
    os.makedirs(os.path.join(root, "empty"))
    return ["", "empty", "rules", "rules/scanning", "Zeta"]


def check_trees(binary, repo, work):
    root = os.path.join(work, "tree")
    walk = make_tree(repo, root)
    for form in (["--format=gcc"], []):
        _, recursive, _ = run(binary, ["-Rules", "--recursive"] + form + ["tree"], work)
        pieces = []
        for sub in walk:
            _, output, _ = run(binary, ["-Rules"] + form + [os.path.join("tree", sub) if sub else "tree"], work)
            pieces.append(output if form or sub == walk[-1] else output[:-4])
        if recursive != "".join(pieces):
            failures.append("--recursive %s differs from the folders run one by one" % " ".join(form))
    _, whole, _ = run(binary, ["-Rules", "--recursive", "--format=gcc", "tree"], work)
    files = ["tree/rules/scanning/semiexp.cpp", "tree/counter.h", "tree/Zeta/a.cpp"]
    _, chosen, _ = run(binary, ["-Rules", "--format=gcc"] + files, work)
    expected = "".join(line for name in files for line in whole.splitlines(True) if line.startswith(name + ":"))
    if chosen != expected or not chosen:
        failures.append("explicit files give other diagnostics than their folders:\n%s\n---\n%s" % (chosen, expected))
    _, excluded, _ = run(binary, ["-Rules", "--recursive", "--format=gcc", "--exclude=*/scanning", "--exclude=*.h",
                                  "tree"], work)
    kept = "".join(line for line in whole.splitlines(True)
                   if "/scanning/" not in line and not line.split(":")[0].endswith(".h"))
    if excluded != kept:
        failures.append("--exclude did not leave out exactly the matching files and folders")
    print("trees: %d folders walked, %d diagnostics" % (len(walk), len(whole.splitlines())))


def main():
    check, binary, repo = sys.argv[1], os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3])
    if check == "sarif":
        require_jsonschema()
    checks = {"parity": check_parity, "sarif": check_sarif, "trees": check_trees, "utf8": check_utf8}
    if check == "multitool":
        multitool = sys.argv[4] if len(sys.argv) > 4 else ""
        if not os.access(multitool, os.X_OK):
            print("multitool: no SARIF multitool (npm @microsoft/sarif-multitool-linux; see .ci/run)")
            return 77
        checks["multitool"] = lambda b, r, w: check_multitool(b, r, w, multitool)
    work = tempfile.mkdtemp()
    try:
        checks[check](binary, repo, work)
    finally:
        shutil.rmtree(work)
    for failure in failures:
        print("FAIL (%s): %s" % (check, failure), file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
