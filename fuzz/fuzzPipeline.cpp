// Fuzz target: arbitrary bytes through the tokenizer, the semi-expressions,
// the rule check of one source as the rule-check run calls it (checkSource,
// through the run's filter, into the plain report), and the annotation rule,
// all in memory. Long run: scripts/fuzz.sh 600
//
// The input is stored in a memory file (memfd) and read back through Toker's
// file source, the source both runs use: so every byte after a NUL arrives
// too, and line ends are folded as for a real file (CR LF and a lone CR). The rules run once
// under an implementation file's name and once under a header's, since three
// of them depend on the kind; before and after the rules, the fast token
// searches are checked against plain scans (checks the run lets its caller
// set up before and after the rules), and after them every token's
// location against its text and every statement held as a stretch
// against its display text, the tokens held as stretches of the text
// against the Toker's own strings, and every token, offset and count of the
// Toker against the reference tokenizer. Besides the sanitizers, more
// checks: every rule report begins with "\n---->" after the file's heading,
// nothing is printed on the console, the report is the same when the rules
// and the suppression comments are offered every text (not only those that
// hold their words), and for input without NUL the string source, given the
// text-mode bytes, annotates exactly as the file source does.
//
// The layout-keeping copy is checked on the raw bytes, as it reads them:
// every code token stands in order where its text stands, every tracing
// statement follows a "{" token and declares the tracer of its depth, the
// directives found fast hold all those of the whole scan, and
// taking out the prefix and the statements (read back as C strings, which
// must hold no line end and name the function they were given) gives back
// the input byte for byte.
//
// The compile check (scripts/fuzz_compile.sh) is a mode of its own, off in
// the ordinary runs: with STYLEWARDEN_FUZZ_COMPILER set to a compiler and
// STYLEWARDEN_FUZZ_HELPER to the runtime's folder, every input that the
// compiler accepts with -std=c++17 -fsyntax-only (and the words of
// STYLEWARDEN_FUZZ_COMPILE_FLAGS, such as include folders) must give a
// layout copy it accepts too (the runtime found with -I <Helper>). Each
// input gives one line "fuzzPipeline: compile check: ..." on standard error.
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "FileFindingFilter.h"
#include "FindingAllowances.h"
#include "PlainRunReport.h"
#include "RuleSequence.h"
#include "checkSource.h"
#include "layoutAnnotator.h"
#include "layoutMacros.h"
#include "layoutScanner.h"
#include "layoutTokens.h"
#include "parseSource.h"
#include "parser.h"
#include "referenceToker.h"
#include "ruleCatalog.h"
#include "semiexp.h"
#include "statementScan.h"
#include "tokenView.h"
#include "tokenizer.h"
#include "traceInsertionPoints.h"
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
    check(view, se, toks, length, "for");
    check(view, se, toks, length, "switch");
    check(view, se, toks, length, "catch");
    check(view, se, toks, length, "const");
    bool slash = false;
    bool classText = false;
    for (int i = 0; i < length; ++i) {
      slash = slash || toks[i].find('/') != std::string::npos;
      classText = classText || toks[i].find("class") != std::string::npos;
    }
    if ((slash && !view.mayContain("/")) || (classText && !view.mayContain("class")))
      fail("a census hint denies text that a token holds");
    checkScan(scanOf(pTc), toks, length);
    return false;
  }

