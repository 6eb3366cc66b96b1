// Fuzz target: arbitrary bytes through the tokenizer, the semi-expressions,
// the seven rules wired as the rule-check run wires them, and the annotation
// rule, all in memory. Long run: scripts/fuzz.sh 600
//
// The input is stored in a memory file (memfd) and read back through Toker's
// file source, the source both runs use: so every byte after a NUL arrives
// too, and CR LF pairs are folded as for a real file. The rules run once
// under an implementation file's name and once under a header's, since three
// of them depend on the kind; before and after the rules, the fast token
// searches are checked against plain scans, and after them every token's
// location against its text, and the tokens held as stretches of the text
// against the Toker's own strings. Besides the sanitizers, three
// more checks: a rule report begins with "\n---->", the annotation prints
// nothing, and for input without NUL the string source, given the text-mode
// bytes, annotates exactly as the file source does.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "CtorInitialzationRule.h"
#include "VirtualOverloadRule.h"
#include "ifDefTestStubRule.h"
#include "ifndefPreprocRule.h"
#include "manualMaintanRule.h"
#include "noGlobalConstData.h"
#include "parser.h"
#include "semiexp.h"
#include "tokenView.h"
#include "tokenizer.h"
#include "virtualDestructorRule.h"
#include "writeintoFile.h"

namespace {

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "fuzzPipeline: %s\n", what.c_str());
  std::abort();
}

// One memory file per process, rewritten for every input; Toker opens it by
// its /proc name like any regular file.
class MemoryFile {
public:
  MemoryFile() : fd(memfd_create("stylewarden-fuzz", MFD_CLOEXEC)), path() {
    if (fd < 0)
      fail("memfd_create failed");
    path = "/proc/self/fd/" + std::to_string(fd);
  }
  ~MemoryFile() { close(fd); }

  const std::string& store(const std::uint8_t* data, std::size_t size) {
    if (ftruncate(fd, 0) != 0)
      fail("ftruncate failed");
    std::size_t done = 0;
    while (done < size) {
      ssize_t written = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
      if (written <= 0)
        fail("pwrite failed");
      done += static_cast<std::size_t>(written);
    }
    return path;
  }

private:
  int fd;
  std::string path;
};

// Everything written to std::cout while it lives; the stream is restored on
// the way out, exceptions included.
class CoutCapture {
public:
  CoutCapture() : buffer(), saved(std::cout.rdbuf(buffer.rdbuf())) {}
  ~CoutCapture() {
    std::cout.rdbuf(saved);
    std::cout.clear();
  }
  std::string text() const { return buffer.str(); }

private:
  std::ostringstream buffer;
  std::streambuf* saved;
};

// The one exception a run may meet while parsing; any other is a fault.
void expectIndexError(const std::out_of_range& ex) {
  if (std::string(ex.what()) != "SemiExp index out of range")
    fail(std::string("unexpected out_of_range: ") + ex.what());
}

// Checks the fast searches against a plain scan of the tokens in place (read
// without operator[], which would switch the census off): SemiExp::find,
// TokenView::find and the census's "may hold" answers must agree with it.
class SearchCheck : public IRule {
public:
  bool doTest(ITokCollection* pTc) override {
    SemiExp& se = static_cast<SemiExp&>(*pTc);
    const int length = se.length();
    std::vector<std::string> plainTokens;
    for (int i = 0; i < length; ++i)
      plainTokens.emplace_back(se.tokenAt(i));
    const std::string* toks = plainTokens.data();
    TokenView view(pTc);
    check(view, se, toks, length, "{");
    check(view, se, toks, length, "}");
    check(view, se, toks, length, ";");
    check(view, se, toks, length, "(");
    check(view, se, toks, length, ":");
    check(view, se, toks, length, "::");
    check(view, se, toks, length, "#");
    check(view, se, toks, length, "\n");
    check(view, se, toks, length, "");
    check(view, se, toks, length, "class");
    check(view, se, toks, length, "virtual");
    check(view, se, toks, length, "if");
    check(view, se, toks, length, "while");
    check(view, se, toks, length, "const");
    bool slash = false;
    bool classText = false;
    for (int i = 0; i < length; ++i) {
      slash = slash || toks[i].find('/') != std::string::npos;
      classText = classText || toks[i].find("class") != std::string::npos;
    }
    if ((slash && !view.mayContain("/")) || (classText && !view.mayContain("class")))
      fail("a census hint denies text that a token holds");
    return false;
  }

private:
  template <std::size_t N>
  static void check(const TokenView& view, SemiExp& se, const std::string* toks, int length,
                    const char (&text)[N]) {
    int plain = length;
    for (int i = 0; i < length && plain == length; ++i)
      if (toks[i] == text)
        plain = i;
    if (view.find(text) != plain || se.find(text) != plain)
      fail(std::string("search for \"") + text + "\" disagrees with a plain scan");
  }
};

