// CtorInitialzationRule.cpp: finding constructors without initialization
//   lists, inside and outside their class.
//
// Module Operations: class names are kept in a hash set, so each token is
//   looked up once; each test reads where its tokens are from the Parser's
//   scan and searches on only from one "(" to the next. A record whose
//   parameter list or line is cut off stays the last one while the next
//   semi-expressions are read on.
// Build Process: part of the stylewarden_rules library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "CtorInitialzationRule.h"

#include <algorithm>
#include <iostream>
#include <new>
#include <utility>

#include "declarationShapes.h"
#include "tokenView.h"

// Compares a token with a one-character punctuator without a string compare:
// the in-class test does this for every token of a semi-expression.
static bool isPunctuator(std::string_view tok, char punctuator) {
  return sizeAndFirstMatch(tok, 1, punctuator);
}

CtorInitialzationRule::CtorInitialzationRule(const RuleSetting& setting)
    : classNames(), classNameViews(), classNameSizes(0), classNameSlots(), missingInitLists(),
      findings(setting.findings), disabled(), unread(Unread::nothing), openParens(0) {}

CtorInitialzationRule::~CtorInitialzationRule() {
  try {
    missingInitLists.reportAll(findings);
  } catch (const std::bad_alloc&) {
    findings.lost();
  }
}

// A name kept already changes nothing: most are met again and again.
void CtorInitialzationRule::keepClassName(std::string_view name) {
  if (classNameViews.count(name) > 0)
    return;
  classNameViews.insert(std::string_view(*classNames.insert(std::string(name)).first));
  if (name.size() < 64)
    classNameSizes |= std::uint64_t(1) << name.size();
  TokenCensus::addSlotOf(classNameSlots, name.data(), name.size());
}

// Both constructor tests need a "(": the one in the class a known class
// name too, the one outside it a "::". A statement the census clears of
// them needs no scan. The statements that go on with the last record's
// parameter list, or show what follows it, are not tested themselves.
bool CtorInitialzationRule::doTest(ITokCollection* pTc) {
  pTc->trimFront();
  const TokenView se(pTc);
  if (disabled.covers(se))
    return false;
  if (unread != Unread::nothing) {
    readOnAfterRecord(se);
    return false;
  }
  if (keepsClassName(se))
    return true;
  if (!se.mayHold("(") || (!se.mayHoldAnyOf(classNameSlots) && !se.mayHold("::")))
    return false;
  const StatementScan& scan = scanOf(pTc);
  if (checkForCtorInClass(pTc, scan))
    return true;
  return scopedCtorLacksList(pTc, scan);
}

// Trims the leading line ends, then looks at the token after the first token
// that holds "class" anywhere inside it (class, subclass, myclass), or is
// "struct". Only a name is kept: "(" after myclass, or ")" after a string
// holding "class", would make every later "( (" or ") (" look like a
// constructor. Inside the angle brackets of a template head, "class" names
// a template parameter and is passed over. The statement is not tested as a
// constructor either way.
bool CtorInitialzationRule::storeClassName(ITokCollection* pTc) {
  pTc->trimFront();
  return keepsClassName(TokenView(pTc));
}

bool CtorInitialzationRule::keepsClassName(const TokenView& se) {
  const bool mayHoldClass = se.mayContain("class");
  const bool mayHoldStruct = se.mayHold("struct");
  if (!mayHoldClass && !mayHoldStruct)
    return false;
  const int length = se.length();
  bool inTemplateHead = false;
  int angles = 0;
  for (int i = 0; i + 1 < length; ++i) {
    const std::string_view tok = se[i];
    if (isToken(tok, "template")) {
      inTemplateHead = true;
      continue;
    }
    if (inTemplateHead) {
      angles += angleChange(tok);
      inTemplateHead = angles > 0;
      if (inTemplateHead)
        continue;
    }
    if ((mayHoldStruct && isToken(tok, "struct")) || (mayHoldClass && holdsText(tok, "class"))) {
      if (isIdentifier(se[i + 1]))
        keepClassName(se[i + 1]);
      return true;
    }
  }
  return false;
}

