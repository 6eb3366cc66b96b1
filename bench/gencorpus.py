#!/usr/bin/env python3
# gencorpus.py: writes the C++ corpora that bench/compare.sh measures.
#
# Usage:
#   gencorpus.py folder  OUT MB    flat folder OUT of realistic headers and
#                                  implementation files (20 to 200 KB each), MB in all
#   gencorpus.py onefile OUT MB    one realistic header of MB in folder OUT
#   gencorpus.py hurt KIND OUT SCALE
#                                  one input built to hurt, in folder OUT; SCALE 1 is
#                                  the full size, 0.0625 a sixteenth of it
#   KIND: oneline   16 MB of realistic code on one line
#         braces    100,000 nested braces
#         templates 50,000 `template <class T>` declarations, each one growing the
#                   constructor rule's class-name table, each followed by a statement
#                   that the rule tests against that table
#         longsemi  one semi-expression of a million tokens (no terminator at all)
#         ffbytes   16 MB of 0xFF bytes
#         virtuals  one class with 50,000 virtual member functions
#         overloads one class with 5,000 virtual overloads of one name: 12,497,500
#                   pairs to report, in memory proportional to the 5,000 records
# Options: --seed S (default 1). MB may be fractional; MB = 2^20 bytes.
#
# The output depends only on the arguments: every choice comes from a
# random.Random seeded with a string built from them, and nothing iterates
# over a set or depends on hashing.

import argparse
import os
import random
import sys

MB = 1 << 20
KINDS = ("oneline", "braces", "templates", "longsemi", "ffbytes", "virtuals", "overloads")

NOUNS = ["buffer", "token", "parser", "node", "index", "count", "value", "name",
         "item", "stream", "record", "entry", "cache", "queue", "graph", "edge",
         "vertex", "matrix", "file", "path", "rule", "state", "table", "widget",
         "shape", "layer", "frame", "packet", "socket", "config", "option",
         "symbol", "scope", "block", "page", "event", "timer", "handle", "region",
         "sample", "channel", "message", "result", "window", "reader", "writer"]
VERBS = ["get", "set", "read", "write", "find", "insert", "remove", "update",
         "parse", "scan", "build", "load", "store", "check", "compute", "merge",
         "split", "reset", "flush", "apply", "visit", "emit", "resolve", "render",
         "open", "close", "push", "pop", "clear", "append"]
ADJS = ["max", "min", "next", "prev", "first", "last", "total", "local", "current",
        "default", "pending", "active", "raw", "temp", "old", "new", "base", "user"]
SCALARS = ["int", "long", "unsigned", "double", "float", "bool", "char",
           "std::size_t", "unsigned long", "short"]
WORDS = ["the", "a", "of", "to", "when", "each", "file", "is", "not", "read",
         "written", "once", "and", "then", "returns", "value", "list", "empty",
         "first", "last", "token", "count", "every", "call", "keeps", "order",
         "caller", "owns", "result", "table", "grows", "never", "shrinks", "if",
         "only", "after", "before", "reset", "state", "buffer", "holds", "bytes"]
PHRASES = ["cannot open file", "unexpected end of input", "value out of range",
           "processing", "done", "missing separator", "bad index", "ok",
           "count = ", "name: ", "skipping entry", "read failed", "tab\\tseparated",
           "line\\n", "quote \\\" inside", "back\\\\slash", "braces { and } and ;",
           "%d items", "warning: ", "a;b;c"]
CHARS = ["'a'", "'z'", "'\\n'", "'\\t'", "'\\''", "'\\\\'", "'{'", "'}'", "';'",
         "'\"'", "'0'", "' '", "'#'", "'/'"]
BINOPS = ["+", "-", "*", "/", "%", "<", ">", "<=", ">=", "==", "!=", "&&", "||",
          "&", "|", "^", "<<", ">>"]
ASSIGNS = ["=", "+=", "-=", "*=", "|=", "&=", "<<="]
STD_HEADERS = ["vector", "string", "map", "memory", "algorithm", "iostream",
               "sstream", "stdexcept", "utility", "deque", "cstddef", "cstring",
               "functional", "fstream", "set", "unordered_map", "cassert"]


