// referenceToker.h: the tokenizer as it was before the pointer-and-table
// scanner, kept only as the reference the differential checks compare with
// (the fuzz target and the scanning unit tests). Not part of the product.
//
// It reads the text through a window of characters, one getChar at a time
// with shortcuts for the common runs; every token, offset, line and brace
// count of Toker must equal its own for every input.

#ifndef REFERENCETOKER_H
#define REFERENCETOKER_H

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace reference {

class ReferenceToker {
public:
  ReferenceToker(const std::string& source, bool sourceIsFile);
  ReferenceToker(const ReferenceToker& other) = delete;
  ReferenceToker& operator=(const ReferenceToker& other) = delete;
  ~ReferenceToker();

  bool attach(const std::string& source, bool sourceIsFile);
  // Holds the bytes as they are (NULs and CRs included), as a file read would
  // once its line ends were folded.
  void holdBytes(const std::string& bytes) {
    attach("", false);
    text = bytes;
  }
  std::string getTok();
  void getTok(std::string& tok);
  // Inline: the common token is cut from the text by a small call of its own;
  // only comments, quotes and put-back characters take the longer way.
  bool getTok(std::size_t& start, std::size_t& size, std::string& spill) {
    return cutTok(start, size) || spillTok(start, size, spill);
  }
  // Inline, as it is asked once per token: nextChar is -1 past the end of the text.
  bool isFileEnd() { return nextChar == -1; }
  void returnComments(bool doReturn);
  void setMode(int newMode);
  void setSingleCharTokens(const std::string& tokens);
  int getLineCount();
  int getBraceCount();
  // Where the next token starts at the earliest: the token just returned
  // ends here (a character given back is read again from here).
  std::size_t getReadOffset() { return readPosition - putbackBuffer.size(); }
  const char* getTextAt(std::size_t offset) { return text.c_str() + offset; }
  std::size_t getTextSize() { return text.size(); }
  bool holdsText(const std::string& needle);

private:
  void getChar();
  int get();
  int peek();
  void putback(int c);
  void advanceTo(std::size_t end);
  void advanceToNext(char target);
  int characterAt(std::size_t position);
  void stripWhiteSpace();
  bool isIdentifierRunStart();
  std::string eatIdentifierRun();
  std::size_t identifierRunEnd(std::size_t from);
  bool isOperatorChar(int c);
  bool continuesOperatorRun(const char* at);
  std::size_t takeOperatorRun();
  bool cutTok(std::size_t& start, std::size_t& size);
  bool spillTok(std::size_t& start, std::size_t& size, std::string& spill);
  std::string eatOperatorRun();
  std::size_t operatorRunEnd(std::size_t from);
  std::size_t takeIdentifierRun();
  std::string getTokByChar();
  std::string takeSince(std::size_t start);
  void installSingleCharTokens(const std::string& tokens);
  bool isSingleCharTok(int c);
  bool isIdentifierChar(int c);
  bool isWhiteSpace(int c);
  bool isTokEnd();
  bool isBeginComment();
  bool isEndComment();
  std::string eatComment();
  bool isBeginQuote();
  bool isEndQuote();
  std::string eatQuote();

  std::string text;
  std::size_t readPosition;
  int prevPrevChar;
  int prevChar;
  int currChar;
  int nextChar;
  std::string singleCharTokens;
  // Whitespace, identifier and single-character flags of each character,
  // the end-of-input value included (see kindIndex).
  std::array<unsigned char, 257> charKinds;
  std::vector<char> putbackBuffer;
  int lineCount;
  int braceCount;
  bool doReturnComments;
  bool isLineComment;
  int scanState;
  int mode;
  bool isSingleQuote;
};


const int endOfInput = -1;
const unsigned char kindWhiteSpace = 1;
const unsigned char kindIdentifier = 2;
const unsigned char kindSingleChar = 4;

// The kind of a character c is at index c + 1, so the end-of-input value -1
// has a slot of its own (no kind at all). Letters, digits and "_" are
// identifier characters and " \t\n\v\f\r" whitespace, as in the C locale.
inline int kindIndex(int c) { return c + 1; }

inline void markCharacterClasses(std::array<unsigned char, 257>& kinds) {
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

// Line ends as the compiler reads them: the CR of every CR LF pair is
// dropped, as a text-mode stream does, and a lone CR becomes a line end.
inline void foldLineEnds(std::string& text) {
  std::size_t kept = text.find('\r');
  if (kept == std::string::npos)
    return;
  for (std::size_t i = kept; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
      continue;
    text[kept++] = text[i] == '\r' ? '\n' : text[i];
  }
  text.resize(kept);
}

// Reads a regular file with its line ends folded (above), up to the size it
// had when it was opened: a file that keeps growing while it is read (a log,
// "yes > file") is taken as it was, not read until memory runs out. A file
// that shrank meanwhile gives what is left.
inline bool readTextFile(const std::string& path, std::string& text) {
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

inline ReferenceToker::ReferenceToker(const std::string& source, bool sourceIsFile)
    : text(), readPosition(0), prevPrevChar(0), prevChar(0), currChar(0),
      nextChar(0), singleCharTokens(), charKinds(), putbackBuffer(), lineCount(0), braceCount(0),
      doReturnComments(false), isLineComment(false), scanState(0), mode(0),
      isSingleQuote(false) {
  if (!source.empty() && !attach(source, sourceIsFile))
    throw std::runtime_error("can't open " + source);
  setMode(0);
}

inline ReferenceToker::~ReferenceToker() {}

// Replaces the source and restarts the window, so a re-attached Toker reads
// its new source from the start. The counts go on.
inline bool ReferenceToker::attach(const std::string& source, bool sourceIsFile) {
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

inline void ReferenceToker::returnComments(bool doReturn) { doReturnComments = doReturn; }

inline void ReferenceToker::setMode(int newMode) {
  mode = newMode;
  const std::string defaultSet = "()[]{};.\n";
  installSingleCharTokens(newMode == 1 ? "<>!" + defaultSet : defaultSet);
}

inline void ReferenceToker::setSingleCharTokens(const std::string& tokens) {
  mode = 2;
  installSingleCharTokens(tokens);
}

inline void ReferenceToker::installSingleCharTokens(const std::string& tokens) {
  singleCharTokens = tokens;
  charKinds.fill(0);
  markCharacterClasses(charKinds);
  for (char c : tokens)
    charKinds[kindIndex(static_cast<unsigned char>(c))] |= kindSingleChar;
}

inline int ReferenceToker::getLineCount() { return lineCount; }

inline int ReferenceToker::getBraceCount() { return braceCount; }

// Whether the source holds needle anywhere, comments and literals included:
// a skipping search, so a long needle costs a fraction of a pass.
inline bool ReferenceToker::holdsText(const std::string& needle) {
  const std::boyer_moore_horspool_searcher<std::string::const_iterator> searcher(needle.begin(), needle.end());
  return std::search(text.begin(), text.end(), searcher) != text.end();
}

inline int ReferenceToker::get() {
  if (!putbackBuffer.empty()) {
    int c = static_cast<unsigned char>(putbackBuffer.back());
    putbackBuffer.pop_back();
    return c;
  }
  if (readPosition < text.size())
    return static_cast<unsigned char>(text[readPosition++]);
  return endOfInput;
}

inline int ReferenceToker::peek() {
  if (!putbackBuffer.empty())
    return static_cast<unsigned char>(putbackBuffer.back());
  if (readPosition < text.size())
    return static_cast<unsigned char>(text[readPosition]);
  return endOfInput;
}

inline void ReferenceToker::getChar() {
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
inline void ReferenceToker::advanceTo(std::size_t end) {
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
inline void ReferenceToker::advanceToNext(char target) {
  const std::size_t from = readPosition + 1;
  std::size_t found = from < text.size() ? text.find(target, from) : std::string::npos;
  advanceTo(found == std::string::npos ? text.size() : found);
}

inline int ReferenceToker::characterAt(std::size_t position) {
  return static_cast<unsigned char>(text[position]);
}

inline void ReferenceToker::putback(int c) {
  putbackBuffer.push_back(static_cast<char>(c));
  nextChar = c;
  currChar = prevChar;
  prevChar = prevPrevChar;
}

inline bool ReferenceToker::isWhiteSpace(int c) { return (charKinds[kindIndex(c)] & kindWhiteSpace) != 0; }

inline bool ReferenceToker::isIdentifierChar(int c) { return (charKinds[kindIndex(c)] & kindIdentifier) != 0; }

inline bool ReferenceToker::isSingleCharTok(int c) { return (charKinds[kindIndex(c)] & kindSingleChar) != 0; }

// The scans below stop at the NUL that ends every std::string's text: a NUL
// is neither whitespace nor an identifier character.
inline void ReferenceToker::stripWhiteSpace() {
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
inline std::string ReferenceToker::eatIdentifierRun() {
  const std::size_t start = readPosition - 1;
  const std::size_t end = identifierRunEnd(readPosition);
  advanceTo(end);
  return text.substr(start, end - start);
}

// Where the identifier run that has taken the characters before from ends.
// The scan stops at the NUL that ends the text, which is no identifier
// character.
inline std::size_t ReferenceToker::identifierRunEnd(std::size_t from) {
  const unsigned char stopKinds = kindIdentifier | kindSingleChar;
  const char* all = text.c_str();
  std::size_t end = from;
  while ((charKinds[kindIndex(static_cast<unsigned char>(all[end]))] & stopKinds) == kindIdentifier)
    ++end;
  return end;
}

// True when the current character starts an identifier run of its own.
inline bool ReferenceToker::isIdentifierRunStart() {
  const unsigned char stopKinds = kindIdentifier | kindSingleChar;
  return (charKinds[kindIndex(currChar)] & stopKinds) == kindIdentifier;
}

inline bool ReferenceToker::isTokEnd() {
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

inline bool ReferenceToker::isBeginComment() {
  if (prevChar == '\\' || currChar != '/')
    return false;
  if (nextChar != '*' && nextChar != '/')
    return false;
  isLineComment = nextChar == '/';
  return true;
}

inline bool ReferenceToker::isEndComment() {
  if (isLineComment)
    return currChar != '\\' && nextChar == '\n';
  return prevChar != '\\' && currChar == '*' && nextChar == '/';
}

// The text read since start, which ends at the current character, with its
// line ends counted.
inline std::string ReferenceToker::takeSince(std::size_t start) {
  std::string tok = text.substr(start, readPosition - start);
  for (char c : tok)
    if (c == '\n')
      ++lineCount;
  return tok;
}

// Entered with the opening "/" as the current character. Only a line end
// (line comment) or a "/" (block comment) can end the comment, so the window
// jumps from one of those to the next.
inline std::string ReferenceToker::eatComment() {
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

inline bool ReferenceToker::isBeginQuote() {
  if (prevChar == '\\')
    return false;
  if (currChar != '\'' && currChar != '"')
    return false;
  isSingleQuote = currChar == '\'';
  return true;
}

inline bool ReferenceToker::isEndQuote() {
  if (currChar == '\\' && prevChar != '\\')
    return false;
  return nextChar == (isSingleQuote ? '\'' : '"');
}

// Entered with the opening quote as the current character; only its own
// quote can end the literal.
inline std::string ReferenceToker::eatQuote() {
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
inline std::size_t ReferenceToker::takeOperatorRun() {
  const std::size_t start = readPosition;
  const char first = text[start];
  braceCount += (first == '{') - (first == '}');
  const std::size_t end = operatorRunEnd(start + 1);
  advanceTo(end);
  return end;
}

// The same run when its first character is already the current one.
inline std::string ReferenceToker::eatOperatorRun() {
  const std::size_t start = readPosition - 1;
  const std::size_t end = operatorRunEnd(readPosition);
  advanceTo(end);
  return text.substr(start, end - start);
}

// Where the operator run that has taken the characters before from ends,
// with the braces among the characters it adds counted.
inline std::size_t ReferenceToker::operatorRunEnd(std::size_t from) {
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
inline bool ReferenceToker::continuesOperatorRun(const char* at) {
  const int c = static_cast<unsigned char>(*at);
  if (!isOperatorChar(c))
    return false;
  if (at[-1] == '\\')
    return true;
  if (c == '\'' || c == '"')
    return false;
  return !(c == '/' && (at[1] == '/' || at[1] == '*'));
}

inline bool ReferenceToker::isOperatorChar(int c) {
  return c != endOfInput && (charKinds[kindIndex(c)] & (kindWhiteSpace | kindIdentifier | kindSingleChar)) == 0;
}

// An identifier run starting at the lookahead; returns where it ends.
inline std::size_t ReferenceToker::takeIdentifierRun() {
  const std::size_t end = identifierRunEnd(readPosition);
  advanceTo(end);
  return end;
}

// Most tokens are one character, an identifier run or an operator run that
// starts at the lookahead; these are cut straight from the text, as the
// stretch [start, start + size). False for everything else, and for the
// first token (the window is still empty): getTokByChar reads those.
inline bool ReferenceToker::cutTok(std::size_t& start, std::size_t& size) {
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
inline void ReferenceToker::getTok(std::string& tok) {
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
inline bool ReferenceToker::spillTok(std::size_t& start, std::size_t& size, std::string& spill) {
  spill = getTokByChar();
  size = spill.size();
  const std::size_t end = getReadOffset();
  if (size > end)
    return false;
  start = end - size;
  return text.compare(start, size, spill) == 0;
}

inline std::string ReferenceToker::getTok() {
  std::string tok;
  getTok(tok);
  return tok;
}

// The token one getChar at a time: comments, literals, a line end that is
// not a token, and everything right after a comment was dropped.
inline std::string ReferenceToker::getTokByChar() {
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

// How both tokenizers are set up for one comparison: the comment flag, and
// a mode (0 or 1) or, when singleChars is set, that single-character set.
struct TokerSetting {
  bool comments;
  int mode;
  bool useSingleChars;
  std::string singleChars;
};

template <class AnyToker>
inline void applySetting(AnyToker& toker, const TokerSetting& setting) {
  toker.returnComments(setting.comments);
  if (setting.useSingleChars)
    toker.setSingleCharTokens(setting.singleChars);
  else
    toker.setMode(setting.mode);
}

// Reads the file at path with both tokenizers, token by token, and returns
// the first difference ("" when none): the stretch of each token, its text,
// the read offset, the end flag and both counts after every token. After
// reattachAfter tokens (when there are that many) both attach the file
// again, so the counts must go on alike.
template <class FastToker>
inline std::string firstDifference(const std::string& path, const TokerSetting& setting, std::size_t reattachAfter) {
  ReferenceToker slow(path, true);
  FastToker fast(path, true);
  applySetting(slow, setting);
  applySetting(fast, setting);
  std::string spill;
  const std::size_t limit = 2 * slow.getTextSize() + 8;
  int callsAtEnd = 0;
  for (std::size_t n = 0; n < limit && callsAtEnd < 3; ++n) {
    if (n == reattachAfter && (!slow.attach(path, true) || !fast.attach(path, true)))
      return "a reattach failed";
    if (slow.isFileEnd() != fast.isFileEnd())
      return "end flags differ before token " + std::to_string(n);
    std::size_t slowStart = 0;
    std::size_t slowSize = 0;
    std::size_t fastStart = 0;
    std::size_t fastSize = 0;
    const bool slowCut = slow.getTok(slowStart, slowSize, spill);
    fast.getTok(fastStart, fastSize, spill);
    // A NUL in the single-character set cuts a token before an empty text.
    const bool slowInText = slowStart <= slow.getTextSize();
    const bool fastInText = fastStart <= fast.getTextSize();
    const std::string slowText = !slowCut ? spill : (slowInText ? std::string(slow.getTextAt(slowStart), slowSize) : "");
    const std::string fastText = fastInText ? std::string(fast.getTextAt(fastStart), fastSize) : "";
    if (!slowCut || slowStart != fastStart || slowSize != fastSize || slowText != fastText)
      return "token " + std::to_string(n) + " differs: [" + slowText + "] at " + std::to_string(slowStart) +
             " vs [" + fastText + "] at " + std::to_string(fastStart);
    if (slow.getReadOffset() != fast.getReadOffset())
      return "read offsets differ after token " + std::to_string(n);
    if (slow.getLineCount() != fast.getLineCount() || slow.getBraceCount() != fast.getBraceCount())
      return "counts differ after token " + std::to_string(n);
    if (slow.isFileEnd() && n >= reattachAfter)
      ++callsAtEnd;
  }
  return slow.isFileEnd() == fast.isFileEnd() ? "" : "end flags differ at the end";
}

}  // namespace reference

#endif
