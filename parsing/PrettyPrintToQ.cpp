// PrettyPrintToQ.cpp: queued report of a function's signature.
//
// Module Operations: the signature runs from the first token left after
//   trimming to the first ")", or to the last token when there is no ")",
//   so the collection is never indexed past its end.
// Build Process: part of the stylewarden_parsing library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "PrettyPrintToQ.h"

#include "PrettyPrintFunction.h"

PrettyPrintToQ::PrettyPrintToQ(std::queue<std::string>* pResults) : pQueue(pResults) {}

void PrettyPrintToQ::doAction(ITokCollection* pTc) {
  pQueue->push("Pretty Stmt:      " + PrettyPrintFunction::signatureOf(pTc));
}

#ifdef TEST_PRETTYPRINTTOQ
#include <iostream>

#include "semiexp.h"
#include "tokenizer.h"

int main() {
  std::queue<std::string> results;
  Toker toker("int x;\nint f(int a) const {\n", false);
  SemiExp se(&toker);
  PrettyPrintToQ action(&results);
  while (se.get())
    action.doAction(&se);
  while (!results.empty()) {
    std::cout << "\n  queued: " << results.front();
    results.pop();
  }
  std::cout << "\n";
  return 0;
}
#endif
