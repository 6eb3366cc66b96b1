// FunctionDefinition.cpp: the function-definition test and its table of
//   control keywords.
//
// Module Operations: the keyword table is built on the first keyword test
//   and shared by every instance; keywords are compared as whole tokens.
// Build Process: part of the stylewarden_parsing library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "FunctionDefinition.h"

#include <vector>

FunctionDefinition::FunctionDefinition() : reserved(false) {}

bool FunctionDefinition::isSpecialKeyWord(const std::string& tok) {
  static const std::vector<std::string> controlKeywords = {"for", "while", "switch", "if", "catch"};
  for (const std::string& keyword : controlKeywords)
    if (tok == keyword)
      return true;
  return false;
}

bool FunctionDefinition::doTest(ITokCollection* pTc) {
  const int length = pTc->length();
  if (length == 0 || (*pTc)[length - 1] != "{")
    return false;
  const int paren = pTc->find("(");
  if (paren >= length || paren == 0)
    return false;
  if (isSpecialKeyWord((*pTc)[paren - 1]))
    return false;
  doActions(pTc);
  return true;
}

#ifdef TEST_FUNCTIONDEFINITION
#include <iostream>

#include "semiexp.h"
#include "tokenizer.h"

int main() {
  Toker toker("class A : public B {\nA::A() : x(0) {\nif (x) {\n}\nint f(int a) {\n", false);
  SemiExp se(&toker);
  FunctionDefinition rule;
  while (se.get())
    std::cout << "\n  " << (rule.doTest(&se) ? "function:" : "other:   ") << se.show();
  std::cout << "\n";
  return 0;
}
#endif
