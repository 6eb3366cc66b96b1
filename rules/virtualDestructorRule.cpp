// virtualDestructorRule.cpp: scope tracking and judging of classes for the
//   virtual destructor check.
//
// Module Operations: the tokens a call looks for come from the Parser's scan
//   of the semi-expression; only a "virtual" that marks nothing makes it
//   search on, so a call costs time linear in the semi-expression's length.
// Build Process: part of the stylewarden_rules library (CMakeLists.txt).
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "virtualDestructorRule.h"

#include <algorithm>
#include <iostream>
#include <new>

#include "tokenView.h"

virtualDestructorRule::virtualDestructorRule(const RuleSetting& setting)
    : braceStack(0), missingVirtualDtor(), scopeStack(), scopeOpenedAt(), missingVirtualDtorAt(),
      findings(setting.findings) {}

// Only whole records are reported (see the constructor rule's destructor).
virtualDestructorRule::~virtualDestructorRule() {
  try {
    const std::size_t whole = std::min(missingVirtualDtor.size(), missingVirtualDtorAt.size());
    for (std::size_t i = 0; i < whole; ++i)
      findings.report(missingVirtualDtorAt[i], "Class " + missingVirtualDtor[i] + "{....}");
    findings.end();
  } catch (const std::bad_alloc&) {
    findings.lost();
  }
}

bool virtualDestructorRule::isSpecialKeyWord(std::string_view tok) { return isControlKeyword(tok); }

// A definition opens its body with "{"; the word before the first "(" names
// the function unless it is a control keyword.
bool virtualDestructorRule::doTestFunction(ITokCollection* pTc) { return opensFunction(scanOf(pTc)); }

bool virtualDestructorRule::opensFunction(const StatementScan& scan) {
  if (!scan.endsWith('{'))
    return false;
  const int paren = scan.first(StatementScan::openParen);
  if (paren >= scan.length() || paren == 0)
    return false;
  return !scan.controlKeywordBeforeParen();
}

void virtualDestructorRule::pushScope(std::string_view name) {
  ++braceStack;
  scopeStack.push_back(std::make_pair(std::string(name), VfunDetails(false, false)));
  scopeOpenedAt.push_back(0);
}

void virtualDestructorRule::popScope() {
  --braceStack;
  scopeStack.pop_back();
  scopeOpenedAt.pop_back();
}

bool virtualDestructorRule::innermostIsOtherScope() {
  if (scopeStack.empty())
    return false;
  const std::string& name = scopeStack.back().first;
  return isToken(name, "function") || isToken(name, "enum, struct") || isToken(name, "if/else");
}

// The "virtual" at index at marks the innermost entry: a destructor when
// "~" and a name follow, any other virtual function otherwise. The name is
// not compared with the entry's: an entry may be named after an export
// macro or a template parameter, and a destructor declared directly in a
// class body can only be that class's own.
// An inline body opens a function entry after the mark.
bool virtualDestructorRule::markVirtual(const TokenView& se, int at, bool opensBody) {
  if (scopeStack.empty())
    return false;
  const int length = se.length();
  VfunDetails& flags = scopeStack.back().second;
  const bool tildeFollows = at + 1 < length && isToken(se[at + 1], "~");
  if (tildeFollows && at + 2 < length && isIdentifier(se[at + 2]))
    flags.first = true;
  else if (at + 1 < length && !tildeFollows)
    flags.second = true;
  else
    return false;
  if (opensBody)
    pushScope("function");
  return true;
}

// The first "virtual" that marks the innermost entry, or the first control
// keyword, whichever comes first; a "virtual" that marks nothing is passed.
bool virtualDestructorRule::checkViolation(ITokCollection* pTc) { return marksScope(pTc, scanOf(pTc)); }

bool virtualDestructorRule::marksScope(ITokCollection* pTc, const StatementScan& scan) {
  const int length = scan.length();
  const int control = scan.first(StatementScan::controlWord);
  int virtualAt = scan.first(StatementScan::virtualWord);
  if (control >= length && virtualAt >= length)
    return false;
  if (virtualAt < control) {
    const bool opensBody = scan.holds(StatementScan::openBrace);
    const TokenView se(pTc);
    for (; virtualAt < control; virtualAt = se.findFrom("virtual", virtualAt + 1))
      if (markVirtual(se, virtualAt, opensBody))
        return true;
  }
  if (control >= length)
    return false;
  pushScope("if/else");
  return true;
}

// A statement the census clears of braces, "virtual" and the control
// keywords opens, closes and marks no scope: it needs no scan.
bool virtualDestructorRule::doTest(ITokCollection* pTc) {
  if (!TokenView(pTc).mayChangeScopes())
    return true;
  const StatementScan& scan = scanOf(pTc);
  const int length = scan.length();
  // Class, enum and struct scopes need a "{": without one, skip their searches.
  if (scan.holds(StatementScan::openBrace)) {
    const int keywordAt = scan.first(StatementScan::classWord);
    if (keywordAt + 1 < length) {
      pushScope(TokenView(pTc)[keywordAt + 1]);
      scopeOpenedAt.back() = tokenOffset(pTc, scan.firstShown());
      return true;
    }
    if (scan.holds(StatementScan::enumWord) || scan.holds(StatementScan::structWord)) {
      pushScope("enum, struct");
      return true;
    }
  }
  if (!scan.holds(StatementScan::virtualWord) && opensFunction(scan))
    pushScope("function");
  const bool closesBrace = scan.holds(StatementScan::closeBrace);
  if (closesBrace && innermostIsOtherScope()) {
    popScope();
    return true;
  }
  if (marksScope(pTc, scan))
    return true;
  if (closesBrace && !scopeStack.empty()) {
    const VfunDetails& flags = scopeStack.back().second;
    if (!flags.first && flags.second) {
      missingVirtualDtor.push_back(scopeStack.back().first);
      missingVirtualDtorAt.push_back(locateOffset(pTc, scopeOpenedAt.back()));
    }
    popScope();
  }
  return true;
}

#ifdef TEST_VIRTUALDESTRUCTORRULE
#include <iostream>

#include "ruleDemonstration.h"

// The class with a virtual function and no virtual destructor.
int main() {
  const std::string source = "class B {\npublic:\n  virtual void f();\n};\n"
                             "class C {\n  virtual ~C();\n  virtual void g();\n};\n";
  std::cout << "\n  b.h:" << findingsShown<virtualDestructorRule>("b.h", source);
  std::cout << "\n";
  return 0;
}
#endif
