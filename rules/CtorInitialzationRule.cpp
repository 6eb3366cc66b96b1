// CtorInitialzationRule.cpp: finding constructors without initialization
//   lists, inside and outside their class.
//
// Module Operations: class names are kept in a hash set, so each token is
//   looked up once; each test makes a fixed number of passes over its
//   semi-expression.
// Build Process: part of the stylewarden_core library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "CtorInitialzationRule.h"

#include <iostream>

#include "ReportRenderer.h"
#include "tokenView.h"

// Compares a token with a one-character punctuator without a string compare:
// the in-class test does this for every token of a semi-expression.
static bool isPunctuator(std::string_view tok, char punctuator) {
  return sizeAndFirstMatch(tok, 1, punctuator);
}

CtorInitialzationRule::CtorInitialzationRule()
    : classNames(), missingInitLists(), missingInitListsAt(), sink(consoleReport()) {}

CtorInitialzationRule::CtorInitialzationRule(IFindingSink* findingSink)
    : classNames(), missingInitLists(), missingInitListsAt(), sink(findingSink) {}

CtorInitialzationRule::~CtorInitialzationRule() {
  for (std::size_t i = 0; i < missingInitLists.size(); ++i)
    reportFinding(sink, "ctor-init-list", missingInitListsAt[i], missingInitLists[i]);
  sink->endRule("ctor-init-list");
}

bool CtorInitialzationRule::doTest(ITokCollection* pTc) {
  if (storeClassName(pTc))
    return true;
  if (checkForCtorInClass(pTc))
    return true;
  return checkForCtorWithScopeResolution(pTc);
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
        classNames.insert(std::string(se[i + 1]));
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
bool CtorInitialzationRule::checkForCtorInClass(ITokCollection* pTc) {
  TokenView se(pTc);
  const int length = se.length();
  int lastStop = -1;
  if (se.mayHold(":")) {
    for (int i = 0; i < length; ++i) {
      const std::string_view tok = se[i];
      if (isPunctuator(tok, ';')) {
        lastStop = i;
      } else if (isPunctuator(tok, ':')) {
        if (i > 0 && isPunctuator(se[i - 1], ')'))
          return false;
        lastStop = i;
      }
    }
  } else {
    // Without a ":" the last stop is the last ";", usually the final token.
    for (int i = length - 1; i >= 0 && lastStop < 0; --i)
      if (isPunctuator(se[i], ';'))
        lastStop = i;
  }
  // A name after the last stop, then "(" and no ")" at once, with four more
  // tokens after the name: the search jumps from one "(" to the next.
  for (int paren = se.findFrom("(", lastStop + 2); paren + 3 < length; paren = se.findFrom("(", paren + 1)) {
    if (!isPunctuator(se[paren + 1], ')') && classNames.count(std::string(se[paren - 1])) > 0) {
      recordMissingInitList(pTc);
      return true;
    }
  }
  return false;
}

// Name :: Name ( parameter ... around the first "::", with no ":" from the
// fixed index 5 on.
bool CtorInitialzationRule::checkForCtorWithScopeResolution(ITokCollection* pTc) {
  TokenView se(pTc);
  const int length = se.length();
  const int scope = se.find("::");
  if (scope < 1 || scope + 3 >= length)
    return false;
  if (se[scope - 1] != se[scope + 1] || !isToken(se[scope + 2], "(") || isToken(se[scope + 3], ")"))
    return false;
  for (int i = 5; i < length; ++i)
    if (isToken(se[i], ":"))
      return false;
  recordMissingInitList(pTc);
  return true;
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
#include "semiexp.h"
#include "tokenizer.h"

int main() {
  Toker toker("struct B {\n};\nclass X : public B {\npublic:\n  X(int a) {\n  }\n"
              "  X(int a, int b) : B(), m(a + b) {\n  }\n  int m;\n};\n"
              "X::X(long n) {\n}\n", false);
  toker.returnComments(true);
  SemiExp se(&toker);
  se.makeCommentSemiExp(true);
  Parser parser(&se);
  CtorInitialzationRule rule;
  parser.addRule(&rule);
  while (se.get())
    parser.parse();
  return 0;
}
#endif
