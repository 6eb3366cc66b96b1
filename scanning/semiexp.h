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
#include "tokenizer.h"

class SemiExp : public ITokCollection {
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

private:
  Toker* pToker;
  std::vector<std::string> toks;
  bool echoTokens;
  bool commentsEndSemiExp;
  bool holdsPreprocessorMark;
};

#endif