// Checks that every token, after the rules' edits, is located where its text
// stands in the Toker's source.
class LocationCheck : public IRule {
public:
  LocationCheck(Toker* source) : toker(source) {}
  bool doTest(ITokCollection* pTc) override {
    SemiExp& se = static_cast<SemiExp&>(*pTc);
    for (int i = 0; i < se.length(); ++i) {
      const std::string_view tok = se.tokenAt(i);
      if (std::string_view(toker->getTextAt(se.offsetOf(i)), tok.size()) != tok)
        fail("a token is located away from its text");
    }
    return false;
  }

private:
  Toker* toker;
};

// One file's turn of the rule-check run without its heading: the same
// objects, made and added in the same order, so the reports come out of the
// destructors in the run's order.
std::string rulesReport(const std::string& path, const std::string& name) {
  CoutCapture capture;
  try {
    manualMaintanRule mmp(name);
    CtorInitialzationRule cIL;
    virtualDestructorRule vDtor;
    ifndefPreprocRule ifndefPreProc(name);
    ifDefTestStubRule ifdef(name);
    noGlobalConstData globdata;
    VirtualOverloadRule VOvrLoad;
    SearchCheck firstCheck;
    SearchCheck lastCheck;
    Toker toker(path, true);
    toker.returnComments(true);
    SemiExp se(&toker);
    se.makeCommentSemiExp(true);
    Parser parser(&se);
    LocationCheck locations(&toker);
    parser.addRule(&firstCheck);
    parser.addRule(&ifndefPreProc);
    parser.addRule(&ifdef);
    parser.addRule(&mmp);
    parser.addRule(&cIL);
    parser.addRule(&vDtor);
    parser.addRule(&globdata);
    parser.addRule(&VOvrLoad);
    parser.addRule(&lastCheck);
    parser.addRule(&locations);
    while (se.get())
      parser.parse();
  } catch (const std::out_of_range& ex) {
    expectIndexError(ex);
  }
  return capture.text();
}

// The tokens a SemiExp holds as stretches of the text are the tokens the
// Toker makes as strings, one for one.
void checkTokensInText(const std::string& path) {
  Toker plain(path, true);
  plain.returnComments(true);
  Toker cut(path, true);
  cut.returnComments(true);
  SemiExp se(&cut);
  se.makeCommentSemiExp(true);
  while (se.get()) {
    for (int i = 0; i < se.length(); ++i)
      if (plain.isFileEnd() || plain.getTok() != se.tokenAt(i))
        fail("a token held as a stretch of the text differs from the Toker's own");
  }
  if (!plain.isFileEnd())
    fail("the semi-expressions end before the Toker's tokens");
}

// One file's turn of the annotation run, the text kept in memory instead of
// written out.
std::string annotatedText(const std::string& source, bool sourceIsFile) {
  CoutCapture capture;
  std::string text;
  try {
    writeintoFile rule("fuzz.cpp", ".");
    Toker toker(source, sourceIsFile);
    toker.returnComments(true);
    SemiExp se(&toker);
    se.makeCommentSemiExp(true);
    Parser parser(&se);
    parser.addRule(&rule);
    while (se.get())
      parser.parse();
    text = rule.getAnnotatedText();
  } catch (const std::out_of_range& ex) {
    expectIndexError(ex);
    text = "(index error)";
  }
  if (!capture.text().empty())
    fail("the annotation printed: " + capture.text());
  return text;
}

void expectReport(const std::string& report, const std::string& name) {
  if (!report.empty() && report.compare(0, 6, "\n---->") != 0)
    fail("report for " + name + " does not begin with \"\\n---->\": " + report);
}

// What a text-mode read of the bytes yields: each CR LF pair becomes one LF.
std::string textModeBytes(const std::uint8_t* data, std::size_t size) {
  std::string text;
  for (std::size_t i = 0; i < size; ++i)
    if (!(data[i] == '\r' && i + 1 < size && data[i + 1] == '\n'))
      text += static_cast<char>(data[i]);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static MemoryFile memoryFile;
  const std::string& path = memoryFile.store(data, size);
  checkTokensInText(path);
  expectReport(rulesReport(path, "fuzz.cpp"), "fuzz.cpp");
  expectReport(rulesReport(path, "fuzz.h"), "fuzz.h");
  const std::string fromFile = annotatedText(path, true);
  const std::string text = textModeBytes(data, size);
  // The string source reads up to the first NUL; an empty one attaches nothing.
  if (text.find('\0') == std::string::npos && !text.empty()) {
    if (annotatedText(text, false) != fromFile)
      fail("the string source and the file source annotate the same text differently");
  }
  return 0;
}
