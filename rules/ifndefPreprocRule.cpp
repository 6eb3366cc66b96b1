// ifndefPreprocRule.cpp: recognition of the #ifndef and #define pair.
//
// Module Operations: every semi-expression of a header is numbered; the
//   guard holds when a #define semi-expression came right after an #ifndef
//   one and defines the name it tests, or on a "#pragma once" line. Tokens
//   are matched whole and case-sensitively.
// Build Process: part of the stylewarden_rules library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "ifndefPreprocRule.h"

#include <iostream>
#include <new>

#include "declarationShapes.h"
#include "tokenView.h"
#include <utility>

// The index of the directive word of a preprocessor line (the token after
// its "#"), or the length when the statement holds no "#" or nothing after it.
static int directiveWord(const TokenView& se) {
  const int hash = se.find("#");
  return hash + 1 < se.length() ? hash + 1 : se.length();
}

// The name whose absence the directive at word tests: X in "#ifndef X",
// "#if !defined(X)" and "#if !defined X"; empty for any other directive.
static std::string_view testedAbsentName(const TokenView& se, int word) {
  const int length = se.length();
  if (isToken(se[word], "ifndef"))
    return word + 1 < length ? se[word + 1] : std::string_view("");
  if (!isToken(se[word], "if") || word + 3 >= length || !isToken(se[word + 1], "!") ||
      !isToken(se[word + 2], "defined"))
    return std::string_view("");
  int name = word + 3;
  const bool parenthesized = isToken(se[name], "(");
  if (parenthesized)
    ++name;
  if (name >= length || !isIdentifier(se[name]))
    return std::string_view("");
  if (parenthesized && (name + 1 >= length || !isToken(se[name + 1], ")")))
    return std::string_view("");
  return closesDirective(se, parenthesized ? name + 2 : name + 1) ? se[name] : std::string_view("");
}

static bool isPragmaOnce(const TokenView& se, int word) {
  return isToken(se[word], "pragma") && word + 1 < se.length() && isToken(se[word + 1], "once");
}

ifndefPreprocRule::ifndefPreprocRule(const RuleSetting& setting)
    : ifndefFound(false), satisfied(false), defineFound(false), tested(false), defineAt(0),
      ifndefAt(0), semiCount(0), fileName(setting.bareName), guardName(), kind(kindOf(setting)),
      findings(setting.findings) {}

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

bool ifndefPreprocRule::isHeader() { return kind == SourceKind::header; }

// A "#pragma once" line is a guard. Otherwise the guard is an #ifndef X line
// (or "#if !defined(X)") whose next semi-expression is "#define X": the
// same name, whatever comes after it. Any other #define right after the
// #ifndef guards nothing.
bool ifndefPreprocRule::doTest(ITokCollection* pTc) {
  tested = true;
  if (satisfied || !isHeader())
    return false;
  ++semiCount;
  const TokenView se(pTc);
  if (!se.mayHold("#"))
    return false;
  const int word = directiveWord(se);
  if (word >= se.length())
    return false;
  if (isPragmaOnce(se, word)) {
    satisfied = true;
    return true;
  }
  const std::string_view absentName = testedAbsentName(se, word);
  if (!absentName.empty()) {
    ifndefFound = true;
    ifndefAt = semiCount;
    guardName.assign(absentName.data(), absentName.size());
    return true;
  }
  if (!isToken(se[word], "define"))
    return false;
  defineFound = true;
  defineAt = semiCount;
  const bool definesGuardName = word + 1 < se.length() && se[word + 1] == guardName;
  if (ifndefFound && ifndefAt == defineAt - 1 && definesGuardName)
    satisfied = true;
  return true;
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
