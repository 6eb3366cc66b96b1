// CtorInitialzationRule.cpp: finding constructors without initialization
//   lists, inside and outside their class.
//
// Module Operations: class names are kept in a hash set, so each token is
//   looked up once; each test reads where its tokens are from the Parser's
//   scan and searches on only from one "(" to the next.
// Build Process: part of the stylewarden_rules library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "CtorInitialzationRule.h"

#include <algorithm>
#include <iostream>
#include <new>
#include <utility>

#include "tokenView.h"

// Compares a token with a one-character punctuator without a string compare:
// the in-class test does this for every token of a semi-expression.
static bool isPunctuator(std::string_view tok, char punctuator) {
  return sizeAndFirstMatch(tok, 1, punctuator);
}

CtorInitialzationRule::CtorInitialzationRule(const RuleSetting& setting)
    : classNames(), classNameSizes(0), classNameSlots(), missingInitLists(), missingInitListsAt(),
      findings(setting.findings) {}

// A record is whole once both lists hold it: running out of memory between
// the two pushes leaves the last one half made, and it is not reported.
CtorInitialzationRule::~CtorInitialzationRule() {
  try {
    const std::size_t whole = std::min(missingInitLists.size(), missingInitListsAt.size());
    for (std::size_t i = 0; i < whole; ++i)
      findings.report(missingInitListsAt[i], std::move(missingInitLists[i]));
    findings.end();
  } catch (const std::bad_alloc&) {
    findings.lost();
  }
}

void CtorInitialzationRule::keepClassName(std::string_view name) {
  classNames.insert(std::string(name));
  if (name.size() < 64)
    classNameSizes |= std::uint64_t(1) << name.size();
  TokenCensus::addSlotOf(classNameSlots, name.data(), name.size());
}

// Both constructor tests need a "(": the one in the class a known class
// name too, the one outside it a "::". A statement the census clears of
// them needs no scan.
bool CtorInitialzationRule::doTest(ITokCollection* pTc) {
  if (storeClassName(pTc))
    return true;
  const TokenView se(pTc);
  if (!se.mayHold("(") || (!se.mayHoldAnyOf(classNameSlots) && !se.mayHold("::")))
    return false;
  const StatementScan& scan = scanOf(pTc);
  if (checkForCtorInClass(pTc, scan))
    return true;
  return scopedCtorLacksList(pTc, scan);
}

// Trims the leading line ends, then looks at the token after the first token
// that holds "class" anywhere inside it (class, subclass, myclass). Only a
// name is kept: "(" after myclass, or ")" after a string holding "class",
// would make every later "( (" or ") (" look like a constructor. The
// statement is not tested as a constructor either way.
bool CtorInitialzationRule::storeClassName(ITokCollection* pTc) {
  pTc->trimFront();
  TokenView se(pTc);
  if (!se.mayContain("class"))
    return false;
  const int length = se.length();
  for (int i = 0; i + 1 < length; ++i) {
    if (holdsText(se[i], "class")) {
      if (isIdentifier(se[i + 1]))
        keepClassName(se[i + 1]);
      return true;
    }
  }
  return false;
}

// A known class name, then "(" and a token other than ")", with at least
// four tokens after the name and no ":" or ";" from the name on (a list or a
// declaration). So only names after the last ":" or ";" can pass. A ":" right
// after ")" opens an initialization list: it dismisses every name before it,
// and the names after it are initializers, so then nothing passes.
bool CtorInitialzationRule::checkForCtorInClass(ITokCollection* pTc, const StatementScan& scan) {
  if (scan.colonAfterCloseParen() || classNames.empty())
    return false;
  const int length = scan.length();
  const int lastStop = scan.lastStop();
  int paren = scan.first(StatementScan::openParen);
  if (paren + 3 >= length)
    return false;
  // A name after the last stop, then "(" and no ")" at once, with four more
  // tokens after the name: the search jumps from one "(" to the next.
  const TokenView se(pTc);
  if (paren < lastStop + 2)
    paren = se.findFrom("(", lastStop + 2);
  for (; paren + 3 < length; paren = se.findFrom("(", paren + 1)) {
    if (!isPunctuator(se[paren + 1], ')') && isClassName(se[paren - 1])) {
      recordMissingInitList(pTc);
      return true;
    }
  }
  return false;
}

// Name :: Name ( parameter ... around the first "::", with no ":" from the
// fixed index 5 on.
bool CtorInitialzationRule::checkForCtorWithScopeResolution(ITokCollection* pTc) {
  return scopedCtorLacksList(pTc, scanOf(pTc));
}

bool CtorInitialzationRule::scopedCtorLacksList(ITokCollection* pTc, const StatementScan& scan) {
  const int length = scan.length();
  const int scope = scan.first(StatementScan::scopeOperator);
  if (scope < 1 || scope + 3 >= length || scan.lastColon() >= 5)
    return false;
  const TokenView se(pTc);
  if (se[scope - 1] != se[scope + 1] || !isToken(se[scope + 2], "(") || isToken(se[scope + 3], ")"))
    return false;
  recordMissingInitList(pTc);
  return true;
}

// Most names are no class's: a name of a size no class name has is
// dismissed without making a string of it.
bool CtorInitialzationRule::isClassName(std::string_view tok) const {
  if (tok.size() < 64 && (classNameSizes >> tok.size() & 1) == 0)
    return false;
  return classNames.count(std::string(tok)) > 0;
}

// The record leaves out an access label "public :"; the rules after this one
// see the semi-expression without those two tokens.
void CtorInitialzationRule::recordMissingInitList(ITokCollection* pTc) {
  pTc->remove("public");
  pTc->remove(":");
  missingInitLists.push_back(pTc->show());
  missingInitListsAt.push_back(locateToken(pTc, firstShownToken(pTc)));
}

#ifdef TEST_CTORINITIALZATIONRULE
#include <iostream>

#include "ruleDemonstration.h"

// The constructors with parameters and no initialization list.
int main() {
  const std::string source = "struct B {\n};\nclass X : public B {\npublic:\n  X(int a) {\n  }\n"
                             "  X(int a, int b) : B(), m(a + b) {\n  }\n  int m;\n};\n"
                             "X::X(long n) {\n}\n";
  std::cout << "\n  x.cpp:" << findingsShown<CtorInitialzationRule>("x.cpp", source);
  std::cout << "\n";
  return 0;
}
#endif
