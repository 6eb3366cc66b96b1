// tokenizer.h: splits C++ source text into tokens, one per getTok call.
//
// Module Operations: Toker reads a file (in text mode) or a string held in
//   memory. Comments and quoted literals come out whole; everything else is
//   cut by character class and by a set of single-character tokens.
// Build Process: part of the stylewarden_core library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef TOKENIZER_H
#define TOKENIZER_H

#include <array>
#include <string>
#include <vector>

class Toker {
public:
  Toker(const std::string& source, bool sourceIsFile);
  Toker(const Toker& other) = delete;
  Toker& operator=(const Toker& other) = delete;
  ~Toker();

  bool attach(const std::string& source, bool sourceIsFile);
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

#endif
