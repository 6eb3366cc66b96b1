// tokenizer.cpp: the character window and token rules of Toker.
//
// Module Operations: one pass over the source held in memory; a window of
//   two characters of history and one of lookahead decides where a token
//   ends. Bad bytes are ordinary characters: only the end of the text ends it.
// Build Process: part of the stylewarden_core library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "tokenizer.h"

#include <cassert>
#include <filesystem>
#include <fstream>
#include <stdexcept>

static const int endOfInput = -1;
static const int classWhiteSpace = 1;
static const int classIdentifier = 2;
static const std::size_t readChunk = 65536;

// Character classes of the C locale, indexed by byte value.
static std::vector<unsigned char> buildCharacterClasses() {
  std::vector<unsigned char> classes(256, 0);
  const std::string blanks = " \t\n\v\f\r";
  for (char blank : blanks)
    classes[static_cast<unsigned char>(blank)] = classWhiteSpace;
  for (int c = 0; c < 256; ++c) {
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    bool digit = c >= '0' && c <= '9';
    if (letter || digit || c == '_')
      classes[c] = classIdentifier;
  }
  return classes;
}

// Reads a whole regular file as a text-mode stream delivers it: each CR LF
// pair becomes one LF, a lone CR stays.
static bool readTextFile(const std::string& path, std::string& text) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error))
    return false;
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return false;
  std::vector<char> chunk(readChunk);
  while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0)
    text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
  if (in.bad())
    return false;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
      continue;
    text[kept++] = text[i];
  }
  text.resize(kept);
  return true;
}

Toker::Toker(const std::string& source, bool sourceIsFile)
    : text(), readPosition(0), prevPrevChar(0), prevChar(0), currChar(0),
      nextChar(0), charClasses(buildCharacterClasses()), singleCharTokens(),
      singleCharTable(256, false),
      putbackBuffer(), lineCount(0), braceCount(0), doReturnComments(false),
      isLineComment(false), scanState(0), mode(0), isSingleQuote(false) {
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
  singleCharTable.assign(256, false);
  for (char c : tokens)
    singleCharTable[static_cast<unsigned char>(c)] = true;
}

int Toker::getLineCount() { return lineCount; }

int Toker::getBraceCount() { return braceCount; }

bool Toker::isFileEnd() { return nextChar == endOfInput; }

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

void Toker::putback(int c) {
  putbackBuffer.push_back(static_cast<char>(c));
  nextChar = c;
  currChar = prevChar;
  prevChar = prevPrevChar;
}

bool Toker::isWhiteSpace(int c) { return c >= 0 && charClasses[c] == classWhiteSpace; }

bool Toker::isIdentifierChar(int c) { return c >= 0 && charClasses[c] == classIdentifier; }

bool Toker::isSingleCharTok(int c) { return c >= 0 && singleCharTable[c]; }

void Toker::stripWhiteSpace() {
  while (nextChar != '\n' && isWhiteSpace(nextChar))
    getChar();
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

std::string Toker::eatComment() {
  scanState = 1;
  std::string tok(1, static_cast<char>(currChar));
  while (!isEndComment() && !isFileEnd()) {
    getChar();
    tok += static_cast<char>(currChar);
  }
  if (!isLineComment && !isFileEnd()) {
    getChar();
    tok += static_cast<char>(currChar);
  }
  scanState = 0;
  return tok;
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

std::string Toker::eatQuote() {
  scanState = 2;
  std::string tok(1, static_cast<char>(currChar));
  while (!isEndQuote() && !isFileEnd()) {
    getChar();
    tok += static_cast<char>(currChar);
  }
  if (!isFileEnd()) {
    getChar();
    tok += static_cast<char>(currChar);
  }
  scanState = 0;
  return tok;
}

std::string Toker::getTok() {
  std::string tok;
  stripWhiteSpace();
  if (isSingleCharTok(nextChar)) {
    getChar();
    return std::string(1, static_cast<char>(currChar));
  }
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
