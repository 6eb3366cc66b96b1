// semiexp.cpp: collection and editing of semi-expressions.
//
// Module Operations: get appends tokens until a terminator or the end of
//   input; the editing operations work on the token list in place.
// Build Process: part of the stylewarden_core library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "semiexp.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>
#include <utility>

SemiExp::SemiExp(Toker* pTokenizer)
    : pToker(pTokenizer), toks(), echoTokens(false), commentsEndSemiExp(false),
      holdsPreprocessorMark(false) {}

void SemiExp::makeCommentSemiExp(bool commentsTerminate) {
  commentsEndSemiExp = commentsTerminate;
}

bool SemiExp::isComment(const std::string& tok) {
  return tok.size() >= 2 && tok[0] == '/' && (tok[1] == '/' || tok[1] == '*');
}

// A "\n" ends a semi-expression that holds a "#". Rules may have edited the
// list, so this searches it; get keeps its own flag instead.
bool SemiExp::isTerminator(const std::string& tok) {
  if (tok.empty())
    return false;
  if (tok == "{" || tok == "}" || tok == ";")
    return true;
  if (tok == "\n")
    return find("#") < length();
  return commentsEndSemiExp && isComment(tok);
}

bool SemiExp::get() {
  clear();
  while (!pToker->isFileEnd()) {
    std::string tok = pToker->getTok();
    if (echoTokens)
      std::cout << "\n--tok=" << (tok == "\n" ? "newline" : tok) << "\n";
    if (tok == "#")
      holdsPreprocessorMark = true;
    // Only get appends while collecting, so the flag answers the "#" search
    // without rescanning a long semi-expression at every line end.
    bool ends = tok == "\n" ? holdsPreprocessorMark : isTerminator(tok);
    toks.push_back(std::move(tok));
    if (ends)
      return true;
  }
  return !toks.empty();
}

int SemiExp::length() { return static_cast<int>(toks.size()); }

std::string& SemiExp::operator[](int n) {
  if (n < 0 || n >= length())
    throw std::out_of_range("SemiExp index out of range");
  return toks[n];
}

int SemiExp::find(const std::string& tok) {
  const int count = length();
  for (int i = 0; i < count; ++i)
    if (toks[i] == tok)
      return i;
  return count;
}

void SemiExp::push_back(const std::string& tok) { toks.push_back(tok); }

bool SemiExp::remove(const std::string& tok) {
  std::vector<std::string>::iterator found = std::find(toks.begin(), toks.end(), tok);
  if (found == toks.end())
    return false;
  toks.erase(found);
  return true;
}

void SemiExp::toLower() {
  for (std::string& tok : toks)
    for (char& c : tok)
      if (c >= 'A' && c <= 'Z')
        c = static_cast<char>(c - 'A' + 'a');
}

// Drops the leading "\n" tokens in one erase, however many there are.
void SemiExp::trimFront() {
  std::vector<std::string>::iterator first = toks.begin();
  while (first != toks.end() && *first == "\n")
    ++first;
  toks.erase(toks.begin(), first);
}

void SemiExp::clear() {
  toks.clear();
  holdsPreprocessorMark = false;
}

std::string SemiExp::show() {
  if (toks.empty())
    return "";
  std::string text = " ";
  for (const std::string& tok : toks) {
    if (tok == "\n")
      continue;
    text += ' ';
    text += tok;
  }
  return text;
}

#ifdef TEST_SEMIEXP
int main() {
  Toker toker("#include <x.h>\n// note\nclass A : public B {\npublic:\n  int f(int a) const;\n};\n", false);
  toker.returnComments(true);
  SemiExp se(&toker);
  se.makeCommentSemiExp(true);
  while (se.get())
    std::cout << "\n  semi-expression:" << se.show();
  std::cout << "\n";
  return 0;
}
#endif
