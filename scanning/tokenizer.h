// tokenizer.h: splits C++ source text into tokens, one per getTok call.
//
// Module Operations: Toker reads a file (its line ends folded as the
//   compiler reads them: CR LF and a lone CR are one line end each) or a
//   string held in memory, as it is. Comments and quoted literals come out whole; everything else is
//   cut by character class and by a set of single-character tokens. Every
//   token is a stretch of the held text: the common ones are cut inline by a
//   pointer and a table, the rest by a call of its own. The held text can be
//   shared, and showStretch writes the display text of a stretch of it.
// Build Process: part of the stylewarden_scanning library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef TOKENIZER_H
#define TOKENIZER_H

#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "shownStretch.h"
#include "sourceText.h"

class Toker {
public:
  Toker(const std::string& source, bool sourceIsFile);
  Toker(const Toker& other) = delete;
  Toker& operator=(const Toker& other) = delete;
  ~Toker();

  bool attach(const std::string& source, bool sourceIsFile);
  std::string getTok();
  void getTok(std::string& tok);
  // The next token as the stretch [start, start + size) of the text, which
  // stays valid until the next attach. Every token is such a stretch, so
  // spill is never needed and the result is always true.
  bool getTok(std::size_t& start, std::size_t& size, std::string& spill) {
    (void)spill;
    getTok(start, size);
    return true;
  }
  // The same, as SemiExp asks for it: cut inline (below).
  inline void getTok(std::size_t& start, std::size_t& size);
  // Past the end of the text once the first token has been asked for.
  bool isFileEnd() { return readOffset >= endOffset; }
  void returnComments(bool doReturn);
  void setMode(int newMode);
  void setSingleCharTokens(const std::string& tokens);
  int getLineCount();
  int getBraceCount();
  // Where the next token starts at the earliest: the token just returned ends here.
  std::size_t getReadOffset() { return readOffset; }
  const char* getTextAt(std::size_t offset) { return text + offset; }
  // The text attached last, shared: it outlives the Toker while held.
  std::shared_ptr<const SourceText> sharedText() const;
  // The display text of a stretch of a source text, as SemiExp::show gives it.
  static std::string showStretch(const std::shared_ptr<const SourceText>& source, const ShownStretch& stretch);
  std::size_t getTextSize() { return textSize; }
  bool holdsText(const std::string& needle);
  // Whether some of the file attached last came from the disk, not from memory.
  bool wasReadFromDisk() const { return readFromDisk; }

private:
  // What the character at the read offset starts, once blanks are skipped.
  enum CutAction : unsigned char { cutByChar, cutSingle, cutOpenBrace, cutCloseBrace, cutIdentifier, cutOperator };
  // Character kinds: whitespace but the line end, whitespace, identifier
  // character, single-character token, identifier run (identifier but not
  // single), operator character (none of the others), and plain operator
  // character (one that neither ends a run nor is counted: no quote, "/",
  // brace or NUL).
  static const unsigned char kindBlank = 1;
  static const unsigned char kindWhiteSpace = 2;
  static const unsigned char kindIdentifier = 4;
  static const unsigned char kindSingleChar = 8;
  static const unsigned char kindIdentifierRun = 16;
  static const unsigned char kindOperator = 32;
  static const unsigned char kindPlainOperator = 64;
  static const std::size_t notStarted = static_cast<std::size_t>(-1);

  // The kinds and cut actions of every byte for one single-character set.
  struct CharTables {
    std::array<unsigned char, 256> kinds;
    std::array<CutAction, 256> actions;
    bool bracesInRuns;
  };