private:
  // The Parser's shared scan, whatever the rules before did to the tokens.
  static void checkScan(const StatementScan& scan, const std::string* toks, int length) {
    const auto first = [&](const std::string& text) {
      int at = 0;
      while (at < length && toks[at] != text)
        ++at;
      return at;
    };
    int control = length, lastColon = -1, lastStop = -1, shown = 0;
    bool colonAfterParen = false;
    for (int i = length - 1; i >= 0; --i)
      if (toks[i] == "if" || toks[i] == "for" || toks[i] == "while" || toks[i] == "switch" || toks[i] == "catch")
        control = i;
    for (int i = 0; i < length; ++i) {
      lastColon = toks[i] == ":" ? i : lastColon;
      lastStop = toks[i] == ":" || toks[i] == ";" ? i : lastStop;
      colonAfterParen = colonAfterParen || (i > 0 && toks[i] == ":" && toks[i - 1] == ")");
    }
    while (shown < length && toks[shown] == "\n")
      ++shown;
    const int paren = first("(");
    const std::string before = paren > 0 && paren < length ? toks[paren - 1] : "";
    const bool controlBeforeParen =
        before == "if" || before == "for" || before == "while" || before == "switch" || before == "catch";
    if (scan.length() != length || scan.first(StatementScan::openParen) != paren ||
        scan.first(StatementScan::scopeOperator) != first("::") || scan.first(StatementScan::classWord) != first("class") ||
        scan.first(StatementScan::virtualWord) != first("virtual") || scan.first(StatementScan::controlWord) != control ||
        scan.holds(StatementScan::enumWord) != (first("enum") < length) ||
        scan.holds(StatementScan::structWord) != (first("struct") < length) ||
        scan.holds(StatementScan::openBrace) != (first("{") < length) ||
        scan.holds(StatementScan::closeBrace) != (first("}") < length) || scan.lastColon() != lastColon ||
        scan.lastStop() != lastStop || scan.colonAfterCloseParen() != colonAfterParen ||
        scan.firstShown() != (shown < length ? shown : 0) ||
        scan.controlKeywordBeforeParen() != controlBeforeParen ||
        scan.endsWith('{') != (length > 0 && toks[length - 1] == "{") ||
        scan.endsWith(';') != (length > 0 && toks[length - 1] == ";"))
      fail("the shared scan disagrees with a plain scan");
  }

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
// stands in the Toker's source, and that a statement held as a stretch of
// the text (as the rules hold what they report) shows what it shows.
class LocationCheck : public IRule {
public:
  LocationCheck() : toker(nullptr) {}
  void readFrom(Toker* source) { toker = source; }
  bool doTest(ITokCollection* pTc) override {
    SemiExp& se = static_cast<SemiExp&>(*pTc);
    for (int i = 0; i < se.length(); ++i) {
      const std::string_view tok = se.tokenAt(i);
      if (std::string_view(toker->getTextAt(se.offsetOf(i)), tok.size()) != tok)
        fail("a token is located away from its text");
    }
    ShownStretch stretch;
    if (se.shownStretch(stretch) && Toker::showStretch(se.sharedText(), stretch) != se.show())
      fail("a statement held as a stretch shows other text than the statement: " + se.show());
    return false;
  }

private:
  Toker* toker;
};

// The checks around the rules: the searches before the first rule and after
// the last, then the locations, which need the Toker.
class ChecksBefore : public IParseSetup {
public:
  ChecksBefore(SearchCheck& check, LocationCheck& locations) : search(check), located(locations) {}
  void setUp(Parser& parser, Toker& toker) override {
    located.readFrom(&toker);
    parser.addRule(&search);
  }

private:
  SearchCheck& search;
  LocationCheck& located;
};

