// semiexp.h: groups tokens into semi-expressions, the unit the rules see.
//
// Module Operations: SemiExp pulls tokens from a Toker until a terminator:
//   "{", "}", ";", the line end of a preprocessor line, and (when switched
//   on) a comment. Rules read and edit it through ITokCollection.
// Build Process: part of the stylewarden_core library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef SEMIEXP_H
#define SEMIEXP_H

#include <string>
#include <vector>

#include "ITokCollection.h"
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
  const std::string* tokenArray();
  const TokenCensus* getCensus();
  TokenLocation locationOf(int n);
  std::size_t offsetOf(int n);
  TokenLocation locationAt(std::size_t offset);
  bool standsAlone(int n);

private:
  Toker* pToker;
  // The semi-expression is toks from index front on: trimFront moves front
  // instead of shifting every later token.
  std::vector<std::string> toks;
  // Where each token of toks starts in the Toker's text (noSource for a
  // token a rule appended), worked out only when first needed from where the
  // semi-expression's text starts; and the line index that turns an offset
  // into a line.
  std::vector<std::size_t> starts;
  std::size_t textStart;
  bool startsKnown;
  std::size_t front;
  SourceLines lines;
  // The census of the list, counted when first asked for; no longer trusted
  // once operator[] has handed out a token that the caller may change, until
  // the list is refilled.
  void countCensus();
  bool endsSemiExp(const std::string& tok);
  bool finishCollecting(bool result, std::size_t start);
  void findStarts();

  TokenCensus census;
  bool censusCounted;
  bool censusTrusted;
  bool echoTokens;
  bool commentsEndSemiExp;
  bool holdsPreprocessorMark;
};

#endif
