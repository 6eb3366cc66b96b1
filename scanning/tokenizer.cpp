// tokenizer.cpp: the character window and token rules of Toker.
//
// Module Operations: one pass over the source held in memory; a window of
//   two characters of history and one of lookahead decides where a token
//   ends. Identifier and operator runs, comments and literals are cut from
//   the text in one step each, leaving the window as one getChar at a time
//   would. Bad bytes are ordinary characters: only the end of the text ends it.
// Build Process: part of the stylewarden_core library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "tokenizer.h"

#include <algorithm>
#include <cassert>
#include <filesystem>
#include <fstream>
#include <cstdint>
#include <cstring>
#include <stdexcept>

static const int endOfInput = -1;
static const unsigned char kindWhiteSpace = 1;
static const unsigned char kindIdentifier = 2;
static const unsigned char kindSingleChar = 4;

// The kind of a character c is at index c + 1, so the end-of-input value -1
// has a slot of its own (no kind at all). Letters, digits and "_" are
// identifier characters and " \t\n\v\f\r" whitespace, as in the C locale.
static int kindIndex(int c) { return c + 1; }

static void markCharacterClasses(std::array<unsigned char, 257>& kinds) {
  const std::string blanks = " \t\n\v\f\r";
  for (char blank : blanks)
    kinds[kindIndex(static_cast<unsigned char>(blank))] = kindWhiteSpace;
  for (int c = 0; c < 256; ++c) {
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    bool digit = c >= '0' && c <= '9';
    if (letter || digit || c == '_')
      kinds[kindIndex(c)] = kindIdentifier;
  }
}

// Drops the CR of every CR LF pair, as a text-mode stream does; a lone CR stays.
static void foldLineEnds(std::string& text) {
  std::size_t kept = text.find('\r');
  if (kept == std::string::npos)
    return;
  for (std::size_t i = kept; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
      continue;
    text[kept++] = text[i];
  }
  text.resize(kept);
}

// Reads a regular file as a text-mode stream delivers it, up to the size it
// had when it was opened: a file that keeps growing while it is read (a log,
// "yes > file") is taken as it was, not read until memory runs out. A file
// that shrank meanwhile gives what is left.
static bool readTextFile(const std::string& path, std::string& text) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error))
    return false;
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return false;
  const std::uintmax_t sizeWhenOpened = std::filesystem::file_size(path, error);
  if (error)
    return false;
  text.resize(static_cast<std::size_t>(sizeWhenOpened));
  in.read(&text[0], static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (in.bad())
    return false;
  foldLineEnds(text);
  return true;
}

Toker::Toker(const std::string& source, bool sourceIsFile)
    : text(), readPosition(0), prevPrevChar(0), prevChar(0), currChar(0),
      nextChar(0), singleCharTokens(), charKinds(), putbackBuffer(), lineCount(0), braceCount(0),
      doReturnComments(false), isLineComment(false), scanState(0), mode(0),
      isSingleQuote(false) {
  if (!source.empty() && !attach(source, sourceIsFile))
    throw std::runtime_error("can't open " + source);
  setMode(0);
}

Toker::~Toker() {}

// Replaces the source and restarts the window, so a re-attached Toker reads
// its new source from the start. The counts go on.
bool Toker::attach(const std::string& source, bool sourceIsFile) {
  text.clear();
  readPosition = 0;
  prevPrevChar = 0;
  prevChar = 0;
  currChar = 0;
  nextChar = 0;
  putbackBuffer.clear();
  if (!sourceIsFile) {
    text.assign(source.c_str());
    return true;
  }
  if (readTextFile(source, text))
    return true;
  text.clear();
  return false;
}

void Toker::returnComments(bool doReturn) { doReturnComments = doReturn; }

void Toker::setMode(int newMode) {
  mode = newMode;
  const std::string defaultSet = "()[]{};.\n";
  installSingleCharTokens(newMode == 1 ? "<>!" + defaultSet : defaultSet);
}

void Toker::setSingleCharTokens(const std::string& tokens) {
  mode = 2;
  installSingleCharTokens(tokens);
}

void Toker::installSingleCharTokens(const std::string& tokens) {
  singleCharTokens = tokens;
  charKinds.fill(0);
  markCharacterClasses(charKinds);
  for (char c : tokens)
    charKinds[kindIndex(static_cast<unsigned char>(c))] |= kindSingleChar;
}

int Toker::getLineCount() { return lineCount; }

int Toker::getBraceCount() { return braceCount; }