// One file's turn of the rule-check run: checkSource as the run calls it,
// through the run's filter, into the plain report. Without gated, every rule
// and the suppression comments are offered every text, not only those that
// hold their words. With pageInBatches the caller reads only the report, as
// the run does.
std::string rulesReport(const std::string& path, const std::string& name, bool gated, bool pageInBatches) {
  CoutCapture capture;
  std::ostringstream out;
  PlainRunReport report(out, ruleDescriptions());
  try {
    SearchCheck firstCheck;
    SearchCheck lastCheck;
    LocationCheck locations;
    ChecksBefore before(firstCheck, locations);
    RuleSequence after;
    after.add(&lastCheck);
    after.add(&locations);
    FindingAllowances allowed;
    const std::set<int> noneDisabled;
    FindingFilterSetting filterSetting;
    filterSetting.disabled = &noneDisabled;
    filterSetting.rules = &ruleDescriptions();
    FindingTally tally;
    FileFindingFilter filter(name, allowed, filterSetting, report, tally);
    SourceCheckSetting setting;
    setting.readsOnlyReport = pageInBatches;
    setting.gateOnWords = gated;
    setting.allowances = &allowed;
    setting.before = &before;
    setting.after = &after;
    checkSource(path, true, name, filter, setting);
  } catch (const std::out_of_range& ex) {
    expectIndexError(ex);
  }
  if (!capture.text().empty())
    fail("the rule check printed on the console: " + capture.text());
  return out.str();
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

// The tokenizer cuts every token, offset and count as the reference (the
// former character-window algorithm) does, with comments on and off, in
// both modes and with single-character sets holding the quirky characters.
void checkAgainstReference(const std::string& path, std::size_t reattachAfter) {
  const std::string sets[] = {"/'\"\\", "{}\n", std::string("\0;", 2)};
  for (bool comments : {true, false}) {
    std::vector<reference::TokerSetting> settings = {reference::TokerSetting{comments, 0, false, ""},
                                                     reference::TokerSetting{comments, 1, false, ""}};
    for (const std::string& set : sets)
      settings.push_back(reference::TokerSetting{comments, 0, true, set});
    for (const reference::TokerSetting& setting : settings) {
      const std::string difference = reference::firstDifference<Toker>(path, setting, reattachAfter);
      if (!difference.empty())
        fail("the tokenizer differs from the reference: " + difference);
    }
  }
}

// One file's turn of the annotation run, the text kept in memory instead of
// written out.
std::string annotatedText(const std::string& source, bool sourceIsFile) {
  CoutCapture capture;
  std::string text;
  try {
    writeintoFile rule("fuzz.cpp", ".");
    RuleSequence annotation;
    annotation.add(&rule);
    parseSource(source, sourceIsFile, annotation);
    text = rule.getAnnotatedText();
  } catch (const std::out_of_range& ex) {
    expectIndexError(ex);
    text = "(index error)";
  }
  if (!capture.text().empty())
    fail("the annotation printed: " + capture.text());
  return text;
}

// After the file's heading (none when the parse failed), every rule report
// begins with "\n---->".
void expectReport(const std::string& report, const std::string& name) {
  const std::string heading = "\n\n\nPROCESSING FILE: " + name + "\n" + std::string(name.size() + 17, '=') + "\n";
  const std::size_t start = report.compare(0, heading.size(), heading) == 0 ? heading.size() : 0;
  if (start < report.size() && report.compare(start, 6, "\n---->") != 0)
    fail("report for " + name + " does not begin with \"\\n---->\": " + report);
}

// What a file read of the bytes yields: each CR LF pair becomes one LF, as
// in text mode, and so does a lone CR, as the compiler reads it.
std::string textModeBytes(const std::uint8_t* data, std::size_t size) {
  std::string text;
  for (std::size_t i = 0; i < size; ++i)
    if (!(data[i] == '\r' && i + 1 < size && data[i + 1] == '\n'))
      text += data[i] == '\r' ? '\n' : static_cast<char>(data[i]);
  return text;
}

// A path that needs escaping, so that the #line line is checked too.
const char* const layoutPath = "/fuzz/a \"b\"\\c\td.cpp";

// Reads the C string literal whose body starts at pos, up to its closing
// quote; pos ends after that quote. False on a raw line end or control byte,
// an unknown escape or a missing quote.
bool readCString(const std::string& text, std::size_t& pos, std::string& bytes) {
  bytes.clear();
  while (pos < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[pos++]);
    if (c == '"')
      return true;
    if (c < 0x20 || c == 0x7F)
      return false;
    if (c != '\\') {
      bytes += static_cast<char>(c);
      continue;
    }
    if (pos >= text.size())
      return false;
    const char escaped = text[pos++];
    if (escaped == 'n' || escaped == 't' || escaped == '"' || escaped == '\\' || escaped == '?') {
      bytes += escaped == 'n' ? '\n' : (escaped == 't' ? '\t' : escaped);
      continue;
    }
    if (escaped < '0' || escaped > '7')
      return false;
    int value = escaped - '0';
    for (int digits = 1; digits < 3 && pos < text.size() && text[pos] >= '0' && text[pos] <= '7'; ++digits)
      value = value * 8 + (text[pos++] - '0');
    bytes += static_cast<char>(value);
  }
  return false;
}

// The copy from pos must begin with lead, then a C string's body and its
// closing quote, then trail; the
// string's bytes are returned through bytes.
void expectQuoted(const std::string& copy, std::size_t& pos, const std::string& lead, const std::string& trail,
                  std::string& bytes, const char* what) {
  if (copy.compare(pos, lead.size(), lead) != 0)
    fail(std::string("the layout copy lacks ") + what);
  pos += lead.size();
  const std::size_t body = pos;
  if (!readCString(copy, pos, bytes) || copy.compare(pos, trail.size(), trail) != 0)
    fail(std::string("the layout copy holds a broken ") + what);
  // No trigraph, nor a "??" that the next byte could make one.
  if (copy.substr(body, pos - 1 - body).find("?" "?") != std::string::npos)
    fail(std::string("the layout copy holds two question marks in a row in a ") + what);
  pos += trail.size();
}

