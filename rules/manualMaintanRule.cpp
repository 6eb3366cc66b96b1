// manualMaintanRule.cpp: counting of page keywords in the comments of a file.
//
// Module Operations: a semi-expression is searched only when one of its
//   tokens holds a comment opener, and then every token of it is searched,
//   code tokens included. Keywords are case-sensitive substrings. In
//   batches, the texts are held with a line end after each (no keyword holds
//   one) and searched together: one search over many comments costs far less
//   than a search of each.
// Build Process: part of the stylewarden_rules library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "manualMaintanRule.h"

#include <array>
#include <cstring>
#include <iostream>
#include <new>
#include <utility>
#include <vector>

#include "tokenView.h"

// Built once and shared by every rule object.
static const std::vector<std::string>& pageKeywords() {
  static const std::vector<std::string> keywords = {
      "History", "Author", "Module",   "Maintenance", "Operation", "ver",
      "release", "Build",  "Process",  "Language",    "Platform",  "Application"};
  return keywords;
}

// The place of the keyword's rarest byte in prose, which memchr looks for:
// a capital, else the lowercase letter that comes latest in the letters by
// their frequency in English text ("l" of "release", not its "r").
static std::size_t anchorOf(const std::string& keyword) {
  static const std::string byFrequency = "etaoinsrhldcumfpgwybvkxjqz";
  std::size_t anchor = 0;
  std::size_t rarest = 0;
  for (std::size_t i = 0; i < keyword.size(); ++i) {
    const std::size_t rank = byFrequency.find(keyword[i]);
    const std::size_t rarity = rank == std::string::npos ? byFrequency.size() : rank;
    if (rarity > rarest || i == 0) {
      rarest = rarity;
      anchor = i;
    }
  }
  return anchor;
}

static std::vector<std::size_t> anchorsOf(const std::vector<std::string>& keywords) {
  std::vector<std::size_t> anchors;
  for (const std::string& keyword : keywords)
    anchors.push_back(anchorOf(keyword));
  return anchors;
}