// Letters, digits and "_": the most frequent bytes of source text.
static bool isWordByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Whether the source holds needle anywhere, comments and literals included.
// The search jumps with memchr from one occurrence of the needle's first
// byte that is no word byte (rarer), or else of its first byte, to the next,
// and compares the needle there: a few times faster than a skipping search,
// which reads the text a byte at a time.
bool Toker::holdsText(const std::string& needle) {
  std::size_t anchor = 0;
  while (anchor < needle.size() && isWordByte(needle[anchor]))
    ++anchor;
  if (anchor == needle.size())
    anchor = 0;
  if (needle.empty())
    return true;
  const char* const all = text.data();
  const char* const end = all + text.size();
  const char* from = all + std::min(anchor, text.size());
  while (from < end) {
    const char* hit = static_cast<const char*>(std::memchr(from, needle[anchor], static_cast<std::size_t>(end - from)));
    if (hit == nullptr)
      return false;
    const char* start = hit - anchor;
    if (static_cast<std::size_t>(end - start) >= needle.size() && std::memcmp(start, needle.data(), needle.size()) == 0)
      return true;
    from = hit + 1;
  }
  return false;
}

int Toker::get() {
  if (!putbackBuffer.empty()) {
    int c = static_cast<unsigned char>(putbackBuffer.back());
    putbackBuffer.pop_back();
    return c;
  }
  if (readPosition < text.size())
    return static_cast<unsigned char>(text[readPosition++]);
  return endOfInput;
}

int Toker::peek() {
  if (!putbackBuffer.empty())
    return static_cast<unsigned char>(putbackBuffer.back());
  if (readPosition < text.size())
    return static_cast<unsigned char>(text[readPosition]);
  return endOfInput;
}

void Toker::getChar() {
  int expected = nextChar;
  prevPrevChar = prevChar;
  prevChar = currChar;
  currChar = get();
  nextChar = peek();
  assert(expected == 0 || expected == currChar);
  (void)expected;
  if (currChar == '\n')
    ++lineCount;
  if (scanState != 0)
    return;
  if (currChar == '{')
    ++braceCount;
  else if (currChar == '}')
    --braceCount;
}

// Moves the window over text[readPosition, end) at once, leaving it as that
// many getChar calls would. The putback buffer must be empty (it always is
// right after a getChar); counting lines and braces is the caller's job.
void Toker::advanceTo(std::size_t end) {
  assert(putbackBuffer.empty());
  const std::size_t count = end - readPosition;
  if (count == 0)
    return;
  const int oldPrev = prevChar;
  const int oldCurr = currChar;
  prevPrevChar = count >= 3 ? characterAt(end - 3) : (count == 2 ? oldCurr : oldPrev);
  prevChar = count >= 2 ? characterAt(end - 2) : oldCurr;
  currChar = characterAt(end - 1);
  readPosition = end;
  nextChar = end < text.size() ? characterAt(end) : endOfInput;
}

// Advances until the lookahead is the next target character after the
// current lookahead, or to the end of the input.
void Toker::advanceToNext(char target) {
  const std::size_t from = readPosition + 1;
  std::size_t found = from < text.size() ? text.find(target, from) : std::string::npos;
  advanceTo(found == std::string::npos ? text.size() : found);
}

int Toker::characterAt(std::size_t position) {
  return static_cast<unsigned char>(text[position]);
}

void Toker::putback(int c) {
  putbackBuffer.push_back(static_cast<char>(c));
  nextChar = c;
  currChar = prevChar;
  prevChar = prevPrevChar;
}

bool Toker::isWhiteSpace(int c) { return (charKinds[kindIndex(c)] & kindWhiteSpace) != 0; }

bool Toker::isIdentifierChar(int c) { return (charKinds[kindIndex(c)] & kindIdentifier) != 0; }

bool Toker::isSingleCharTok(int c) { return (charKinds[kindIndex(c)] & kindSingleChar) != 0; }

// The scans below stop at the NUL that ends every std::string's text: a NUL
// is neither whitespace nor an identifier character.
void Toker::stripWhiteSpace() {
  if (nextChar == '\n' || !isWhiteSpace(nextChar))
    return;
  const char* scan = text.c_str() + readPosition;
  while (*scan != '\n' && isWhiteSpace(static_cast<unsigned char>(*scan)))
    ++scan;
  advanceTo(static_cast<std::size_t>(scan - text.c_str()));
}

