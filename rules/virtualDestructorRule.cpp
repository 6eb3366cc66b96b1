// virtualDestructorRule.cpp: scope tracking and judging of classes for the
//   virtual destructor check.
//
// Module Operations: the tokens a call looks for come from the Parser's scan
//   of the semi-expression; only a "virtual" that marks nothing makes it
//   search on, so a call costs time linear in the semi-expression's length.
//   The base list of a class is read once, when its body opens.
// Build Process: part of the stylewarden_rules library (CMakeLists.txt).
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "virtualDestructorRule.h"

#include <algorithm>
#include <iostream>
#include <new>

#include "declarationShapes.h"
#include "tokenView.h"

virtualDestructorRule::virtualDestructorRule(const RuleSetting& setting)
    : braceStack(0), missingVirtualDtor(), scopeStack(), scopeOpenedAt(), missingVirtualDtorAt(),
      findings(setting.findings), scopeHeads(), closedClasses(), disabled() {}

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

// The name of the entry for the braces of an initializer: no class's name.
static const char* const initializerKind = "braced initializer";

void virtualDestructorRule::pushScope(std::string_view name) {
  ++braceStack;
  scopeStack.push_back(std::make_pair(std::string(name), VfunDetails(false, false)));
  scopeOpenedAt.push_back(0);
  ClassHead other;
  other.bases = Bases::none;
  scopeHeads.push_back(other);
}

void virtualDestructorRule::popScope() {
  --braceStack;
  scopeStack.pop_back();
  scopeOpenedAt.pop_back();
  scopeHeads.pop_back();
}

bool virtualDestructorRule::innermostIsOtherScope() {
  if (scopeStack.empty())
    return false;
  const std::string& name = scopeStack.back().first;
  return isToken(name, "function") || isToken(name, "enum, struct") || isToken(name, "if/else") ||
         name == initializerKind;
}

// A class or struct body, an enum, or the braces of an initializer.
bool virtualDestructorRule::opensScope(ITokCollection* pTc, const TokenView& se, const StatementScan& scan) {
  const int keywordAt = classBodyKeyword(scan);
  if (keywordAt >= 0) {
    openClass(pTc, se, scan, keywordAt);
    return true;
  }
  if (scan.holds(StatementScan::enumWord) || scan.holds(StatementScan::structWord)) {
    pushScope("enum, struct");
    return true;
  }
  if (!opensInitializer(se, scan))
    return false;
  pushScope(initializerKind);
  return true;
}

// The entry is named after the token that follows the keyword; its head
// keeps the name the class defines and what its bases tell.
void virtualDestructorRule::openClass(ITokCollection* pTc, const TokenView& se, const StatementScan& scan,
                                      int keywordAt) {
  pushScope(se[keywordAt + 1]);
  scopeOpenedAt.back() = tokenOffset(pTc, scan.firstShown());
  scopeHeads.back() = readClassHead(se, keywordAt);
}

// Whether the token is the ":" that opens a base list (">:" after a
// specialization's arguments too), not a "::".
static bool isBaseListColon(std::string_view tok) {
  const std::size_t size = tok.size();
  return size > 0 && tok[size - 1] == ':' && (size == 1 || tok[size - 2] != ':');
}

// The name before index end, past "final" and a specialization's template
// arguments: X in "class X final :" and in "struct X<int> {"; empty when
// no name stands there between the keyword at index keywordAt and end.
static std::string_view nameBefore(const TokenView& se, int keywordAt, int end) {
  int at = previousShown(se, end);
  if (at >= 0 && (isToken(se[at], "final") || isToken(se[at], "sealed")))
    at = previousShown(se, at);
  if (at >= 0 && angleChange(se[at]) < 0) {
    int depth = 0;
    for (; at >= 0; --at) {
      depth -= angleChange(se[at]);
      if (depth <= 0)
        break;
    }
    at = previousShown(se, at);
  }
  return at > keywordAt && isIdentifier(se[at]) ? se[at] : std::string_view("");
}

// The head of a class whose body the statement opens with its last token.
virtualDestructorRule::ClassHead virtualDestructorRule::readClassHead(const TokenView& se, int keywordAt) const {
  const int brace = se.length() - 1;
  int colon = keywordAt + 1;
  while (colon < brace && !isBaseListColon(se[colon]))
    ++colon;
  ClassHead head;
  head.definedName = std::string(nameBefore(se, keywordAt, colon));
  head.bases = colon < brace ? judgeBases(se, colon + 1, brace) : Bases::none;
  return head;
}

static bool isBaseSpecifierWord(std::string_view tok) {
  return isToken(tok, "public") || isToken(tok, "protected") || isToken(tok, "private") || isToken(tok, "virtual");
}

