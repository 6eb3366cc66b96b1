// PrettyPrintFunction.cpp: console report of a function's signature.
//
// Module Operations: the signature runs from the first token left after
//   trimming to the first ")", or to the last token when there is no ")",
//   so the collection is never indexed past its end.
// Build Process: part of the stylewarden_parsing library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "PrettyPrintFunction.h"

#include <algorithm>
#include <iostream>

void PrettyPrintFunction::doAction(ITokCollection* pTc) {
  std::cout << "\n\n  Pretty Stmt:    " << signatureOf(pTc);
}

// Trims the leading line ends, then every token up to the first ")" (or the
// last token when there is none), each followed by a blank.
std::string PrettyPrintFunction::signatureOf(ITokCollection* pTc) {
  pTc->trimFront();
  const int last = std::min(pTc->find(")"), pTc->length() - 1);
  std::string signature;
  for (int i = 0; i <= last; ++i)
    signature += (*pTc)[i] + " ";
  return signature;
}

#ifdef TEST_PRETTYPRINTFUNCTION
#include "semiexp.h"
#include "tokenizer.h"

int main() {
  Toker toker("int x;\nint f(int a) const {\n", false);
  SemiExp se(&toker);
  PrettyPrintFunction action;
  while (se.get())
    action.doAction(&se);
  std::cout << "\n";
  return 0;
}
#endif