// A word that may stand before a constructor's name: a specifier (or the
// "requires" of a constraint in parentheses), or what reads as a macro (no lower-case letter, as _GLIBCXX20_CONSTEXPR or
// TINYXML2_LIB, or a leading "__", as __host__). A type (size_t, T) or an
// expression word (return, new) makes the name a function or a call.
static bool isSpecifierWord(std::string_view tok) {
  if (isToken(tok, "explicit") || isToken(tok, "inline") || isToken(tok, "constexpr") || isToken(tok, "consteval") ||
      isToken(tok, "requires"))
    return true;
  if (tok.size() >= 2 && tok[0] == '_' && tok[1] == '_')
    return true;
  if (tok.size() < 2)
    return false;
  for (const char c : tok)
    if (c >= 'a' && c <= 'z')
      return false;
  return true;
}

// Whether the ":" at index colon ends an access label ("public :"), after
// which a declaration begins; any other ":" opens an initialization list.
static bool endsAccessLabel(const TokenView& se, int colon) {
  const int label = previousShown(se, colon);
  if (label < 0)
    return false;
  const std::string_view tok = se[label];
  return isToken(tok, "public") || isToken(tok, "protected") || isToken(tok, "private") || isToken(tok, "slots") ||
         isToken(tok, "signals") || isToken(tok, "Q_SLOTS") || isToken(tok, "Q_SIGNALS");
}

// Whether the ")" at index close ends the arguments of a specifier, as in
// "explicit(false)" or "__attribute__((cold))".
static bool closesSpecifierArguments(const TokenView& se, int close) {
  int depth = 0;
  for (int i = close; i >= 0; --i) {
    if (isToken(se[i], ")"))
      ++depth;
    else if (isToken(se[i], "(") && --depth == 0) {
      const int word = previousShown(se, i);
      return word >= 0 && isSpecifierWord(se[word]);
    }
  }
  return false;
}

// Whether the name at index name begins a declaration of the statement
// part that starts after lastStop: nothing but specifiers, macros, a
// qualifier, an attribute or a template head may stand before it. A class
// name after "(", "=", a type or an operator is a cast, a call or a
// temporary; right after a ":" that ends no access label, it is an
// initializer of a list.
static bool beginsDeclaration(const TokenView& se, int name, int lastStop) {
  const int before = previousShown(se, name);
  if (before <= lastStop)
    return lastStop < 0 || !isToken(se[lastStop], ":") || endsAccessLabel(se, lastStop);
  const std::string_view tok = se[before];
  if (isIdentifier(tok))
    return isSpecifierWord(tok);
  // A qualifier: the class's own (X :: X) or a template's (X < T >:: X); a
  // name of another scope before it (chrono :: day) names a type.
  const std::size_t size = tok.size();
  if (isToken(tok, "::"))
    return before > 0 && se[before - 1] == se[name];
  if (size > 2 && tok[0] == '>' && tok[size - 1] == ':' && tok[size - 2] == ':')
    return true;
  // An attribute's "]", or the "##" that pastes a macro's class name together.
  if (isToken(tok, "]") || isToken(tok, "##"))
    return true;
  if (isToken(tok, ")"))
    return closesSpecifierArguments(se, before);
  int first = lastStop + 1;
  while (first < se.length() && isToken(se[first], "\n"))
    ++first;
  return size > 0 && tok[size - 1] == '>' && first < se.length() && isToken(se[first], "template");
}

// A known class name, then "(" and a token other than ")", with at least
// four tokens after the name and no ":" or ";" from the name on (a list or a
// declaration). So only names after the last ":" or ";" can pass. A ":" right
// after ")" (line ends between them allowed) opens an initialization list:
// it dismisses every name before it, and the names after it are
// initializers, so then nothing passes. The name must begin a declaration.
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
    if (!isPunctuator(se[paren + 1], ')') && isClassName(se[paren - 1]) && beginsDeclaration(se, paren - 1, lastStop))
      return recordUnlessNoBody(pTc, paren);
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
  return recordUnlessNoBody(pTc, scope + 2);
}