// The base list from index from up to index to, split at the commas outside
// angle brackets and parentheses. Each base is named by the last name that
// stands outside them (B in "public ns::B<T>"); a base qualified by "std",
// or named by no class closed earlier in the file without a virtual
// destructor, may have one.
virtualDestructorRule::Bases virtualDestructorRule::judgeBases(const TokenView& se, int from, int to) const {
  std::string_view base("");
  bool fromStd = false;
  bool allKnown = true;
  int angles = 0;
  int parens = 0;
  for (int i = from; i <= to; ++i) {
    const std::string_view tok = i < to ? se[i] : std::string_view(",");
    const bool outside = angles == 0 && parens == 0;
    if (outside && isIdentifier(tok) && !isBaseSpecifierWord(tok)) {
      fromStd = fromStd || isToken(base, "std");
      base = tok;
      continue;
    }
    parens += isToken(tok, "(") ? 1 : isToken(tok, ")") ? -1 : 0;
    bool endsBase = false;
    for (std::size_t c = 0; c < tok.size() && !isIdentifier(tok); ++c) {
      if (tok[c] == '<')
        ++angles;
      else if (tok[c] == '>' && (c == 0 || tok[c - 1] != '-'))
        --angles;
      else if (tok[c] == ',' && angles == 0 && parens == 0)
        endsBase = true;
    }
    if (!endsBase)
      continue;
    fromStd = fromStd || isToken(base, "std");
    const std::unordered_map<std::string, bool>::const_iterator closed = closedClasses.find(std::string(base));
    allKnown = allKnown && !fromStd && closed != closedClasses.end() && closed->second;
    base = std::string_view("");
    fromStd = false;
  }
  // Brackets left open leave the last base unread: it may have one.
  allKnown = allKnown && base.empty();
  return allKnown ? Bases::withoutVirtualDtor : Bases::mayHaveVirtualDtor;
}

// A "{" that opens no class, function or control body but the braces of an
// initializer: of a member in a constructor's initialization list, or, in a
// class body or in such braces, any "{" after a name, "=", ",", ">" or "]",
// or standing alone (a default member initializer "int m{", the next
// member's braces ", m_b{", the body after them).
bool virtualDestructorRule::opensInitializer(const TokenView& se, const StatementScan& scan) {
  if (!scan.endsWith('{') || scan.holds(StatementScan::virtualWord) || scan.holds(StatementScan::controlWord))
    return false;
  if (opensFunction(scan))
    return opensMemberInitializer(se, scan);
  if (scopeStack.empty() || (innermostIsOtherScope() && scopeStack.back().first != initializerKind))
    return false;
  return braceFollowsDeclarator(se, scan);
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
  // "virtual" may stand on a line of its own, as in "virtual\n ~facet();".
  int next = at + 1;
  while (next < length && isToken(se[next], "\n"))
    ++next;
  const bool tildeFollows = next < length && isToken(se[next], "~");
  if (tildeFollows && next + 1 < length && isIdentifier(se[next + 1]))
    flags.first = true;
  else if (next < length && !tildeFollows)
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

// Whether the innermost class may lack a virtual destructor: it declares
// none, and none of its bases may bring one.
bool virtualDestructorRule::innermostLacksVirtualDtor() const {
  return !scopeStack.back().second.first && scopeHeads.back().bases != Bases::mayHaveVirtualDtor;
}

// The innermost class is closed: a class derived from it later knows
// whether it had a virtual destructor.
void virtualDestructorRule::noteClosedClass() {
  const std::string& name = scopeHeads.back().definedName;
  if (name.empty())
    return;
  const bool lacks = innermostLacksVirtualDtor();
  const std::pair<std::unordered_map<std::string, bool>::iterator, bool> known = closedClasses.emplace(name, lacks);
  known.first->second = known.first->second && lacks;
}

// A statement the census clears of braces, "virtual" and the control
// keywords opens, closes and marks no scope: it needs no scan. The lines of
// an #if 0 group are passed over, their braces too.
bool virtualDestructorRule::doTest(ITokCollection* pTc) {
  const TokenView se(pTc);
  if (disabled.covers(se))
    return true;
  if (!se.mayChangeScopes())
    return true;
  const StatementScan& scan = scanOf(pTc);
  // Class, enum, struct and initializer scopes need a "{": without one, skip their searches.
  if (scan.holds(StatementScan::openBrace) && opensScope(pTc, se, scan))
    return true;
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
    if (flags.second && innermostLacksVirtualDtor()) {
      missingVirtualDtor.push_back(scopeStack.back().first);
      missingVirtualDtorAt.push_back(locateOffset(pTc, scopeOpenedAt.back()));
    }
    noteClosedClass();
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
