// ifndefPreprocRule.cpp: recognition of the #ifndef and #define pair.
//
// Module Operations: every semi-expression of a header is numbered; the
//   guard holds when the latest #define semi-expression came right after the
//   latest #ifndef one. Tokens are matched whole and case-sensitively.
// Build Process: part of the stylewarden_core library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "ifndefPreprocRule.h"

#include <iostream>
#include <new>

#include "ReportRenderer.h"
#include <utility>

static bool containsBoth(ITokCollection* pTc, const std::string& first, const std::string& second) {
  return pTc->find(first) < pTc->length() && pTc->find(second) < pTc->length();
}

ifndefPreprocRule::ifndefPreprocRule(std::string name)
    : ifndefFound(false), satisfied(false), defineFound(false), tested(false), defineAt(0),
      ifndefAt(0), semiCount(0), fileName(std::move(name)), sink(consoleReport()) {}

ifndefPreprocRule::ifndefPreprocRule(std::string name, IFindingSink* findingSink)
    : ifndefFound(false), satisfied(false), defineFound(false), tested(false), defineAt(0),
      ifndefAt(0), semiCount(0), fileName(std::move(name)), sink(findingSink) {}

ifndefPreprocRule::~ifndefPreprocRule() {
  try {
    if (tested && !satisfied && isHeader())
      doAction();
    sink->endRule("include-guard");
  } catch (const std::bad_alloc&) {
    sink->findingsLost();
  }
}

void ifndefPreprocRule::doAction() {
  reportFinding(sink, "include-guard", fileStart(), "");
}

bool ifndefPreprocRule::isHeader() {
  return !fileName.empty() && (fileName.back() == 'h' || fileName.back() == 'H');
}

bool ifndefPreprocRule::doTest(ITokCollection* pTc) {
  tested = true;
  if (satisfied || !isHeader())
    return false;
  ++semiCount;
  if (containsBoth(pTc, "#", "ifndef")) {
    ifndefFound = true;
    ifndefAt = semiCount;
    return true;
  }
  if (containsBoth(pTc, "#", "define")) {
    defineFound = true;
    defineAt = semiCount;
    return true;
  }
  if (defineFound && ifndefFound && ifndefAt == defineAt - 1) {
    satisfied = true;
    return true;
  }
  return false;
}

#ifdef TEST_IFNDEFPREPROCRULE
#include "semiexp.h"
#include "tokenizer.h"

static void checkSource(const std::string& name, const std::string& source) {
  std::cout << "\n  " << name << ":";
  ifndefPreprocRule rule(name);
  Toker toker(source, false);
  toker.returnComments(true);
  SemiExp se(&toker);
  se.makeCommentSemiExp(true);
  Parser parser(&se);
  parser.addRule(&rule);
  while (se.get())
    parser.parse();
}

int main() {
  checkSource("guarded.h", "#ifndef A_H\n#define A_H\nint a;\n#endif\n");
  checkSource("unguarded.h", "int a;\n");
  std::cout << "\n";
  return 0;
}
#endif
