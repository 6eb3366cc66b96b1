// manualMaintanRule.cpp: counting of page keywords in the comments of a file.
//
// Module Operations: a semi-expression is searched only when one of its
//   tokens holds a comment opener, and then every token of it is searched,
//   code tokens included. Keywords are case-sensitive substrings.
// Build Process: part of the stylewarden_core library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "manualMaintanRule.h"

#include <cstring>
#include <iostream>
#include <utility>
#include <vector>

#include "ReportRenderer.h"
#include "tokenView.h"

// Built once and shared by every rule object.
static const std::vector<std::string>& pageKeywords() {
  static const std::vector<std::string> keywords = {
      "History", "Author", "Module",   "Maintenance", "Operation", "ver",
      "release", "Build",  "Process",  "Language",    "Platform",  "Application"};
  return keywords;
}

static bool holdsCommentOpener(std::string_view tok) {
  for (std::size_t i = 0; i + 1 < tok.size(); ++i)
    if (tok[i] == '/' && (tok[i + 1] == '/' || tok[i + 1] == '*'))
      return true;
  return false;
}

// Neither a keyword nor a comment opener holds a blank, so none can span the
// blank that separates two tokens in the display text: searching the tokens
// one by one finds exactly what a search of the display text finds.
static bool anyTokenHoldsCommentOpener(const TokenView& se) {
  if (!se.mayContain("/"))
    return false;
  const int length = se.length();
  for (int i = 0; i < length; ++i)
    if (holdsCommentOpener(se[i]))
      return true;
  return false;
}

manualMaintanRule::manualMaintanRule(std::string name)
    : keywordsSeen(), seenKeywordBits(0), fileName(std::move(name)), satisfied(false), tested(false),
      sink(consoleReport()) {}

manualMaintanRule::manualMaintanRule(std::string name, IFindingSink* findingSink)
    : keywordsSeen(), seenKeywordBits(0), fileName(std::move(name)), satisfied(false), tested(false),
      sink(findingSink) {}

manualMaintanRule::~manualMaintanRule() {
  if (tested && !satisfied)
    reportFinding(sink, "manual-page", fileStart(), "");
  sink->endRule("manual-page");
}

// A header needs more than six distinct keywords, an implementation file more
// than three; any other name never completes its page.
bool manualMaintanRule::isPageComplete() {
  if (fileName.empty())
    return false;
  const char kind = fileName.back();
  if (kind == 'h' || kind == 'H')
    return keywordsSeen.size() > 6;
  if (kind == 'p' || kind == 'P')
    return keywordsSeen.size() > 3;
  return false;
}

// The count is judged before the current semi-expression is searched, so the
// page is recognised one semi-expression after the count got high enough.
bool manualMaintanRule::doTest(ITokCollection* pTc) {
  tested = true;
  if (satisfied)
    return false;
  if (isPageComplete()) {
    satisfied = true;
    return true;
  }
  pTc->trimFront();
  TokenView se(pTc);
  if (!anyTokenHoldsCommentOpener(se))
    return false;
  const int length = se.length();
  for (int i = 0; i < length; ++i)
    isSpecialKeyWord(se[i]);
  return false;
}

// Bit i of entry c: keyword i begins with the byte c.
static std::vector<unsigned long> keywordsByFirstByte() {
  std::vector<unsigned long> starts(256, 0);
  const std::vector<std::string>& keywords = pageKeywords();
  for (std::size_t i = 0; i < keywords.size(); ++i)
    starts[static_cast<unsigned char>(keywords[i][0])] |= 1UL << i;
  return starts;
}

// The keywords whose first byte text holds: a keyword can be in text only
// then. One pass over the bytes, cheaper than a search per keyword on the
// comments of a few dozen bytes that most are.
static unsigned long keywordsStartingIn(std::string_view text) {
  static const std::vector<unsigned long> starts = keywordsByFirstByte();
  unsigned long found = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    found |= starts[static_cast<unsigned char>(text[i])];
  return found;
}

// Whether text holds the keyword: memchr finds each candidate first
// character, and the second is compared before the rest (keywords have at
// least three), so the frequent false starts of "release" and "ver" cost no
// call.
static bool holdsKeyword(std::string_view text, const std::string& keyword) {
  if (text.size() < keyword.size())
    return false;
  const char* scan = text.data();
  const char* const last = scan + (text.size() - keyword.size());
  while (scan <= last) {
    const void* hit = std::memchr(scan, keyword[0], static_cast<std::size_t>(last - scan) + 1);
    if (hit == nullptr)
      return false;
    scan = static_cast<const char*>(hit);
    if (scan[1] == keyword[1] && std::memcmp(scan + 2, keyword.data() + 2, keyword.size() - 2) == 0)
      return true;
    ++scan;
  }
  return false;
}

// Texts longer than this are searched for every keyword not seen yet.
static const std::size_t longestPrefiltered = 256;

void manualMaintanRule::isSpecialKeyWord(std::string_view text) {
  const std::vector<std::string>& keywords = pageKeywords();
  // "ver" is the shortest keyword.
  if (text.size() < 3)
    return;
  // A keyword already seen needs no second search.
  unsigned long wanted = ~seenKeywordBits;
  if (text.size() <= longestPrefiltered)
    wanted &= keywordsStartingIn(text);
  for (std::size_t i = 0; i < keywords.size() && wanted != 0; ++i) {
    const unsigned long bit = 1UL << i;
    if ((wanted & bit) == 0 || !holdsKeyword(text, keywords[i]))
      continue;
    seenKeywordBits |= bit;
    keywordsSeen[keywords[i]] = true;
  }
}

#ifdef TEST_MANUALMAINTANRULE
#include "semiexp.h"
#include "tokenizer.h"

static void checkSource(const std::string& name, const std::string& source) {
  std::cout << "\n  " << name << ":";
  manualMaintanRule rule(name);
  Toker toker(source, false);
  toker.returnComments(true);
  SemiExp se(&toker);
  se.makeCommentSemiExp(true);
  Parser parser(&se);
  parser.addRule(&rule);
  while (se.get())
    parser.parse();
}

int main() {
  checkSource("page.cpp", "// Module Operation Build Process\nint x;\n");
  checkSource("nopage.cpp", "// Module Operation Build\nint x;\n");
  std::cout << "\n";
  return 0;
}
#endif
