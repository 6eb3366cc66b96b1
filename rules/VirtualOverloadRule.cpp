// VirtualOverloadRule.cpp: scope tracking, member-function records and the
//   pairing of virtual records for the virtual overload check.
//
// Module Operations: a call of doTest reads where its tokens are from the
//   Parser's scan of the semi-expression. The pairing groups the virtual records by class
//   body and name, and hands each pair over as it is formed, so it
//   costs time linear in the records plus the findings and memory linear in
//   the records alone.
// Build Process: part of the stylewarden_rules library (CMakeLists.txt).
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "VirtualOverloadRule.h"

#include <algorithm>
#include <iostream>
#include <new>
#include <unordered_map>

#include "declarationShapes.h"
#include "tokenView.h"

VirtualOverloadRule::VirtualOverloadRule(const RuleSetting& setting)
    : classFunctions(), braceStack(0), scopeStack(), openClassNames(), scopeBodies(), classBodiesOpened(0),
      classFunctionsAt(), recordGroups(), groupSizes(), groupOfKey(), findings(setting.findings), disabled() {}

VirtualOverloadRule::~VirtualOverloadRule() {
  try {
    reportOverloads();
    findings.end();
  } catch (const std::bad_alloc&) {
    findings.lost();
  }
}

bool VirtualOverloadRule::isSpecialKeyWord(std::string_view tok) { return isControlKeyword(tok); }

// A declaration ends in ";", a definition opens its body with "{"; the word
// before the first "(" names the function unless it is a control keyword.
bool VirtualOverloadRule::doTestFunction(ITokCollection* pTc) { return namesFunction(scanOf(pTc)); }

bool VirtualOverloadRule::namesFunction(const StatementScan& scan) {
  if (!scan.endsWith(';') && !scan.endsWith('{'))
    return false;
  const int paren = scan.first(StatementScan::openParen);
  if (paren >= scan.length() || paren == 0)
    return false;
  return !scan.controlKeywordBeforeParen();
}

void VirtualOverloadRule::pushScope(const char* kind, std::string_view name) {
  ++braceStack;
  const bool isClass = isToken(std::string_view(kind), "class");
  scopeStack.push_back(kind);
  if (isClass)
    openClassNames.push_back(std::string(name));
  scopeBodies.push_back(isClass ? ++classBodiesOpened : 0);
}

void VirtualOverloadRule::popScope() {
  --braceStack;
  if (scopeBodies.back() != 0)
    openClassNames.pop_back();
  scopeStack.pop_back();
  scopeBodies.pop_back();
}

// A member function met directly in a class body: a virtual one (virtual,
// or override or final after its parameters) is recorded; an inline body,
// if any, opens a function entry. Always false: a record is no match.
bool VirtualOverloadRule::recordMemberFunction(ITokCollection* pTc, const StatementScan& scan) {
  if (scan.holds(StatementScan::virtualWord) || marksOverride(TokenView(pTc), scan))
    recordVirtualFunction(pTc, scan);
  if (scan.holds(StatementScan::openBrace))
    pushScope("function", "function");
  return false;
}

// Only the later record of a pair is located (its finding is placed there),
// so a record is located only when its class body already holds a virtual
// record of its name, while the file is still read.
void VirtualOverloadRule::recordVirtualFunction(ITokCollection* pTc, const StatementScan& scan) {
  const TokenView se(pTc);
  const std::string functionName(se[scan.first(StatementScan::openParen) - 1]);
  const std::size_t body = scopeBodies.back();
  // The body number ends at the first ":", so the key is unambiguous.
  const std::pair<std::unordered_map<std::string, std::size_t>::iterator, bool> known =
      groupOfKey.emplace(std::to_string(body) + ":" + functionName, groupSizes.size());
  if (known.second)
    groupSizes.push_back(0);
  const std::size_t group = known.first->second;
  const bool pairs = ++groupSizes[group] > 1;
  classFunctions.push_back(ClassFunDetails(openClassNames.back(), funDetails(functionName, true)));
  recordGroups.push_back(group);
  TokenLocation at;
  at.line = 0;
  at.column = 0;
  if (pairs)
    at = locateToken(pTc, scan.firstShown());
  classFunctionsAt.push_back(at);
}

// The name of the entry for the braces of an initializer.
static const char* const initializerKind = "braced initializer";

bool VirtualOverloadRule::innermostIs(const char* kind) const {
  return !scopeStack.empty() && std::string_view(scopeStack.back()) == kind;
}

