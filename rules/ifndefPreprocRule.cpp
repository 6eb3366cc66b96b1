// ifndefPreprocRule.cpp: recognition of the #ifndef and #define pair.
//
// Module Operations: every semi-expression of a header is numbered; the
//   guard holds when the latest #define semi-expression came right after the
//   latest #ifndef one. Tokens are matched whole and case-sensitively.
// Build Process: part of the stylewarden_rules library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "ifndefPreprocRule.h"

#include <iostream>
#include <new>

#include <utility>

static bool containsBoth(ITokCollection* pTc, const std::string& first, const std::string& second) {
  return pTc->find(first) < pTc->length() && pTc->find(second) < pTc->length();
}

ifndefPreprocRule::ifndefPreprocRule(const RuleSetting& setting)
    : ifndefFound(false), satisfied(false), defineFound(false), tested(false), defineAt(0),
      ifndefAt(0), semiCount(0), fileName(setting.bareName), findings(setting.findings) {}

ifndefPreprocRule::~ifndefPreprocRule() {
  try {
    if (tested && !satisfied && isHeader())
      doAction();
    findings.end();
  } catch (const std::bad_alloc&) {
    findings.lost();
  }
}

void ifndefPreprocRule::doAction() {
  findings.report(fileStart(), "");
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
#include <iostream>

#include "ruleDemonstration.h"

// Which of two headers lacks its include guard.
int main() {
  std::cout << "\n  guarded.h:"
            << findingsShown<ifndefPreprocRule>("guarded.h", "#ifndef A_H\n#define A_H\nint a;\n#endif\n");
  std::cout << "\n  unguarded.h:" << findingsShown<ifndefPreprocRule>("unguarded.h", "int a;\n");
  std::cout << "\n";
  return 0;
}
#endif
