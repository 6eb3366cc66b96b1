// semiexp.cpp: collection and editing of semi-expressions.
//
// Module Operations: get appends tokens until a terminator or the end of
//   input, and takes the census hints from the text they came from; the
//   editing operations work on the token list in place.
// Build Process: part of the stylewarden_scanning library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "semiexp.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <utility>

#include "tokenText.h"

static const std::size_t noSource = static_cast<std::size_t>(-1);

SemiExp::SemiExp(Toker* pTokenizer)
    : pToker(pTokenizer), text(""), textSize(0), toks(), owned(), ownedStarts(), front(0), removedStarts(),
      removedCount(0), lines(), census(), slashHit(), classHit(),
      censusCounted(false),
      censusTrusted(true), commentsEndSemiExp(false), holdsPreprocessorMark(false) {}

void SemiExp::makeCommentSemiExp(bool commentsTerminate) {
  commentsEndSemiExp = commentsTerminate;
}

bool SemiExp::isComment(const std::string& tok) {
  return tok.size() >= 2 && tok[0] == '/' && (tok[1] == '/' || tok[1] == '*');
}

// True when tok is the one-character token c.
static bool isChar(std::string_view tok, char c) { return tok.size() == 1 && tok[0] == c; }

// A "\n" ends a semi-expression that holds a "#". Rules may have edited the
// list, so this searches it; get keeps its own flag instead.
bool SemiExp::isTerminator(const std::string& tok) {
  if (tok.empty())
    return false;
  if (isChar(tok, '{') || isChar(tok, '}') || isChar(tok, ';'))
    return true;
  if (isChar(tok, '\n'))
    return find("#") < length();
  return commentsEndSemiExp && isComment(tok);
}

// A stretch too far into a text of 4 GB or more for a span is kept as a
// string instead. An empty token is the empty stretch at the end of the
// text, whose first byte is the NUL after it.
void SemiExp::keepSpan(std::size_t start, std::size_t size) {
  if (size == 0)
    start = textSize;
  if (start >= ownedMark || size >= ownedMark || start + size >= ownedMark) {
    keepOwned(std::string(text + start, size), start);
    return;
  }
  Span span;
  span.start = static_cast<std::uint32_t>(start);
  span.size = static_cast<std::uint32_t>(size);
  toks.push_back(span);
}

void SemiExp::keepOwned(const std::string& tok, std::size_t origin) {
  owned.push_back(tok);
  ownedStarts.push_back(origin);
  Span span;
  span.start = static_cast<std::uint32_t>(owned.size() - 1);
  span.size = ownedMark;
  toks.push_back(span);
}

// Whether c is one of the characters that can end a statement or mark a
// preprocessor line: "\n", "#", ";", "{" and "}".
static bool mayEndSemiExp(unsigned char c) {
  const std::uint64_t low = (std::uint64_t(1) << '\n') | (std::uint64_t(1) << '#') | (std::uint64_t(1) << ';');
  const std::uint64_t high = (std::uint64_t(1) << ('{' - 64)) | (std::uint64_t(1) << ('}' - 64));
  if (c < 64)
    return (low >> c & 1) != 0;
  return c < 128 && (high >> (c - 64) & 1) != 0;
}

// Tokens are kept as spans written in place; a one-character token is told
// apart by its byte alone, for the census and for the end of the statement.
bool SemiExp::get() {
  clear();
  text = pToker->getTextAt(0);
  textSize = pToker->getTextSize();
  const std::size_t start = pToker->getReadOffset();
  // Every stretch of a text under 4 GB fits a span as it is.
  if (textSize >= ownedMark)
    return getEachToken(start);
  while (!pToker->isFileEnd()) {
    std::size_t tokStart;
    std::size_t tokSize;
    pToker->getTok(tokStart, tokSize);
    if (tokSize == 0) {
      keepSpan(tokStart, 0);
      census.addTokenBit(text + textSize, 0);
      continue;
    }
    // Written in place: a Span built aside and copied in costs a stalled load per token.
    Span& span = toks.emplace_back();
    span.start = static_cast<std::uint32_t>(tokStart);
    span.size = static_cast<std::uint32_t>(tokSize);
    const char* tok = text + tokStart;
    if (tokSize == 1) {
      const unsigned char c = static_cast<unsigned char>(tok[0]);
      census.addCharBit(c);
      if (mayEndSemiExp(c) && endsSemiExp(std::string_view(tok, 1)))
        return finishCollecting(true, start);
    } else {
      census.addLongTokenBit(tok, tokSize);
      if (tok[0] == '/' && commentsEndSemiExp && (tok[1] == '/' || tok[1] == '*'))
        return finishCollecting(true, start);
    }
  }
  return finishCollecting(length() > 0, start);
}