class Gen:
    """Realistic C++ text from one seeded random stream."""

    def __init__(self, seed):
        self.r = random.Random(seed)
        self.classes = []
        self.serial = 0

    # ---- names -----------------------------------------------------------
    def pick(self, seq):
        return seq[self.r.randrange(len(seq))]

    def chance(self, p):
        return self.r.random() < p

    def ident(self):
        k = self.r.randrange(4)
        if k == 0:
            return self.pick(NOUNS)
        if k == 1:
            return self.pick(ADJS) + self.pick(NOUNS).capitalize()
        if k == 2:
            return self.pick(NOUNS) + self.pick(NOUNS).capitalize()
        return self.pick(NOUNS) + str(self.r.randrange(10))

    def fname(self):
        return self.pick(VERBS) + self.pick(NOUNS).capitalize() + (
            self.pick(ADJS).capitalize() if self.chance(0.3) else "")

    def cname(self):
        self.serial += 1
        name = self.pick(NOUNS).capitalize() + self.pick(NOUNS).capitalize()
        if self.chance(0.5):
            name += str(self.serial)
        return name

    def member(self):
        return ("m_" + self.ident()) if self.chance(0.5) else (self.ident() + "_")

    def known_class(self):
        if self.classes:
            return self.pick(self.classes)
        return "Object"

    def type(self):
        k = self.r.randrange(10)
        if k < 4:
            return self.pick(SCALARS)
        if k == 4:
            return "std::string"
        if k == 5:
            return "std::vector<" + self.pick(SCALARS) + ">"
        if k == 6:
            return "std::map<std::string, " + self.pick(SCALARS) + ">"
        if k == 7:
            return self.known_class() + "*"
        if k == 8:
            return "const char*"
        return "std::unique_ptr<" + self.known_class() + ">"

    def param(self):
        k = self.r.randrange(5)
        if k == 0:
            t = self.type()
            return ("" if t.startswith("const") else "const ") + t + "& " + self.ident()
        if k == 1:
            return self.known_class() + "& " + self.ident()
        return self.pick(SCALARS) + " " + self.ident()

    def params(self, lo=0, hi=4):
        return ", ".join(self.param() for _ in range(self.r.randint(lo, hi)))

    # ---- literals and expressions ------------------------------------------
    def number(self):
        k = self.r.randrange(8)
        if k == 0:
            return "0x%X" % self.r.randrange(1 << 16)
        if k == 1:
            return "%d.%d" % (self.r.randrange(100), self.r.randrange(1000))
        if k == 2:
            return "%de-%d" % (self.r.randrange(1, 10), self.r.randrange(1, 9))
        if k == 3:
            return "%du" % self.r.randrange(1000)
        if k == 4:
            return "%dL" % self.r.randrange(100000)
        return str(self.r.randrange(256))

    def string(self):
        return '"' + self.pick(PHRASES) + '"'

    def atom(self):
        k = self.r.randrange(10)
        if k < 3:
            return self.ident()
        if k < 5:
            return self.number()
        if k == 5:
            return self.string()
        if k == 6:
            return self.pick(CHARS)
        if k == 7:
            return self.ident() + "." + self.ident()
        if k == 8:
            return self.ident() + "->" + self.fname() + "()"
        return self.ident() + "[" + self.ident() + "]"

    def expr(self, depth=0):
        if depth > 2 or self.chance(0.35):
            return self.atom()
        k = self.r.randrange(7)
        if k < 3:
            return self.expr(depth + 1) + " " + self.pick(BINOPS) + " " + self.expr(depth + 1)
        if k == 3:
            args = ", ".join(self.expr(depth + 1) for _ in range(self.r.randrange(4)))
            return self.fname() + "(" + args + ")"
        if k == 4:
            return "static_cast<" + self.pick(SCALARS) + ">(" + self.expr(depth + 1) + ")"
        if k == 5:
            return "(" + self.expr(depth + 1) + " ? " + self.atom() + " : " + self.atom() + ")"
        return "std::" + self.pick(["min", "max", "abs", "move", "swap"]) + "(" + \
            self.atom() + ", " + self.atom() + ")"

    def sentence(self, lo=4, hi=12):
        words = [self.pick(WORDS) for _ in range(self.r.randint(lo, hi))]
        return " ".join(words).capitalize() + "."

    # ---- statements ----------------------------------------------------------
    def block(self, out, ind, depth, lo=1, hi=6):
        for _ in range(self.r.randint(lo, hi)):
            self.stmt(out, ind, depth)

    def stmt(self, out, ind, depth):
        p = "  " * ind
        k = self.r.randrange(20)
        if depth >= 3 and k >= 12:
            k = self.r.randrange(12)
        if k < 3:
            out.append("%s%s %s = %s;" % (p, self.type(), self.ident(), self.expr()))
        elif k < 6:
            out.append("%s%s %s %s;" % (p, self.ident(), self.pick(ASSIGNS), self.expr()))
        elif k < 8:
            out.append("%s%s(%s);" % (p, self.fname(), ", ".join(
                self.expr(1) for _ in range(self.r.randrange(4)))))
        elif k == 8:
            out.append('%sstd::cout << %s << %s << "\\n";' % (p, self.string(), self.ident()))
        elif k == 9:
            out.append("%s// %s" % (p, self.sentence()))
        elif k == 10:
            out.append("%sreturn %s;" % (p, self.expr()))
        elif k == 11:
            out.append("%s%s.push_back(%s);  // %s" % (p, self.ident(), self.atom(),
                                                      self.sentence(2, 6)))
        elif k < 14:
            out.append("%sif (%s) {" % (p, self.expr()))
            self.block(out, ind + 1, depth + 1)
            if self.chance(0.3):
                out.append("%s} else if (%s) {" % (p, self.expr(1)))
                self.block(out, ind + 1, depth + 1, 1, 3)
            if self.chance(0.4):
                out.append("%s} else {" % p)
                self.block(out, ind + 1, depth + 1, 1, 3)
            out.append(p + "}")
        elif k == 14:
            v = self.pick(["i", "j", "k", "n"])
            out.append("%sfor (std::size_t %s = 0; %s < %s.size(); ++%s) {" %
                       (p, v, v, self.ident(), v))
            self.block(out, ind + 1, depth + 1)
            out.append(p + "}")
        elif k == 15:
            out.append("%swhile (%s) {" % (p, self.expr(1)))
            self.block(out, ind + 1, depth + 1, 1, 4)
            out.append(p + "}")
        elif k == 16:
            out.append("%sswitch (%s) {" % (p, self.ident()))
            for c in range(self.r.randint(1, 4)):
                out.append("%s  case %d:" % (p, c))
                self.block(out, ind + 2, depth + 1, 1, 2)
                out.append("%s    break;" % p)
            out.append("%s  default:" % p)
            out.append("%s    break;" % p)
            out.append(p + "}")
        elif k == 17:
            out.append(p + "try {")
            self.block(out, ind + 1, depth + 1, 1, 3)
            out.append(p + "} catch (const std::exception& ex) {")
            out.append('%s  std::cerr << "%s" << ex.what();' % (p, self.pick(PHRASES)))
            out.append(p + "}")
        elif k == 18:
            out.append("%sauto %s = [&](%s) { return %s; };" % (
                p, self.ident(), self.params(1, 2), self.expr(1)))
        else:
            out.append("%s/* %s */" % (p, self.sentence()))
            out.append("%sdo {" % p)
            self.block(out, ind + 1, depth + 1, 1, 2)
            out.append("%s} while (%s);" % (p, self.expr(2)))

    # ---- declarations ----------------------------------------------------------
    def manual_page(self, out, name, header):
        out.append("// %s: %s" % (name, self.sentence(5, 10)))
        out.append("//")
        if self.chance(0.7):
            out.append("// Module Operations: " + self.sentence(6, 14))
            out.append("//   " + self.sentence(6, 14))
            out.append("// Build Process: part of the %s library." % self.pick(NOUNS))
            if header or self.chance(0.5):
                out.append("// Maintenance History: version 1.%d" % self.r.randrange(10))
                out.append("// Language: C++17   Platform: Linux   Application: Demo")
        else:
            out.append("// " + self.sentence(8, 16))
        out.append("")

    def doc_comment(self, out, ind):
        p = "  " * ind
        if self.chance(0.5):
            out.append(p + "/**")
            for _ in range(self.r.randint(1, 3)):
                out.append(p + " * " + self.sentence())
            if self.chance(0.5):
                out.append(p + " * @param %s %s" % (self.ident(), self.sentence(3, 6)))
            out.append(p + " */")
        else:
            out.append(p + "// " + self.sentence())

    def class_def(self, out, ind):
        p = "  " * ind
        name = self.cname()
        self.classes.append(name)
        base = None
        if len(self.classes) > 1 and self.chance(0.5):
            base = self.pick(self.classes[:-1])
        self.doc_comment(out, ind)
        template = self.chance(0.2)
        if template:
            out.append(p + "template <%s>" % self.pick(
                ["class T", "typename T", "class T, class U", "typename T, int N",
                 "class T, class Alloc = std::allocator<T>"]))
        kw = "struct" if self.chance(0.1) else "class"
        out.append("%s%s %s%s {" % (p, kw, name, (" : public " + base) if base else ""))
        q = p + "  "
        out.append(p + "public:")
        data = [(self.type(), self.member()) for _ in range(self.r.randint(1, 5))]
        out.append("%s%s();" % (q, name))
        for _ in range(self.r.randint(0, 2)):
            k = self.r.randrange(3)
            if k == 0:
                out.append("%s%s(%s);" % (q, name, self.params(1, 3)))
            elif k == 1:
                m = self.pick(data)[1]
                out.append("%sexplicit %s(%s) : %s(%s) {}" % (
                    q, name, self.param(), m, self.ident()))
            else:
                out.append("%s%s(%s) {" % (q, name, self.params(1, 2)))
                self.block(out, ind + 2, 2, 1, 2)
                out.append(q + "}")
        virtual = self.chance(0.6)
        if virtual:
            if self.chance(0.85):
                out.append("%svirtual ~%s();" % (q, name))
            fn = self.fname()
            for _ in range(self.r.randint(1, 4)):
                out.append("%svirtual %s %s(%s)%s;" % (
                    q, self.pick(SCALARS + ["void"]), fn if self.chance(0.1) else self.fname(),
                    self.params(0, 3), self.pick(["", " const", " = 0", " const = 0"])))
        elif self.chance(0.5):
            out.append("%s~%s();" % (q, name))
        for _ in range(self.r.randint(1, 6)):
            k = self.r.randrange(6)
            t, m = self.pick(data)
            if k == 0:
                out.append("%s%s %s() const { return %s; }" % (
                    q, t, "get" + m.strip("_").replace("m_", "").capitalize(), m))
            elif k == 1:
                out.append("%svoid %s(%s value) { %s = value; }" % (
                    q, "set" + m.strip("_").replace("m_", "").capitalize(), t, m))
            elif k == 2:
                out.append("%s%s %s(%s)%s;" % (q, self.pick(SCALARS + ["void"]), self.fname(),
                                                self.params(), self.pick(["", " const"])))
            elif k == 3:
                out.append("%s%s& operator=(const %s& other);" % (q, name, name))
                out.append("%sbool operator==(const %s& other) const;" % (q, name))
            elif k == 4:
                out.append("%sstatic %s* create(int kind);" % (q, name))
            else:
                self.doc_comment(out, ind + 1)
                out.append("%s%s %s(%s) {" % (q, self.pick(SCALARS + ["void"]),
                                             self.fname(), self.params(0, 2)))
                self.block(out, ind + 2, 1, 1, 5)
                out.append(q + "}")
        out.append(p + self.pick(["protected:", "private:"]))
        if self.chance(0.3):
            out.append("%senum %s { %s };" % (q, self.pick(NOUNS).capitalize() + "Kind", ", ".join(
                "k%s%s" % (self.pick(NOUNS).capitalize(), (" = %d" % i) if i % 3 == 0 else "")
                for i in range(self.r.randint(2, 5)))))
        if self.chance(0.3):
            out.append("%sstatic const int k%s = %d;" % (q, self.pick(ADJS).capitalize(),
                                                         self.r.randrange(1024)))
        for t, m in data:
            out.append("%s%s %s;%s" % (q, t, m, ("  // " + self.sentence(2, 6))
                                       if self.chance(0.3) else ""))
        out.append(p + "};")
        out.append("")

    def free_function(self, out, ind, inline):
        p = "  " * ind
        self.doc_comment(out, ind)
        out.append("%s%s%s %s(%s) {" % (p, "inline " if inline else "",
                                       self.pick(SCALARS + ["void", "std::string"]),
                                       self.fname(), self.params()))
        self.block(out, ind + 1, 0, 2, 8)
        out.append(p + "}")
        out.append("")

    def method_def(self, out):
        cls = self.known_class()
        k = self.r.randrange(4)
        if k == 0:
            inits = ", ".join("%s(%s)" % (self.member(), self.atom())
                              for _ in range(self.r.randint(1, 4)))
            if self.chance(0.3):
                out.append("%s::%s(%s)" % (cls, cls, self.params(1, 3)))
                out.append("    : " + inits + " {")
            else:
                out.append("%s::%s(%s) : %s {" % (cls, cls, self.params(1, 3), inits))
        elif k == 1:
            out.append("%s::~%s() {" % (cls, cls))
        else:
            out.append("%s %s::%s(%s)%s {" % (self.pick(SCALARS + ["void"]), cls, self.fname(),
                                              self.params(), self.pick(["", " const"])))
        self.block(out, 1, 0, 1, 8)
        out.append("}")
        out.append("")

    def misc_decl(self, out, ind, header):
        p = "  " * ind
        k = self.r.randrange(8)
        if k == 0:
            out.append("%senum %s { %s };" % (p, self.cname(), ", ".join(
                self.pick(NOUNS).capitalize() + str(i) for i in range(self.r.randint(2, 6)))))
        elif k == 1:
            out.append("%sstruct %s {" % (p, self.cname()))
            for _ in range(self.r.randint(1, 4)):
                out.append("%s  %s %s;" % (p, self.type(), self.ident()))
            out.append(p + "};")
        elif k == 2:
            out.append("%stypedef %s %s;" % (p, self.type(), self.cname() + "Type"))
        elif k == 3:
            out.append("%susing %s = %s;" % (p, self.cname() + "List",
                                             "std::vector<" + self.type() + ">"))
        elif k == 4:
            out.append("#define %s_%s %s" % (self.pick(ADJS).upper(), self.pick(NOUNS).upper(),
                                             self.number()))
        elif k == 5:
            if header:
                out.append("%sextern %s %s;" % (p, self.type(), self.ident()))
            else:
                out.append("%s%s%s %s = %s;" % (p, self.pick(["", "static "]),
                                                self.pick(SCALARS), self.ident(), self.number()))
        elif k == 6:
            out.append("%sconst %s %s = %s;" % (p, self.pick(SCALARS), "k" +
                                                self.ident().capitalize(), self.number()))
        else:
            out.append("/*")
            for _ in range(self.r.randint(1, 4)):
                out.append(" * " + self.sentence(6, 14))
            out.append(" */")
        out.append("")

    def preproc_block(self, out):
        macro = self.pick(["DEBUG", "HAVE_THREADS", "_WIN32", "NDEBUG", "USE_CACHE"])
        out.append("#ifdef " + macro)
        self.misc_decl(out, 0, False)
        if self.chance(0.5):
            out.append("#else")
            self.misc_decl(out, 0, False)
        out.append("#endif  // " + macro)
        out.append("")

    # ---- files -------------------------------------------------------------------
    def header(self, stem, target):
        out = []
        name = stem + ".h"
        guard = stem.upper() + "_H"
        self.manual_page(out, name, True)
        out.append("#ifndef " + guard)
        out.append("#define " + guard)
        out.append("")
        for h in sorted(set(self.pick(STD_HEADERS) for _ in range(self.r.randint(2, 6)))):
            out.append("#include <%s>" % h)
        out.append('#include "%s.h"' % self.pick(NOUNS))
        out.append("")
        ns = self.chance(0.6)
        if ns:
            out.append("namespace %s {" % self.pick(NOUNS))
            out.append("")
        size = sum(len(s) + 1 for s in out)
        while size < target:
            start = len(out)
            k = self.r.randrange(20)
            if k < 12:
                self.class_def(out, 0)
            elif k < 15:
                self.free_function(out, 0, True)
            elif k < 19:
                self.misc_decl(out, 0, True)
            else:
                self.preproc_block(out)
            size += sum(len(s) + 1 for s in out[start:])
        if ns:
            out.append("}  // namespace")
        out.append("")
        out.append("#endif  // " + guard)
        return "\n".join(out) + "\n"

    def implementation(self, stem, target):
        out = []
        name = stem + ".cpp"
        self.manual_page(out, name, False)
        out.append('#include "%s.h"' % stem)
        for h in sorted(set(self.pick(STD_HEADERS) for _ in range(self.r.randint(2, 6)))):
            out.append("#include <%s>" % h)
        out.append("")
        if self.chance(0.4):
            out.append("using namespace std;")
            out.append("")
        for _ in range(self.r.randint(0, 3)):
            self.misc_decl(out, 0, False)
        if not self.classes or self.chance(0.5):
            for _ in range(self.r.randint(1, 3)):
                self.class_def(out, 0)
        size = sum(len(s) + 1 for s in out)
        while size < target:
            start = len(out)
            k = self.r.randrange(20)
            if k < 11:
                self.method_def(out)
            elif k < 15:
                self.free_function(out, 0, False)
            elif k < 17:
                out.append("namespace {")
                out.append("")
                self.class_def(out, 0)
                self.free_function(out, 0, False)
                out.append("}  // namespace")
                out.append("")
            elif k < 19:
                self.misc_decl(out, 0, False)
            else:
                self.preproc_block(out)
            size += sum(len(s) + 1 for s in out[start:])
        out.append("#ifdef TEST_" + stem.upper())
        out.append("int main() {")
        self.block(out, 1, 1, 2, 5)
        out.append("  return 0;")
        out.append("}")
        out.append("#endif")
        return "\n".join(out) + "\n"

    def file_size(self):
        # Log-uniform between 20 and 200 KB: many small files, a few large ones.
        return int(20 * 1024 * (10 ** self.r.random()))


