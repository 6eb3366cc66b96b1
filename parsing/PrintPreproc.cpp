// PrintPreproc.cpp: console report of a preprocessor statement.
//
// Module Operations: two line ends, the label and the semi-expression's
//   display text, which leaves out its line-end tokens.
// Build Process: part of the stylewarden_parsing library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "PrintPreproc.h"

#include <iostream>

void PrintPreproc::doAction(ITokCollection* pTc) {
  std::cout << "\n\n  Preproc Stmt: " << pTc->show();
}

#ifdef TEST_PRINTPREPROC
#include "semiexp.h"
#include "tokenizer.h"

int main() {
  Toker toker("#include <x.h>\n", false);
  SemiExp se(&toker);
  PrintPreproc action;
  if (se.get())
    action.doAction(&se);
  std::cout << "\n";
  return 0;
}
#endif