// A class or struct body, an enum, or the braces of an initializer.
bool VirtualOverloadRule::opensScope(const TokenView& se, const StatementScan& scan) {
  const int keywordAt = classBodyKeyword(scan);
  if (keywordAt >= 0) {
    pushScope("class", se[keywordAt + 1]);
    return true;
  }
  if (scan.holds(StatementScan::enumWord) || scan.holds(StatementScan::structWord)) {
    pushScope("enum, struct", "enum, struct");
    return true;
  }
  if (!opensInitializer(se, scan))
    return false;
  pushScope(initializerKind, initializerKind);
  return true;
}

// A "{" that opens no class or function body but the braces of an
// initializer: of a member in a constructor's initialization list, or, in a
// class body or in such braces, any "{" after a name, "=", ",", ">" or "]",
// or standing alone (a default member initializer "int m{", the next
// member's braces ", m_b{", the body after them).
bool VirtualOverloadRule::opensInitializer(const TokenView& se, const StatementScan& scan) {
  if (!scan.endsWith('{') || scan.holds(StatementScan::virtualWord) || scan.holds(StatementScan::controlWord))
    return false;
  if (namesFunction(scan))
    return opensMemberInitializer(se, scan);
  if (!innermostIs("class") && !innermostIs(initializerKind))
    return false;
  return braceFollowsDeclarator(se, scan);
}

// A statement the census clears of braces, "virtual" and the control
// keywords opens and closes no scope and records nothing, unless override
// or final marks a member of the class innermost: it needs no scan. The
// lines of an #if 0 group are passed over, their braces too.
bool VirtualOverloadRule::doTest(ITokCollection* pTc) {
  const TokenView se(pTc);
  if (disabled.covers(se))
    return false;
  if (!se.mayChangeScopes() && !(mayMarkOverride(se) && innermostIs("class")))
    return false;
  const StatementScan& scan = scanOf(pTc);
  // Class, enum, struct and initializer scopes need a "{": without one, skip their searches.
  if (scan.holds(StatementScan::openBrace) && opensScope(se, scan))
    return true;
  if (scan.holds(StatementScan::closeBrace) && !scopeStack.empty() && braceStack > 0) {
    popScope();
    return true;
  }
  if (scan.holds(StatementScan::controlWord)) {
    pushScope("if/else", "if/else");
    return true;
  }
  if (namesFunction(scan) && innermostIs("class"))
    return recordMemberFunction(pTc, scan);
  return false;
}

// Record i pairs with every later virtual record of its class body and name, in
// the order of those records; each finding is located at the later record
// of its pair. The records of each class and name are grouped first, so each
// pair is found without a search and handed over at once.
// Every record pairs with each later record of its group (its class body
// and name): the finding names the earlier one and stands where the later
// one does. Only groups of two or more list their records.
void VirtualOverloadRule::reportOverloads() {
  std::unordered_map<std::string, std::size_t>().swap(groupOfKey);
  const std::size_t single = static_cast<std::size_t>(-1);
  std::vector<std::size_t> listOfGroup(groupSizes.size(), single);
  std::vector<std::vector<std::size_t>> lists;
  for (std::size_t group = 0; group < groupSizes.size(); ++group) {
    if (groupSizes[group] < 2)
      continue;
    listOfGroup[group] = lists.size();
    lists.emplace_back();
    lists.back().reserve(groupSizes[group]);
  }
  // A record is whole once all three lists hold it: running out of memory
  // between the pushes leaves the last one half made, and it is left out.
  const std::size_t whole = std::min(std::min(classFunctions.size(), recordGroups.size()), classFunctionsAt.size());
  for (std::size_t i = 0; i < whole; ++i)
    if (listOfGroup[recordGroups[i]] != single)
      lists[listOfGroup[recordGroups[i]]].push_back(i);
  std::vector<std::size_t> listed(lists.size(), 0);
  for (std::size_t i = 0; i < whole; ++i) {
    const std::size_t list = listOfGroup[recordGroups[i]];
    if (list == single)
      continue;
    const std::vector<std::size_t>& group = lists[list];
    const std::string entry = "Virtual Overloaded Function Found in Class: \"" + classFunctions[i].first +
                              "\" where Function Name: \"" + classFunctions[i].second.first + "\"";
    for (std::size_t n = ++listed[list]; n < group.size(); ++n)
      findings.report(classFunctionsAt[group[n]], entry);
  }
}

#ifdef TEST_VIRTUALOVERLOADRULE
#include <iostream>

#include "ruleDemonstration.h"

// The pair of virtual functions of one name in one class.
int main() {
  const std::string source = "class X {\npublic:\n  virtual void f(int a);\n  virtual void f(double d);\n};\n";
  std::cout << "\n  x.h:" << findingsShown<VirtualOverloadRule>("x.h", source);
  std::cout << "\n";
  return 0;
}
#endif
