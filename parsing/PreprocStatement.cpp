// PreprocStatement.cpp: the preprocessor-statement test.
//
// Module Operations: doTest looks for a "#" token anywhere in the
//   semi-expression and runs the rule's actions when it finds one.
// Build Process: part of the stylewarden_parsing library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "PreprocStatement.h"

bool PreprocStatement::doTest(ITokCollection* pTc) {
  if (pTc->find("#") >= pTc->length())
    return false;
  doActions(pTc);
  return true;
}

#ifdef TEST_PREPROCSTATEMENT
#include <iostream>

#include "semiexp.h"
#include "tokenizer.h"

int main() {
  Toker toker("#include <x.h>\nint x;\n#define N 1\n", false);
  SemiExp se(&toker);
  PreprocStatement rule;
  while (se.get())
    std::cout << "\n  " << (rule.doTest(&se) ? "preprocessor:" : "other:       ") << se.show();
  std::cout << "\n";
  return 0;
}
#endif
