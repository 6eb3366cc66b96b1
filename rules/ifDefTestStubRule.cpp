// ifDefTestStubRule.cpp: recognition of the #ifdef TEST ... main ... #endif stub.
//
// Module Operations: every semi-expression of an implementation file is
//   numbered; the stub holds when the latest #ifdef comes before the latest
//   main and that main before the current #endif, and some #ifdef line named
//   TEST. Tokens are matched whole; TEST is a substring of the line.
// Build Process: part of the stylewarden_rules library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "ifDefTestStubRule.h"

#include <iostream>
#include <new>

#include <utility>

#include "tokenText.h"
#include "tokenView.h"

template <std::size_t N>
static bool contains(const TokenView& se, const char (&tok)[N]) {
  return se.find(tok) < se.length();
}

// TEST holds no blank, so it occurs in the display text exactly when it
// occurs in one of the tokens.
static bool namesTest(ITokCollection* pTc) {
  const TokenView se(pTc);
  const int length = se.length();
  for (int i = 0; i < length; ++i)
    if (holdsText(se[i], "TEST"))
      return true;
  return false;
}

ifDefTestStubRule::ifDefTestStubRule(const RuleSetting& setting)
    : mainFound(false), testFound(false), endifFound(false), satisfied(false), tested(false),
      semiCount(0), mainAt(0), ifdefAt(0), endifAt(0), fileName(setting.bareName), kind(kindOf(setting)),
      findings(setting.findings) {}

ifDefTestStubRule::~ifDefTestStubRule() {
  try {
    if (tested && !satisfied && isImplementation())
      doAction();
    findings.end();
  } catch (const std::bad_alloc&) {
    findings.lost();
  }
}

void ifDefTestStubRule::doAction() {
  findings.report(fileStart(), "");
}

bool ifDefTestStubRule::isImplementation() { return kind == SourceKind::implementation; }

bool ifDefTestStubRule::doTest(ITokCollection* pTc) {
  tested = true;
  if (satisfied || !isImplementation())
    return false;
  ++semiCount;
  const TokenView se(pTc);
  if (contains(se, "#") && contains(se, "ifdef")) {
    ifdefAt = semiCount;
    if (namesTest(pTc))
      testFound = true;
    return true;
  }
  if (contains(se, "main") && contains(se, "(") && contains(se, ")")) {
    mainAt = semiCount;
    mainFound = true;
    return true;
  }
  if (contains(se, "#") && contains(se, "endif")) {
    endifFound = true;
    endifAt = semiCount;
  }
  if (endifFound && mainFound && testFound && ifdefAt < mainAt && mainAt < endifAt) {
    satisfied = true;
    return true;
  }
  return false;
}

#ifdef TEST_IFDEFTESTSTUBRULE
#include <iostream>

#include "ruleDemonstration.h"

// Which of two implementation files lacks its test stub.
int main() {
  std::cout << "\n  stub.cpp:"
            << findingsShown<ifDefTestStubRule>("stub.cpp", "int a;\n#ifdef TEST_STUB\nint main() {\n}\n#endif\n");
  std::cout << "\n  nostub.cpp:"
            << findingsShown<ifDefTestStubRule>("nostub.cpp", "int a;\n#ifdef DEBUG\nint main() {\n}\n#endif\n");
  std::cout << "\n";
  return 0;
}
#endif
