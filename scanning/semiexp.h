// semiexp.h: groups tokens into semi-expressions, the unit the rules see.
//
// Module Operations: SemiExp pulls tokens from a Toker until a terminator:
//   "{", "}", ";", the line end of a preprocessor line, and (when switched
//   on) a comment. Rules read and edit it through ITokCollection. Tokens
//   are held as stretches of the Toker's text (8 bytes each) and become
//   strings only when a rule asks for one through operator[] or adds one;
//   each keeps where it starts in the text, for its line and column.
//   shownStretch tells the display text as the stretch of the text its
//   tokens cover (false when a token is a string, or more than two were
//   removed), and sharedText keeps that text alive.
// Build Process: part of the stylewarden_scanning library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef SEMIEXP_H
#define SEMIEXP_H

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ITokCollection.h"
#include "shownStretch.h"
#include "sourceLines.h"
#include "tokenCensus.h"
#include "tokenLocation.h"
#include "tokenizer.h"

class SemiExp final : public ITokCollection {
public:
  SemiExp(Toker* pTokenizer);
  bool get() override;
  int length() override;
  std::string& operator[](int n) override;
  int find(const std::string& tok) override;
  void push_back(const std::string& tok) override;
  bool remove(const std::string& tok) override;
  void toLower() override;
  void trimFront() override;
  void clear() override;
  std::string show() override;

  void makeCommentSemiExp(bool commentsTerminate);
  bool isTerminator(const std::string& tok);
  bool isComment(const std::string& tok);
  std::string_view tokenAt(int n) const;
  const TokenCensus* getCensus();
  TokenLocation locationOf(int n);
  std::size_t offsetOf(int n);
  TokenLocation locationAt(std::size_t offset);
  bool standsAlone(int n);
  bool shownStretch(ShownStretch& stretch) const;
  std::shared_ptr<const SourceText> sharedText() const;

private:
  // A token as a stretch of the Toker's text, or (size ownedMark) the
  // string at index start of owned: a token a rule appended, or one handed
  // out by operator[], which the caller may change. ownedStarts keeps where
  // each owned token started in the text (noSource for an appended one).
  struct Span {
    std::uint32_t start;
    std::uint32_t size;
  };
  static const std::uint32_t ownedMark = 0xFFFFFFFF;
  // The first place at or after `from` where a text begins (the text's size when nowhere).
  struct TextHit {
    std::size_t from;
    std::size_t at;
  };

  void keepSpan(std::size_t start, std::size_t size);
  void keepOwned(const std::string& tok, std::size_t origin);
  std::string_view viewOf(const Span& span) const;
  std::string& ownedToken(std::size_t index);

  Toker* pToker;
  // The text the spans point into, as it was when the list was collected.
  const char* text;
  std::size_t textSize;
  // The semi-expression is toks from index front on: trimFront moves front
  // instead of shifting every later token.
  std::vector<Span> toks;
  std::deque<std::string> owned;
  std::vector<std::size_t> ownedStarts;
  std::size_t front;
  // Where the tokens that remove took out started, for shownStretch; a
  // count past two (or a removed token that was no stretch) means more
  // than a stretch can tell.
  std::uint32_t removedStarts[2];
  unsigned removedCount;
  SourceLines lines;
  // The census of the list, counted when first asked for; no longer trusted
  // once operator[] has handed out a token that the caller may change, until
  // the list is refilled.
  void countCensus();
  bool getEachToken(std::size_t start);
  bool endsSemiExp(std::string_view tok);
  bool finishCollecting(bool result, std::size_t start);
  void findSlash(std::size_t from);
  void findClass(std::size_t from);

  TokenCensus census;
  TextHit slashHit;
  TextHit classHit;
  bool censusCounted;
  bool censusTrusted;
  bool commentsEndSemiExp;
  bool holdsPreprocessorMark;
};

// The text of token n, 0 <= n < length(); an empty token's first byte is a
// NUL, as a std::string's is (it points at the NUL that ends the text).
inline int SemiExp::length() { return static_cast<int>(toks.size() - front); }

inline const TokenCensus* SemiExp::getCensus() {
  if (!censusTrusted)
    return nullptr;
  if (!censusCounted)
    countCensus();
  return &census;
}

inline std::string_view SemiExp::tokenAt(int n) const { return viewOf(toks[front + static_cast<std::size_t>(n)]); }

inline std::string_view SemiExp::viewOf(const Span& span) const {
  if (span.size == ownedMark)
    return owned[span.start];
  return std::string_view(text + span.start, span.size);
}

#endif