def write(path, text):
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write(text)


def make_folder(out, mb, seed):
    """Pairs of header and implementation file until the folder holds mb MB."""
    g = Gen("folder-%s-%s" % (seed, mb))
    total = int(mb * MB)
    written = 0
    module = 0
    while written < total:
        module += 1
        stem = "%s_%s%03d" % (g.pick(NOUNS), g.pick(NOUNS), module)
        g.classes = []
        for kind in ("h", "cpp"):
            left = total - written
            if left <= 0:
                break
            target = min(g.file_size(), left)
            text = g.header(stem, target) if kind == "h" else g.implementation(stem, target)
            write(os.path.join(out, stem + "." + kind), text)
            written += len(text)


def one_text(mb, seed):
    g = Gen("onefile-%s-%s" % (seed, mb))
    return g.header("big", int(mb * MB))


def make_onefile(out, mb, seed):
    write(os.path.join(out, "big.h"), one_text(mb, seed))


def one_line(text):
    """The same code on one line: line comments become block comments and
    preprocessor lines go, since both end at a line end."""
    parts = []
    for line in text.split("\n"):
        s = line.strip()
        if not s or s.startswith("#"):
            continue
        cut = s.find("//")
        if cut >= 0:
            s = s[:cut] + "/* " + s[cut + 2:].strip() + " */"
        parts.append(s)
    return " ".join(parts)