// The same for a text of 4 GB or more, where a stretch may not fit a span.
bool SemiExp::getEachToken(std::size_t start) {
  while (!pToker->isFileEnd()) {
    std::size_t tokStart = 0;
    std::size_t tokSize = 0;
    pToker->getTok(tokStart, tokSize);
    keepSpan(tokStart, tokSize);
    const std::string_view tok = viewOf(toks.back());
    census.addTokenBit(tok.data(), tok.size());
    if (endsSemiExp(tok))
      return finishCollecting(true, start);
  }
  return finishCollecting(length() > 0, start);
}

// isTerminator for the token just appended, decided on its first character
// when it has one: only get appends while collecting, so a flag answers the
// "#" search without rescanning a long semi-expression at every line end.
bool SemiExp::endsSemiExp(std::string_view tok) {
  if (tok.size() != 1)
    return commentsEndSemiExp && tok.size() >= 2 && tok[0] == '/' && (tok[1] == '/' || tok[1] == '*');
  const char c = tok[0];
  holdsPreprocessorMark = holdsPreprocessorMark || c == '#';
  return c == '{' || c == '}' || c == ';' || (c == '\n' && holdsPreprocessorMark);
}

// The census hints come from the text the tokens were cut from, while the
// Toker still holds it. Statements follow one another through the text, so
// the hit found for one statement stands for the next ones until they pass
// it: one search per hit instead of a scan of every statement.
bool SemiExp::finishCollecting(bool result, std::size_t start) {
  censusCounted = true;
  const std::size_t end = pToker->getReadOffset();
  if (start == 0 || start < slashHit.from || slashHit.at < start)
    findSlash(start);
  if (start == 0 || start < classHit.from || classHit.at < start)
    findClass(start);
  census.addHints(slashHit.at + 1 <= end, classHit.at + 5 <= end);
  return result;
}

// The first place at or after from where a "/" stands (the text's size when nowhere).
void SemiExp::findSlash(std::size_t from) {
  slashHit.from = from;
  const void* found = from < textSize ? std::memchr(text + from, '/', textSize - from) : nullptr;
  slashHit.at = found == nullptr ? textSize : static_cast<std::size_t>(static_cast<const char*>(found) - text);
}

static const std::size_t classBlockSize = 64;

// Whether "class" starts at one of the classBlockSize places from at, with
// four readable bytes after the last. A loop of a fixed count without early
// exits, which the compiler turns into vector code even at -O2.
static bool blockHoldsClass(const char* at) {
  typedef unsigned char Flag;
  Flag found = 0;
  for (std::size_t i = 0; i < classBlockSize; ++i)
    found |= static_cast<Flag>(static_cast<Flag>(at[i] == 'c') & static_cast<Flag>(at[i + 1] == 'l') &
                               static_cast<Flag>(at[i + 2] == 'a') & static_cast<Flag>(at[i + 3] == 's') &
                               static_cast<Flag>(at[i + 4] == 's'));
  return found != 0;
}

// The same for "class". The text is tested a block at a time, and the block
// that holds it, or the last places that make no whole block, are searched
// place by place: "c" is too common a byte for a search that stops at each.
void SemiExp::findClass(std::size_t from) {
  classHit.from = from;
  classHit.at = textSize;
  std::size_t place = from;
  while (place + classBlockSize + 4 <= textSize && !blockHoldsClass(text + place))
    place += classBlockSize;
  for (; place + 5 <= textSize; ++place)
    if (text[place] == 'c' && std::memcmp(text + place, "class", 5) == 0) {
      classHit.at = place;
      return;
    }
}

// The token becomes a string of its own the first time it is handed out,
// and stays that string: the caller may keep the reference and change it.
std::string& SemiExp::operator[](int n) {
  if (n < 0 || n >= length())
    throw std::out_of_range("SemiExp index out of range");
  censusTrusted = false;
  return ownedToken(front + static_cast<std::size_t>(n));
}

std::string& SemiExp::ownedToken(std::size_t index) {
  Span& span = toks[index];
  if (span.size != ownedMark) {
    owned.emplace_back(viewOf(span));
    ownedStarts.push_back(span.start);
    span.start = static_cast<std::uint32_t>(owned.size() - 1);
    span.size = ownedMark;
  }
  return owned[span.start];
}

// Rules search every semi-expression many times, mostly for one- to
// seven-character tokens that are absent: the census answers most of them,
// and the size and first character reject almost every other candidate
// before any bytes are compared (the NUL of an empty text is its "first").
int SemiExp::find(const std::string& tok) {
  const int count = length();
  const std::size_t size = tok.size();
  const TokenCensus* known = getCensus();
  if (known != nullptr && !known->mayHold(tok.data(), size))
    return count;
  const char first = tok.data()[0];
  for (int i = 0; i < count; ++i) {
    const std::string_view candidate = tokenAt(i);
    if (!sizeAndFirstMatch(candidate, size, first))
      continue;
    if (size <= 1 || std::memcmp(candidate.data() + 1, tok.data() + 1, size - 1) == 0)
      return i;
  }
  return count;
}

// Until the first request, the list holds only tokens cut by the Toker, whose
// hints get has taken: push_back counts it before adding.
void SemiExp::countCensus() {
  if (censusCounted)
    return;
  for (std::size_t i = front; i < toks.size(); ++i) {
    const std::string_view tok = viewOf(toks[i]);
    census.addTokenBit(tok.data(), tok.size());
  }
  censusCounted = true;
}