// An identifier run that starts at the current character, as one token:
// read one getChar at a time, each of its characters would be appended
// without ending the token, and the character after it ends the token.
std::string Toker::eatIdentifierRun() {
  const std::size_t start = readPosition - 1;
  const std::size_t end = identifierRunEnd(readPosition);
  advanceTo(end);
  return text.substr(start, end - start);
}

// Where the identifier run that has taken the characters before from ends.
// The scan stops at the NUL that ends the text, which is no identifier
// character.
std::size_t Toker::identifierRunEnd(std::size_t from) {
  const unsigned char stopKinds = kindIdentifier | kindSingleChar;
  const char* all = text.c_str();
  std::size_t end = from;
  while ((charKinds[kindIndex(static_cast<unsigned char>(all[end]))] & stopKinds) == kindIdentifier)
    ++end;
  return end;
}

// True when the current character starts an identifier run of its own.
bool Toker::isIdentifierRunStart() {
  const unsigned char stopKinds = kindIdentifier | kindSingleChar;
  return (charKinds[kindIndex(currChar)] & stopKinds) == kindIdentifier;
}

bool Toker::isTokEnd() {
  if (isWhiteSpace(nextChar))
    return true;
  if (isSingleCharTok(nextChar) || isSingleCharTok(currChar))
    return true;
  if (isIdentifierChar(currChar) && !isIdentifierChar(nextChar))
    return true;
  if (!isIdentifierChar(currChar) && isIdentifierChar(nextChar))
    return true;
  return isFileEnd();
}

bool Toker::isBeginComment() {
  if (prevChar == '\\' || currChar != '/')
    return false;
  if (nextChar != '*' && nextChar != '/')
    return false;
  isLineComment = nextChar == '/';
  return true;
}

bool Toker::isEndComment() {
  if (isLineComment)
    return currChar != '\\' && nextChar == '\n';
  return prevChar != '\\' && currChar == '*' && nextChar == '/';
}

// The text read since start, which ends at the current character, with its
// line ends counted.
std::string Toker::takeSince(std::size_t start) {
  std::string tok = text.substr(start, readPosition - start);
  for (char c : tok)
    if (c == '\n')
      ++lineCount;
  return tok;
}

// Entered with the opening "/" as the current character. Only a line end
// (line comment) or a "/" (block comment) can end the comment, so the window
// jumps from one of those to the next.
std::string Toker::eatComment() {
  scanState = 1;
  const std::size_t start = readPosition - 1;
  const char closer = isLineComment ? '\n' : '/';
  while (!isEndComment() && !isFileEnd())
    advanceToNext(closer);
  if (!isLineComment && !isFileEnd())
    advanceTo(readPosition + 1);
  scanState = 0;
  return takeSince(start);
}

bool Toker::isBeginQuote() {
  if (prevChar == '\\')
    return false;
  if (currChar != '\'' && currChar != '"')
    return false;
  isSingleQuote = currChar == '\'';
  return true;
}

bool Toker::isEndQuote() {
  if (currChar == '\\' && prevChar != '\\')
    return false;
  return nextChar == (isSingleQuote ? '\'' : '"');
}

// Entered with the opening quote as the current character; only its own
// quote can end the literal.
std::string Toker::eatQuote() {
  scanState = 2;
  const std::size_t start = readPosition - 1;
  const char quote = isSingleQuote ? '\'' : '"';
  while (!isEndQuote() && !isFileEnd())
    advanceToNext(quote);
  if (!isFileEnd())
    advanceTo(readPosition + 1);
  scanState = 0;
  return takeSince(start);
}

// A run of characters that are neither whitespace, identifier characters nor
// single-character tokens, starting at the lookahead, which is none of "/",
// "'" and the double quote. The run stops where getChar would end it: at a
// character of another class, at the end, or before a "/" or quote that opens
// a comment or literal. Stopping there leaves the window as the putback of
// that character would after its next getChar.
std::size_t Toker::takeOperatorRun() {
  const std::size_t start = readPosition;
  const char first = text[start];
  braceCount += (first == '{') - (first == '}');
  const std::size_t end = operatorRunEnd(start + 1);
  advanceTo(end);
  return end;
}

// The same run when its first character is already the current one.
std::string Toker::eatOperatorRun() {
  const std::size_t start = readPosition - 1;
  const std::size_t end = operatorRunEnd(readPosition);
  advanceTo(end);
  return text.substr(start, end - start);
}