def make_hurt(kind, out, scale, seed):
    r = random.Random("hurt-%s-%s-%s" % (seed, kind, scale))
    if kind == "oneline":
        total = int(16 * MB * scale)
        g = Gen("oneline-%s-%s" % (seed, scale))
        chunks = []
        size = 0
        n = 0
        while size < total:
            n += 1
            c = one_line(g.implementation("part%d" % n, 200 * 1024))
            chunks.append(c)
            size += len(c) + 1
        text = " ".join(chunks)
        text = text[:text.rfind(" ", 0, total)]
        write(os.path.join(out, "oneline.cpp"), text + "\n")
    elif kind == "braces":
        n = int(100000 * scale)
        openers = ["{", "void f%d(int a) {", "if (a > %d) {", "struct S%d {"]
        lines = []
        for i in range(n):
            o = openers[i % len(openers)]
            lines.append(o % i if "%d" in o else o)
        lines.extend("}" for _ in range(n))
        write(os.path.join(out, "braces.cpp"), "\n".join(lines) + "\n")
    elif kind == "templates":
        n = int(50000 * scale)
        lines = []
        for i in range(n):
            lines.append("template <class T> class Holder%d;" % i)
            lines.append("void use%d(int a, Holder%d<int>* b, int c);" % (i, i))
        write(os.path.join(out, "templates.h"), "\n".join(lines) + "\n")
    elif kind == "longsemi":
        # Nine tokens and a line end per line; no ";", "{", "}", "#" or comment,
        # so the whole file is one semi-expression.
        n = int(1000000 * scale) // 10
        shapes = ["{a} + {b} * ( {c} - {n} )",
                  "{a} = ! {b} [ {n} ] . {d}",
                  "{a} ( {b} , {n} ) && ! {d}",
                  "{a} :: {b} < {c} > {n} || {d}",
                  '{a} == "text" ? {b} : {c} {n} {d}']
        lines = []
        for i in range(n):
            names = [r.choice(NOUNS) + str(r.randrange(100)) for _ in range(4)]
            line = shapes[i % len(shapes)].format(a=names[0], b=names[1], c=names[2],
                                                  d=names[3], n=i % 1000)
            assert len(line.split()) == 9
            lines.append(line)
        write(os.path.join(out, "longsemi.cpp"), "\n".join(lines) + "\n")
    elif kind == "ffbytes":
        with open(os.path.join(out, "ffbytes.cpp"), "wb") as f:
            f.write(b"\xff" * int(16 * MB * scale))
    elif kind == "virtuals":
        n = int(50000 * scale)
        lines = ["class Huge {", "public:", "  virtual ~Huge();"]
        for i in range(n):
            lines.append("  virtual int method%d(int a, const Huge& b) const;" % i)
        lines.append("};")
        write(os.path.join(out, "virtuals.h"), "\n".join(lines) + "\n")
    elif kind == "overloads":
        n = int(5000 * scale)
        lines = ["class Overloaded {", "public:", "  virtual ~Overloaded();"]
        for i in range(n):
            lines.append("  virtual int apply(int a, const Overloaded& b, Kind%d k) const;" % i)
        lines.append("};")
        write(os.path.join(out, "overloads.h"), "\n".join(lines) + "\n")


def main():
    ap = argparse.ArgumentParser(description="Writes benchmark corpora.")
    ap.add_argument("what", choices=["folder", "onefile", "hurt"])
    ap.add_argument("args", nargs="+")
    ap.add_argument("--seed", default="1")
    a = ap.parse_args()
    if a.what == "hurt":
        if len(a.args) != 3:
            ap.error("hurt KIND OUT SCALE")
        kind, out, scale = a.args[0], a.args[1], float(a.args[2])
        if kind not in KINDS:
            ap.error("KIND is one of " + ", ".join(KINDS))
    else:
        if len(a.args) != 2:
            ap.error(a.what + " OUT MB")
        out, mb = a.args[0], float(a.args[1])
    os.makedirs(out, exist_ok=True)
    if a.what == "folder":
        make_folder(out, mb, a.seed)
    elif a.what == "onefile":
        make_onefile(out, mb, a.seed)
    else:
        make_hurt(kind, out, scale, a.seed)
    return 0


if __name__ == "__main__":
    sys.exit(main())