void SemiExp::push_back(const std::string& tok) {
  countCensus();
  census.add(tok);
  keepOwned(tok, noSource);
}

bool SemiExp::remove(const std::string& tok) {
  const int at = find(tok);
  if (at >= length())
    return false;
  const Span& removed = toks[front + static_cast<std::size_t>(at)];
  const bool stretch = removed.size != ownedMark && removed.size != 0;
  if (stretch && removedCount < 2)
    removedStarts[removedCount++] = removed.start;
  else
    removedCount = 3;
  toks.erase(toks.begin() + static_cast<std::ptrdiff_t>(front) + at);
  return true;
}

void SemiExp::toLower() {
  censusTrusted = false;
  for (std::size_t i = front; i < toks.size(); ++i)
    for (char& c : ownedToken(i))
      if (c >= 'A' && c <= 'Z')
        c = static_cast<char>(c - 'A' + 'a');
}

// Drops the leading "\n" tokens without shifting the rest.
void SemiExp::trimFront() {
  while (front < toks.size() && isChar(viewOf(toks[front]), '\n'))
    ++front;
}

void SemiExp::clear() {
  toks.clear();
  // Most statements own no token: an empty deque's clear still walks its map.
  if (!owned.empty())
    owned.clear();
  ownedStarts.clear();
  front = 0;
  removedCount = 0;
  census.clear();
  censusCounted = false;
  censusTrusted = true;
  holdsPreprocessorMark = false;
}

std::string SemiExp::show() {
  if (length() == 0)
    return "";
  std::string shown = " ";
  for (std::size_t i = front; i < toks.size(); ++i) {
    const std::string_view tok = viewOf(toks[i]);
    if (isChar(tok, '\n'))
      continue;
    shown += ' ';
    shown += tok;
  }
  return shown;
}

// The tokens from the first shown one to the last are the Toker's tokens
// of that stretch, less those remove took out: the list is collected in the
// order they were cut, and nothing but remove, operator[], push_back and
// toLower changes it.
bool SemiExp::shownStretch(ShownStretch& stretch) const {
  if (removedCount > 2)
    return false;
  std::size_t first = toks.size();
  std::size_t last = 0;
  for (std::size_t i = front; i < toks.size(); ++i) {
    const Span& span = toks[i];
    if (span.size == ownedMark || span.size == 0)
      return false;
    if (span.size == 1 && text[span.start] == '\n')
      continue;
    first = first == toks.size() ? i : first;
    last = i;
  }
  if (first == toks.size())
    return false;
  stretch = ShownStretch();
  stretch.begin = toks[first].start;
  stretch.end = toks[last].start + toks[last].size;
  for (unsigned i = 0; i < removedCount; ++i) {
    const std::uint32_t start = removedStarts[i];
    if (start <= stretch.begin || start >= stretch.end)
      continue;
    if (stretch.omittedFirst == ShownStretch::noneOmitted)
      stretch.omittedFirst = start;
    else
      stretch.omittedSecond = start;
  }
  return true;
}

std::shared_ptr<const SourceText> SemiExp::sharedText() const { return pToker->sharedText(); }

// Where token n starts in the Toker's text; noSource for a token a rule
// appended.
std::size_t SemiExp::offsetOf(int n) {
  if (n < 0 || n >= length())
    throw std::out_of_range("SemiExp index out of range");
  const Span& span = toks[front + static_cast<std::size_t>(n)];
  return span.size == ownedMark ? ownedStarts[span.start] : span.start;
}

// The line and column of an offset of the Toker's text; line 0 for
// noSource. The Toker keeps one source per file, so the line index grows
// with the offsets asked for.
TokenLocation SemiExp::locationAt(std::size_t offset) {
  if (offset == noSource) {
    TokenLocation nowhere;
    nowhere.line = 0;
    nowhere.column = 0;
    return nowhere;
  }
  return lines.locate(pToker->getTextAt(0), offset);
}

TokenLocation SemiExp::locationOf(int n) { return locationAt(offsetOf(n)); }

// Whether token n has nothing but blanks beside it on the lines it spans.
bool SemiExp::standsAlone(int n) {
  const std::size_t start = offsetOf(n);
  if (start == noSource)
    return false;
  return lines.standsAlone(pToker->getTextAt(0), start, tokenAt(n).size());
}

#ifdef TEST_SEMIEXP
int main() {
  Toker toker("#include <x.h>\n// note\nclass A : public B {\npublic:\n  int f(int a) const;\n};\n", false);
  toker.returnComments(true);
  SemiExp se(&toker);
  se.makeCommentSemiExp(true);
  while (se.get()) {
    TokenLocation first = se.locationOf(0);
    std::cout << "\n  semi-expression at " << first.line << ":" << first.column << ":" << se.show();
  }
  std::cout << "\n";
  return 0;
}
#endif
