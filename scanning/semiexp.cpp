// semiexp.cpp: collection and editing of semi-expressions.
//
// Module Operations: get appends tokens until a terminator or the end of
//   input, and takes the census hints from the text they came from; the
//   editing operations work on the token list in place.
// Build Process: part of the stylewarden_core library.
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
    : pToker(pTokenizer), toks(), starts(), textStart(0), startsKnown(true), front(0), lines(), census(), censusCounted(false), censusTrusted(true), echoTokens(false),
      commentsEndSemiExp(false), holdsPreprocessorMark(false) {}

void SemiExp::makeCommentSemiExp(bool commentsTerminate) {
  commentsEndSemiExp = commentsTerminate;
}

bool SemiExp::isComment(const std::string& tok) {
  return tok.size() >= 2 && tok[0] == '/' && (tok[1] == '/' || tok[1] == '*');
}

// A "\n" ends a semi-expression that holds a "#". Rules may have edited the
// list, so this searches it; get keeps its own flag instead.
// True when tok is the one-character token c.
static bool isChar(const std::string& tok, char c) { return tok.size() == 1 && tok[0] == c; }

bool SemiExp::isTerminator(const std::string& tok) {
  if (tok.empty())
    return false;
  if (isChar(tok, '{') || isChar(tok, '}') || isChar(tok, ';'))
    return true;
  if (isChar(tok, '\n'))
    return find("#") < length();
  return commentsEndSemiExp && isComment(tok);
}

bool SemiExp::get() {
  clear();
  const std::size_t start = pToker->getReadOffset();
  while (!pToker->isFileEnd()) {
    toks.emplace_back();
    std::string& tok = toks.back();
    pToker->getTok(tok);
    if (echoTokens)
      std::cout << "\n--tok=" << (tok == "\n" ? "newline" : tok) << "\n";
    if (endsSemiExp(tok))
      return finishCollecting(true, start);
  }
  return finishCollecting(length() > 0, start);
}

// isTerminator for the token just appended, decided on its first character
// when it has one: only get appends while collecting, so a flag answers the
// "#" search without rescanning a long semi-expression at every line end.
bool SemiExp::endsSemiExp(const std::string& tok) {
  if (tok.size() != 1)
    return commentsEndSemiExp && isComment(tok);
  const char c = tok[0];
  holdsPreprocessorMark = holdsPreprocessorMark || c == '#';
  return c == '{' || c == '}' || c == ';' || (c == '\n' && holdsPreprocessorMark);
}

// The census hints come from the text the tokens were cut from, while the
// Toker still holds it.
bool SemiExp::finishCollecting(bool result, std::size_t start) {
  const std::size_t end = pToker->getReadOffset();
  textStart = start;
  startsKnown = false;
  census.addTextHints(pToker->getTextAt(start), end - start);
  return result;
}

int SemiExp::length() { return static_cast<int>(toks.size() - front); }

std::string& SemiExp::operator[](int n) {
  if (n < 0 || n >= length())
    throw std::out_of_range("SemiExp index out of range");
  censusTrusted = false;
  return toks[front + n];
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
    const std::string& candidate = toks[front + i];
    if (!sizeAndFirstMatch(candidate, size, first))
      continue;
    if (size <= 1 || std::memcmp(candidate.data() + 1, tok.data() + 1, size - 1) == 0)
      return i;
  }
  return count;
}

// The tokens in place, for read-only views (see tokenView.h); valid until the
// list changes.
const std::string* SemiExp::tokenArray() { return toks.data() + front; }

const TokenCensus* SemiExp::getCensus() {
  if (!censusTrusted)
    return nullptr;
  countCensus();
  return &census;
}

// Until the first request, the list holds only tokens cut by the Toker, whose
// hints get has taken: push_back counts it before adding.
void SemiExp::countCensus() {
  if (censusCounted)
    return;
  census.addTokenBits(toks.data() + front, toks.size() - front);
  censusCounted = true;
}

void SemiExp::push_back(const std::string& tok) {
  countCensus();
  census.add(tok);
  findStarts();
  toks.push_back(tok);
  starts.push_back(noSource);
}

bool SemiExp::remove(const std::string& tok) {
  std::vector<std::string>::iterator found = std::find(toks.begin() + front, toks.end(), tok);
  if (found == toks.end())
    return false;
  const std::size_t index = static_cast<std::size_t>(found - toks.begin());
  findStarts();
  starts.erase(starts.begin() + index);
  toks.erase(found);
  return true;
}

void SemiExp::toLower() {
  censusTrusted = false;
  for (std::size_t i = front; i < toks.size(); ++i)
    for (char& c : toks[i])
      if (c >= 'A' && c <= 'Z')
        c = static_cast<char>(c - 'A' + 'a');
}

// Drops the leading "\n" tokens in one erase, however many there are.
void SemiExp::trimFront() {
  while (front < toks.size() && isChar(toks[front], '\n'))
    ++front;
}

void SemiExp::clear() {
  toks.clear();
  starts.clear();
  startsKnown = true;
  front = 0;
  census.clear();
  censusCounted = false;
  censusTrusted = true;
  holdsPreprocessorMark = false;
}

std::string SemiExp::show() {
  if (length() == 0)
    return "";
  std::string text = " ";
  for (std::size_t i = front; i < toks.size(); ++i) {
    const std::string& tok = toks[i];
    if (tok == "\n")
      continue;
    text += ' ';
    text += tok;
  }
  return text;
}

static bool isBlankBefore(char c, const std::string& tok) {
  const bool whiteSpace = c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
  return whiteSpace && !(c == '\n' && tok == "\n");
}

// The Toker cuts every token from the text, in order, with nothing but
// whitespace between two tokens (a "\n" it does not return among it), so
// each start follows from the one before and the token's size. Done on the
// list as get collected it: before the first edit that could change it.
void SemiExp::findStarts() {
  if (startsKnown)
    return;
  const char* text = pToker->getTextAt(0);
  std::size_t at = textStart;
  starts.resize(toks.size());
  for (std::size_t i = 0; i < toks.size(); ++i) {
    while (text[at] != '\0' && isBlankBefore(text[at], toks[i]))
      ++at;
    starts[i] = at;
    at += toks[i].size();
  }
  startsKnown = true;
}

// Where token n starts in the Toker's text; noSource for a token a rule
// appended.
std::size_t SemiExp::offsetOf(int n) {
  if (n < 0 || n >= length())
    throw std::out_of_range("SemiExp index out of range");
  findStarts();
  return starts[front + n];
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
  return lines.standsAlone(pToker->getTextAt(0), start, toks[front + n].size());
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