// Whether "=" and then default or delete stand from index from on: the
// constructor has no body that could lack a list.
static bool isDefaultedOrDeleted(const TokenView& se, int from) {
  const int equals = se.findFrom("=", from);
  if (equals >= se.length())
    return false;
  int word = equals + 1;
  while (word < se.length() && isToken(se[word], "\n"))
    ++word;
  return word < se.length() && (isToken(se[word], "default") || isToken(se[word], "delete"));
}

// Records the constructor whose parameter list opens at index paren, unless
// it is defaulted or deleted. A list that goes on past the statement (a
// braced default argument or a comment ends it), or a statement that a
// comment or a preprocessor line ends after the list, is read on in the
// statements that follow.
bool CtorInitialzationRule::recordUnlessNoBody(ITokCollection* pTc, int paren) {
  const TokenView se(pTc);
  const int length = se.length();
  int depth = 0;
  int close = paren;
  for (; close < length; ++close) {
    if (isPunctuator(se[close], '('))
      ++depth;
    else if (isPunctuator(se[close], ')') && --depth == 0)
      break;
  }
  if (close < length && isDefaultedOrDeleted(se, close + 1))
    return false;
  // A comment or a preprocessor line after the list cuts the statement off.
  const bool cutOff = isCommentToken(se[length - 1]) || (close < length && se.findFrom("#", close) < length);
  recordMissingInitList(pTc);
  if (close >= length) {
    unread = Unread::parameters;
    openParens = depth;
  } else if (cutOff) {
    unread = Unread::afterParameters;
  }
  return true;
}

// The statement after a record whose parameter list or line was cut off.
// Within the list only parentheses count; after it a ":" shows the
// initialization list and a ";", "= default" or "= delete" shows there is
// no body: the record is withdrawn. A "{" opens the body that lacks a list.
// Comments and preprocessor lines before any of these are read on.
void CtorInitialzationRule::readOnAfterRecord(const TokenView& se) {
  const int length = se.length();
  int from = 0;
  if (unread == Unread::parameters) {
    for (; from < length && openParens > 0; ++from) {
      if (isPunctuator(se[from], '('))
        ++openParens;
      else if (isPunctuator(se[from], ')'))
        --openParens;
    }
    if (openParens > 0) {
      // A ";" ends no parameter list: what follows is read as it comes, and
      // the record stays.
      if (length > 0 && isPunctuator(se[length - 1], ';'))
        unread = Unread::nothing;
      return;
    }
    unread = Unread::afterParameters;
  }
  const bool noBody =
      isDefaultedOrDeleted(se, from) || se.findFrom(":", from) < length || se.findFrom(";", from) < length;
  if (noBody)
    withdrawLastRecord();
  if (noBody || (length > 0 && isPunctuator(se[length - 1], '{'))) {
    unread = Unread::nothing;
    return;
  }
  const bool cutOffAgain = length > 0 && (isCommentToken(se[length - 1]) || se.find("#") < length);
  if (!cutOffAgain)
    unread = Unread::nothing;
}

void CtorInitialzationRule::withdrawLastRecord() { missingInitLists.withdrawLast(); }

// Most names are no class's: a name of a size no class name has is
// dismissed at once; the others are looked up without making a string.
bool CtorInitialzationRule::isClassName(std::string_view tok) const {
  if (tok.size() < 64 && (classNameSizes >> tok.size() & 1) == 0)
    return false;
  return classNameViews.count(tok) > 0;
}

// The record leaves out an access label "public :"; the rules after this one
// see the semi-expression without those two tokens.
void CtorInitialzationRule::recordMissingInitList(ITokCollection* pTc) {
  pTc->remove("public");
  pTc->remove(":");
  missingInitLists.keep(pTc);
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