void checkLayoutTokens(const std::string& text, const std::vector<layoutToken>& tokens) {
  std::size_t after = 0;
  for (const layoutToken& token : tokens) {
    if (token.text.empty() || token.begin < after || text.compare(token.begin, token.text.size(), token.text) != 0)
      fail("a layout token is empty, out of order or away from its text");
    after = token.begin + token.text.size();
  }
}

// The tracing statement's lead for a body at nesting.
std::string statementLead(unsigned nesting) {
  return "::stylewarden::tracer stylewarden__tracer" + (nesting > 1 ? std::to_string(nesting) : std::string()) + "(\"";
}

void checkLayoutCopy(const std::string& text) {
  layoutScanner scanner(text);
  const std::vector<layoutToken> tokens = scanner.scan();
  checkLayoutTokens(text, tokens);
  layoutScanner directivesAlone(text);
  const std::vector<layoutSpan> fast = directivesAlone.scanDirectives();
  const std::vector<layoutSpan>& whole = scanner.directiveSpans();
  if (!std::includes(fast.begin(), fast.end(), whole.begin(), whole.end()))
    fail("a directive of the whole scan is missing among those found by their \"#\"");
  // Held two at a time in blocks of two, the tokens are those of the whole
  // scan; the copy made below holds them all, so the two walks must agree.
  layoutTokens fewHeld(text, 1, 2);
  if (fewHeld.size() != tokens.size() || fewHeld.directiveSpans() != whole)
    fail("the tokens read in blocks are not those of the whole scan");
  for (std::size_t index = tokens.size(); index > 0; --index) {
    const layoutToken& again = fewHeld[index - 1];
    if (again.begin != tokens[index - 1].begin || again.text != tokens[index - 1].text ||
        again.kind != tokens[index - 1].kind)
      fail("a token read again in its block differs from the whole scan's");
  }
  layoutMacros macros;
  macros.addDirectives(text, scanner.directiveSpans());
  macros.settle();
  const std::vector<std::size_t> branches = scanner.branchStarts();
  traceInsertionPoints points(fewHeld, macros, branches);
  const std::vector<traceInsertion> insertions = points.find();
  std::size_t token = 0;
  unsigned deepest = 0;
  for (const traceInsertion& insertion : insertions) {
    while (token < tokens.size() && tokens[token].begin + 1 < insertion.offset)
      ++token;
    if (token == tokens.size() || tokens[token].begin + 1 != insertion.offset || tokens[token].text != "{" ||
        tokens[token].kind != layoutTokenKind::punctuator || insertion.name.empty() || insertion.nesting == 0 ||
        insertion.nesting > deepest + 1)
      fail("a tracing statement is not placed after a \"{\" token, in order, with a name and its depth");
    deepest = std::max(deepest, insertion.nesting);
    ++token;
  }
  const std::string copy = layoutAnnotator(layoutPath).annotate(text);
  const std::string mark = "\xEF\xBB\xBF";
  std::size_t pos = text.compare(0, mark.size(), mark) == 0 ? mark.size() : 0;
  if (copy.compare(0, pos, text, 0, pos) != 0)
    fail("the layout copy does not keep the byte-order mark first");
  std::string bytes;
  const std::string own = points.definesAllocationFunctions() ? "#define STYLEWARDEN_OWN_ALLOCATION_FUNCTIONS\n" : "";
  expectQuoted(copy, pos,
               own + "#include <stylewarden/tracer.h>\n#include <stylewarden/OverloadNewAndDelete.h>\n#line 1 \"", "\n",
               bytes, "prefix");
  if (bytes != layoutPath)
    fail("the #line line names another path");
  std::string restored = text.substr(0, text.compare(0, mark.size(), mark) == 0 ? mark.size() : 0);
  std::size_t copied = restored.size();
  for (const traceInsertion& insertion : insertions) {
    const std::size_t length = insertion.offset - copied;
    if (copy.compare(pos, length, text, copied, length) != 0)
      fail("the layout copy changes the source between two additions");
    restored.append(copy, pos, length);
    pos += length;
    copied = insertion.offset;
    expectQuoted(copy, pos, statementLead(insertion.nesting), ");", bytes, "tracing statement");
    if (bytes != insertion.name)
      fail("a tracing statement records another name than its function's");
  }
  restored.append(copy, pos, std::string::npos);
  if (restored != text)
    fail("removing the additions does not give back the original bytes");
}