// The anchor of each page keyword, in the table's order.
static const std::vector<std::size_t>& keywordAnchors() {
  static const std::vector<std::size_t> anchors = anchorsOf(pageKeywords());
  return anchors;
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

// Bit i of entry c: keyword i begins with the byte c.
static std::array<unsigned long, 256> keywordsByFirstByte() {
  std::array<unsigned long, 256> starts;
  starts.fill(0);
  const std::vector<std::string>& keywords = pageKeywords();
  for (std::size_t i = 0; i < keywords.size(); ++i)
    starts[static_cast<unsigned char>(keywords[i][0])] |= 1UL << i;
  return starts;
}

// The keywords whose first byte text holds: a keyword can be in text only
// then. One pass over the bytes, cheaper than a search per keyword on the
// comments of a few dozen bytes that most are.
static unsigned long keywordsStartingIn(std::string_view text) {
  static const std::array<unsigned long, 256> starts = keywordsByFirstByte();
  unsigned long found = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    found |= starts[static_cast<unsigned char>(text[i])];
  return found;
}

// Whether text holds the keyword: memchr finds each place of its anchor
// byte, and the keyword is compared around it, one other byte first, so
// that most false starts cost no call.
static bool holdsKeyword(std::string_view text, const std::string& keyword, std::size_t anchor) {
  if (text.size() < keyword.size())
    return false;
  const char* const first = text.data();
  const char* scan = first + anchor;
  const char* const last = first + (text.size() - keyword.size()) + anchor;
  const std::size_t other = anchor == 0 ? 1 : 0;
  while (scan <= last) {
    const void* hit = std::memchr(scan, keyword[anchor], static_cast<std::size_t>(last - scan) + 1);
    if (hit == nullptr)
      return false;
    const char* start = static_cast<const char*>(hit) - anchor;
    if (start[other] == keyword[other] && std::memcmp(start, keyword.data(), keyword.size()) == 0)
      return true;
    scan = static_cast<const char*>(hit) + 1;
  }
  return false;
}

// Texts longer than this are searched for every keyword not seen yet.
static const std::size_t longestPrefiltered = 256;

// The keywords among wanted that text holds, as bits.
static unsigned long keywordsIn(std::string_view text, unsigned long wanted) {
  const std::vector<std::string>& keywords = pageKeywords();
  const std::vector<std::size_t>& anchors = keywordAnchors();
  // "ver" is the shortest keyword.
  if (text.size() < 3)
    return 0;
  if (text.size() <= longestPrefiltered)
    wanted &= keywordsStartingIn(text);
  unsigned long found = 0;
  for (std::size_t i = 0; i < keywords.size() && (wanted >> i) != 0; ++i) {
    const unsigned long bit = 1UL << i;
    if ((wanted & bit) != 0 && holdsKeyword(text, keywords[i], anchors[i]))
      found |= bit;
  }
  return found;
}

// The most distinct keywords a file of this kind may name and still lack
// its page.
std::size_t manualMaintanRule::mostKeywordsShortOf(SourceKind kind) {
  if (kind == SourceKind::header)
    return 6;
  if (kind == SourceKind::implementation)
    return 3;
  return neverComplete;
}

// Held texts are searched once they reach this size.
static const std::size_t batchBytes = 32 * 1024;

manualMaintanRule::manualMaintanRule(const RuleSetting& setting)
    : keywordsSeen(), seenKeywordBits(0), fileName(setting.bareName), satisfied(false), tested(false),
      searchesInBatches(false), heldText(), lastHeldStart(0), mostKeywordsShort(mostKeywordsShortOf(kindOf(setting))),
      findings(setting.findings) {
  if (setting.readsOnlyReport)
    searchInBatches();
}

// The texts held but for the last semi-expression's are searched first. The
// count is kept in the bits alone here: nothing that could fail is done.
manualMaintanRule::~manualMaintanRule() {
  if (tested && !satisfied && lastHeldStart > 0) {
    seenKeywordBits |= keywordsIn(std::string_view(heldText.data(), lastHeldStart), ~seenKeywordBits);
    satisfied = isPageComplete();
  }
  try {
    if (tested && !satisfied)
      findings.report(fileStart(), "");
    findings.end();
  } catch (const std::bad_alloc&) {
    findings.lost();
  }
}

// The keyword table is made here if not yet, so that the search the
// destructor may run allocates nothing.
void manualMaintanRule::searchInBatches() {
  keywordAnchors();
  searchesInBatches = true;
}

// Only a name ending in h, H, p or P can complete its page.
bool manualMaintanRule::canComplete() const { return mostKeywordsShort != neverComplete; }

// A header needs more than six distinct keywords, an implementation file more
// than three; any other name never completes its page. The bits count the
// distinct keywords seen, as the map's size does.
bool manualMaintanRule::isPageComplete() const {
  if (!canComplete())
    return false;
  std::size_t count = 0;
  for (unsigned long bits = seenKeywordBits; bits != 0; bits &= bits - 1)
    ++count;
  return count > mostKeywordsShort;
}

// The count is judged before the current semi-expression is searched, so the
// page is recognised one semi-expression after the count got high enough
// (in batches: once the texts before the current one have been searched). A
// name that never completes its page needs no search.
bool manualMaintanRule::doTest(ITokCollection* pTc) {
  tested = true;
  if (satisfied)
    return false;
  if (heldText.size() >= batchBytes)
    searchHeldText();
  if (isPageComplete()) {
    satisfied = true;
    return true;
  }
  pTc->trimFront();
  lastHeldStart = heldText.size();
  TokenView se(pTc);
  if (!canComplete() || !anyTokenHoldsCommentOpener(se))
    return false;
  const int length = se.length();
  for (int i = 0; i < length; ++i)
    holdForSearch(se[i]);
  return false;
}

void manualMaintanRule::holdForSearch(std::string_view tok) {
  if (!searchesInBatches) {
    isSpecialKeyWord(tok);
    return;
  }
  // "ver" is the shortest keyword.
  if (tok.size() < 3)
    return;
  heldText.append(tok.data(), tok.size());
  heldText.push_back('\n');
}

// Every text held so far, which come before the current semi-expression.
void manualMaintanRule::searchHeldText() {
  isSpecialKeyWord(heldText);
  heldText.clear();
  lastHeldStart = 0;
  if (heldText.capacity() > 4 * batchBytes)
    std::string().swap(heldText);
}

void manualMaintanRule::isSpecialKeyWord(std::string_view text) {
  const std::vector<std::string>& keywords = pageKeywords();
  // A keyword already seen needs no second search.
  const unsigned long found = keywordsIn(text, ~seenKeywordBits);
  for (std::size_t i = 0; i < keywords.size(); ++i) {
    if ((found >> i & 1) == 0)
      continue;
    seenKeywordBits |= 1UL << i;
    keywordsSeen[keywords[i]] = true;
  }
}

#ifdef TEST_MANUALMAINTANRULE
#include <iostream>

#include "ruleDemonstration.h"

// Which of two files lacks its manual page.
int main() {
  std::cout << "\n  page.cpp:"
            << findingsShown<manualMaintanRule>("page.cpp", "// Module Operation Build Process\nint x;\n");
  std::cout << "\n  nopage.cpp:"
            << findingsShown<manualMaintanRule>("nopage.cpp", "// Module Operation Build\nint x;\n");
  std::cout << "\n";
  return 0;
}
#endif
