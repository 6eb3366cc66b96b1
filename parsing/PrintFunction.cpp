// PrintFunction.cpp: console report of a whole function-definition head.
//
// Module Operations: two line ends, the label and the semi-expression's
//   display text, which leaves out its line-end tokens.
// Build Process: part of the stylewarden_parsing library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "PrintFunction.h"

#include <iostream>

void PrintFunction::doAction(ITokCollection* pTc) {
  std::cout << "\n\n  FuncDef Stmt: " << pTc->show();
}

#ifdef TEST_PRINTFUNCTION
#include "semiexp.h"
#include "tokenizer.h"

int main() {
  Toker toker("int f(int a) {\n", false);
  SemiExp se(&toker);
  PrintFunction action;
  if (se.get())
    action.doAction(&se);
  std::cout << "\n";
  return 0;
}
#endif
