// PreprocToQ.cpp: queued report of a preprocessor statement.
//
// Module Operations: one string per statement: the label and the
//   semi-expression's display text, which leaves out its line-end tokens.
// Build Process: part of the stylewarden_parsing library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "PreprocToQ.h"

PreprocToQ::PreprocToQ(std::queue<std::string>* pResults) : pQueue(pResults) {}

void PreprocToQ::doAction(ITokCollection* pTc) { pQueue->push("Preproc Stmt: " + pTc->show()); }

#ifdef TEST_PREPROCTOQ
#include <iostream>

#include "semiexp.h"
#include "tokenizer.h"

int main() {
  std::queue<std::string> results;
  Toker toker("#include <x.h>\n#define N 1\n", false);
  SemiExp se(&toker);
  PreprocToQ action(&results);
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