  static CharTables tablesFor(const std::string& tokens);
  void holdText(std::unique_ptr<char[]> held, std::size_t size);
  void installSingleCharTokens(const std::string& tokens);
  // A token cut out of line, handed back by value: the inline cut's own
  // start and size then never leave registers.
  struct Cut {
    std::size_t start;
    std::size_t size;
  };
  Cut cutElsewhere(std::size_t from);
  void cutFirstTok(std::size_t& start, std::size_t& size);
  void cutTokByChar(std::size_t& start, std::size_t& size);
  std::size_t identifierRunEnd(std::size_t from) const {
    const unsigned char* end = reinterpret_cast<const unsigned char*>(text) + from;
    // Two characters a step: the second is read only when the first goes on,
    // so never past the NUL after the text.
    while ((charKinds[end[0]] & kindIdentifierRun) != 0 && (charKinds[end[1]] & kindIdentifierRun) != 0)
      end += 2;
    if ((charKinds[*end] & kindIdentifierRun) != 0)
      ++end;
    return static_cast<std::size_t>(end - reinterpret_cast<const unsigned char*>(text));
  }
  // Where a run of plain operator characters from from ends: the operator
  // run ends there too unless an operator character stops it.
  std::size_t plainOperatorRunEnd(std::size_t from) const {
    const unsigned char* end = reinterpret_cast<const unsigned char*>(text) + from;
    while ((charKinds[*end] & kindPlainOperator) != 0)
      ++end;
    return static_cast<std::size_t>(end - reinterpret_cast<const unsigned char*>(text));
  }
  std::size_t operatorRunEnd(std::size_t from) const;
  std::size_t takeOperatorRun(std::size_t from);
  std::size_t lineCommentEnd(std::size_t opener) const;
  std::size_t blockCommentEnd(std::size_t opener) const;
  std::size_t quoteEnd(std::size_t opener) const;
  bool isKind(unsigned char c, unsigned char kind) const { return (charKinds[c] & kind) != 0; }
  unsigned char byteAt(std::size_t offset) const { return static_cast<unsigned char>(text[offset]); }

  // The held text, followed by a NUL that no scan takes for part of a run;
  // shared with whatever keeps stretches of it.
  std::shared_ptr<SourceText> buffer;
  const char* text;
  // What the inline cut reads: the held text once the first token has been
  // cut, an empty text before, which sends the first token the longer way.
  const char* scanned;
  std::size_t textSize;
  std::size_t readOffset;
  // The text's size once the first token has been cut, unreachable before:
  // the first token is read by the longer way, and isFileEnd is one compare.
  std::size_t endOffset;
  std::array<unsigned char, 256> charKinds;
  std::array<CutAction, 256> cutActions;
  // Lines are counted on request, up to the read offset.
  std::size_t linesCountedTo;
  int lineCount;
  int braceCount;
  bool bracesInRuns;
  bool doReturnComments;
  bool readFromDisk;
  int mode;
};

// Blanks (whitespace but the line end) are skipped; then one table look-up
// tells a single-character token (a brace is counted), an identifier run or
// an operator run, which are cut here. Comments, literals, line ends that
// are no token, the end of the text (its NUL is never cut here) and the
// first token take the longer way.
inline void Toker::getTok(std::size_t& start, std::size_t& size) {
  const unsigned char* const all = reinterpret_cast<const unsigned char*>(scanned);
  const unsigned char* at = all + readOffset;
  while ((charKinds[*at] & kindBlank) != 0)
    ++at;
  const std::size_t from = static_cast<std::size_t>(at - all);
  start = from;
  size = 1;
  switch (cutActions[*at]) {
  case cutSingle:
    readOffset = from + 1;
    return;
  case cutOpenBrace:
    ++braceCount;
    readOffset = from + 1;
    return;
  case cutCloseBrace:
    --braceCount;
    readOffset = from + 1;
    return;
  case cutIdentifier:
    readOffset = identifierRunEnd(from + 1);
    size = readOffset - from;
    return;
  case cutOperator:
    readOffset = plainOperatorRunEnd(from + 1);
    if ((charKinds[byteAt(readOffset)] & kindOperator) != 0 || bracesInRuns)
      readOffset = takeOperatorRun(from);
    size = readOffset - from;
    return;
  default: {
    const Cut cut = cutElsewhere(from);
    start = cut.start;
    size = cut.size;
  }
  }
}

#endif