// Where the operator run that has taken the characters before from ends,
// with the braces among the characters it adds counted.
std::size_t Toker::operatorRunEnd(std::size_t from) {
  const char* all = text.c_str();
  std::size_t end = from;
  while (end < text.size() && continuesOperatorRun(all + end)) {
    braceCount += (all[end] == '{') - (all[end] == '}');
    ++end;
  }
  return end;
}

// Whether the character at at (inside the text) extends the operator run
// that ends just before it.
bool Toker::continuesOperatorRun(const char* at) {
  const int c = static_cast<unsigned char>(*at);
  if (!isOperatorChar(c))
    return false;
  if (at[-1] == '\\')
    return true;
  if (c == '\'' || c == '"')
    return false;
  return !(c == '/' && (at[1] == '/' || at[1] == '*'));
}

bool Toker::isOperatorChar(int c) {
  return c != endOfInput && (charKinds[kindIndex(c)] & (kindWhiteSpace | kindIdentifier | kindSingleChar)) == 0;
}

// An identifier run starting at the lookahead; returns where it ends.
std::size_t Toker::takeIdentifierRun() {
  const std::size_t end = identifierRunEnd(readPosition);
  advanceTo(end);
  return end;
}

// Most tokens are one character, an identifier run or an operator run that
// starts at the lookahead; these are cut straight from the text, as the
// stretch [start, start + size). False for everything else, and for the
// first token (the window is still empty): getTokByChar reads those.
bool Toker::cutTok(std::size_t& start, std::size_t& size) {
  stripWhiteSpace();
  if (isSingleCharTok(nextChar)) {
    getChar();
    start = getReadOffset() - 1;
    size = 1;
    return true;
  }
  if (readPosition == 0 || !putbackBuffer.empty())
    return false;
  start = readPosition;
  const unsigned char kind = charKinds[kindIndex(nextChar)] & (kindIdentifier | kindSingleChar);
  if (kind == kindIdentifier) {
    size = takeIdentifierRun() - start;
    return true;
  }
  if (isOperatorChar(nextChar) && nextChar != '/' && nextChar != '\'' && nextChar != '"') {
    size = takeOperatorRun() - start;
    return true;
  }
  return false;
}

// The token is written into tok, so that a caller keeping tokens can have it
// made in place.
void Toker::getTok(std::string& tok) {
  std::size_t start = 0;
  std::size_t size = 0;
  if (cutTok(start, size)) {
    tok.assign(text, start, size);
    return;
  }
  tok = getTokByChar();
}

// The next token as the stretch [start, start + size) of the text, which
// stays valid until the next attach. Every token is such a stretch, ending
// where the next one may start; one read character by character is checked
// against the text all the same, and when it differs it is left in spill
// and the result is false.
bool Toker::spillTok(std::size_t& start, std::size_t& size, std::string& spill) {
  spill = getTokByChar();
  size = spill.size();
  const std::size_t end = getReadOffset();
  if (size > end)
    return false;
  start = end - size;
  return text.compare(start, size, spill) == 0;
}

std::string Toker::getTok() {
  std::string tok;
  getTok(tok);
  return tok;
}

// The token one getChar at a time: comments, literals, a line end that is
// not a token, and everything right after a comment was dropped.
std::string Toker::getTokByChar() {
  std::string tok;
  while (!isFileEnd()) {
    getChar();
    if (isBeginComment()) {
      if (!tok.empty()) {
        putback(currChar);
        return tok;
      }
      tok = eatComment();
      if (doReturnComments)
        return tok;
      tok.clear();
    } else if (isBeginQuote()) {
      if (!tok.empty()) {
        putback(currChar);
        return tok;
      }
      return eatQuote();
    } else if (tok.empty() && isIdentifierRunStart()) {
      return eatIdentifierRun();
    } else if (tok.empty() && isOperatorChar(currChar)) {
      return eatOperatorRun();
    } else if (currChar != endOfInput && !isWhiteSpace(currChar)) {
      tok += static_cast<char>(currChar);
    }
    if (isTokEnd() && !tok.empty())
      return tok;
  }
  return tok;
}

#ifdef TEST_TOKENIZER
#include <iostream>

int main() {
  Toker toker("class A : public B {\n  x=a->b; // note\n};\n", false);
  toker.returnComments(true);
  std::string tok = toker.getTok();
  while (!toker.isFileEnd()) {
    std::cout << "[" << (tok == "\n" ? "newline" : tok) << "] ";
    tok = toker.getTok();
  }
  std::cout << "[" << tok << "]\n";
  return 0;
}
#endif