// The compile check's compiler and runtime folder, from the environment;
// both empty outside that mode.
struct CompileSetting {
  std::string compiler;
  std::string helper;
  std::string flags;
  std::string folder;
};

const CompileSetting& compileSetting() {
  static const CompileSetting setting = [] {
    CompileSetting read;
    const char* compiler = std::getenv("STYLEWARDEN_FUZZ_COMPILER");
    const char* helper = std::getenv("STYLEWARDEN_FUZZ_HELPER");
    if (compiler == nullptr || helper == nullptr || *compiler == '\0')
      return read;
    const char* temporary = std::getenv("TMPDIR");
    std::string pattern = std::string(temporary != nullptr && *temporary != '\0' ? temporary : "/tmp") +
                          "/stylewarden-compile-XXXXXX";
    if (mkdtemp(&pattern[0]) == nullptr)
      fail("mkdtemp failed");
    const char* flags = std::getenv("STYLEWARDEN_FUZZ_COMPILE_FLAGS");
    read.compiler = compiler;
    read.helper = helper;
    read.flags = flags != nullptr ? flags : "";
    read.folder = pattern;
    if (mkdir((read.folder + "/copy").c_str(), 0700) != 0)
      fail("mkdir failed");
    return read;
  }();
  return setting;
}

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out.flush())
    fail("cannot write " + path);
}

// The exit status of the compiler on the file (its messages into log); a
// compiler that is killed or runs over its time counts as a refusal.
int syntaxCheck(const CompileSetting& setting, const std::string& file, const std::string& extra,
                const std::string& log) {
  const std::string command = "timeout 60 '" + setting.compiler + "' -std=c++17 -fsyntax-only -w " + setting.flags +
                              " " + extra + " -x c++ '" + file + "' >'" + log + "' 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

// An input run again at once (libFuzzer does so to look for a leak) is
// checked once.
void compileCheck(const std::string& bytes) {
  const CompileSetting& setting = compileSetting();
  static std::string lastChecked;
  if (setting.compiler.empty() || bytes.empty() || bytes == lastChecked)
    return;
  lastChecked = bytes;
  const std::string original = setting.folder + "/input.cpp";
  const std::string copy = setting.folder + "/copy/input.cpp";
  writeBytes(original, bytes);
  if (syntaxCheck(setting, original, "", setting.folder + "/input.log") != 0) {
    std::fprintf(stderr, "fuzzPipeline: compile check: the compiler refuses the input\n");
    return;
  }
  writeBytes(copy, layoutAnnotator(original).annotate(bytes));
  const std::string log = setting.folder + "/copy.log";
  const int status = syntaxCheck(setting, copy, "-I '" + setting.helper + "' -iquote '" + setting.folder + "'", log);
  if (status != 0) {
    std::ifstream messages(log);
    std::string line;
    for (int count = 0; count < 20 && std::getline(messages, line); ++count)
      std::fprintf(stderr, "%s\n", line.c_str());
    fail("the compiler accepts the input but refuses its layout copy (status " + std::to_string(status) + ")");
  }
  std::fprintf(stderr, "fuzzPipeline: compile check: the input and its copy are accepted\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static MemoryFile memoryFile;
  const std::string& path = memoryFile.store(data, size);
  checkTokensInText(path);
  checkAgainstReference(path, size % 7);
  const std::string report = rulesReport(path, "fuzz.cpp", true, true);
  expectReport(report, "fuzz.cpp");
  const std::string headerReport = rulesReport(path, "fuzz.h", true, true);
  expectReport(headerReport, "fuzz.h");
  // The page is found alike searched call by call and in batches.
  if (rulesReport(path, "fuzz.cpp", true, false) != report ||
      rulesReport(path, "fuzz.h", true, false) != headerReport)
    fail("the page rule reports otherwise when it searches in batches");
  // The virtual rules find nothing and change nothing where their words are
  // never written, nor the suppression rule where no marker is.
  if (rulesReport(path, "fuzz.cpp", false, true) != report)
    fail("a text is reported otherwise when every rule is offered it");
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  checkLayoutCopy(bytes);
  const std::string fromFile = annotatedText(path, true);
  const std::string text = textModeBytes(data, size);
  // The string source reads up to the first NUL; an empty one attaches nothing.
  if (text.find('\0') == std::string::npos && !text.empty()) {
    if (annotatedText(text, false) != fromFile)
      fail("the string source and the file source annotate the same text differently");
  }
  compileCheck(bytes);
  return 0;
}
