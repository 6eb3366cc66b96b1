// VirtualOverloadRule.cpp: scope tracking, member-function records and the
//   pairing of virtual records for the virtual overload check.
//
// Module Operations: a call of doTest makes a fixed number of linear searches
//   of the semi-expression. The pairing counts, for each virtual record, the
//   virtual records of the same class body and name after it, and prints its
//   findings as it goes: time linear in the records plus the findings,
//   memory linear in the records alone.
// Build Process: part of the stylewarden_core library (CMakeLists.txt).
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "VirtualOverloadRule.h"

#include <iostream>
#include <unordered_map>

#include "tokenView.h"

VirtualOverloadRule::VirtualOverloadRule()
    : classFunctions(), braceStack(0), scopeStack(), scopeBodies(), recordBodies(), classBodiesOpened(0) {}

VirtualOverloadRule::~VirtualOverloadRule() { printOverloads(); }

bool VirtualOverloadRule::isSpecialKeyWord(std::string_view tok) { return isControlKeyword(tok); }

// A declaration ends in ";", a definition opens its body with "{"; the word
// before the first "(" names the function unless it is a control keyword.
bool VirtualOverloadRule::doTestFunction(ITokCollection* pTc) {
  TokenView se(pTc);
  const int length = se.length();
  if (length == 0)
    return false;
  const std::string_view last = se[length - 1];
  if (!isToken(last, ";") && !isToken(last, "{"))
    return false;
  const int paren = se.find("(");
  if (paren >= length || paren == 0)
    return false;
  return !isSpecialKeyWord(se[paren - 1]);
}

bool VirtualOverloadRule::containsControlKeyword(const TokenView& se) {
  if (!se.mayHoldControlKeyword())
    return false;
  const int length = se.length();
  for (int i = 0; i < length; ++i)
    if (isSpecialKeyWord(se[i]))
      return true;
  return false;
}

void VirtualOverloadRule::pushScope(const char* kind, std::string_view name) {
  ++braceStack;
  scopeStack.push_back(std::make_pair(kind, std::string(name)));
  scopeBodies.push_back(isToken(std::string_view(kind), "class") ? ++classBodiesOpened : 0);
}

void VirtualOverloadRule::popScope() {
  --braceStack;
  scopeStack.pop_back();
  scopeBodies.pop_back();
}

// Records a member function met directly in a class body; its inline body,
// if any, opens a function entry. Always false: a record is no match.
bool VirtualOverloadRule::recordMemberFunction(const TokenView& se) {
  const int length = se.length();
  const std::string functionName(se[se.find("(") - 1]);
  const bool isVirtual = se.find("virtual") < length;
  classFunctions.push_back(ClassFunDetails(scopeStack.back().second, funDetails(functionName, isVirtual)));
  recordBodies.push_back(scopeBodies.back());
  if (se.find("{") < length)
    pushScope("function", functionName);
  return false;
}

bool VirtualOverloadRule::doTest(ITokCollection* pTc) {
  TokenView se(pTc);
  const int length = se.length();
  // Class, enum and struct scopes need a "{": without one, skip their searches.
  const bool opensBrace = se.find("{") < length;
  if (opensBrace) {
    const int keywordAt = se.find("class");
    if (keywordAt + 1 < length) {
      pushScope("class", se[keywordAt + 1]);
      return true;
    }
    if (se.find("enum") < length || se.find("struct") < length) {
      pushScope("enum, struct", "enum, struct");
      return true;
    }
  }
  if (se.find("}") < length && !scopeStack.empty() && braceStack > 0) {
    popScope();
    return true;
  }
  if (containsControlKeyword(se)) {
    pushScope("if/else", "if/else");
    return true;
  }
  if (doTestFunction(pTc) && !scopeStack.empty() && isToken(std::string_view(scopeStack.back().first), "class"))
    return recordMemberFunction(se);
  return false;
}

// Record i pairs with every later virtual record of its class body and
// name, so it contributes as many findings as such records follow it. A
// backward pass counts them.
std::vector<std::size_t> VirtualOverloadRule::countLaterMatches() {
  std::vector<std::size_t> laterMatches(classFunctions.size(), 0);
  std::unordered_map<std::string, std::size_t> virtualsSeen;
  for (std::size_t i = classFunctions.size(); i-- > 0;) {
    const ClassFunDetails& record = classFunctions[i];
    if (!record.second.second)
      continue;
    // The body number ends at the first ":", so the key is unambiguous.
    const std::string key = std::to_string(recordBodies[i]) + ":" + record.second.first;
    laterMatches[i] = virtualsSeen[key]++;
  }
  return laterMatches;
}

// The findings are printed in pairing order as they are counted off, so no
// list of them is ever held: k overloads of one name give k * (k - 1) / 2.
void VirtualOverloadRule::printOverloads() {
  const std::vector<std::size_t> laterMatches = countLaterMatches();
  bool headingPrinted = false;
  for (std::size_t i = 0; i < classFunctions.size(); ++i) {
    if (laterMatches[i] == 0)
      continue;
    if (!headingPrinted)
      std::cout << "\n---->Virtual Overloaded Function Found:";
    headingPrinted = true;
    const std::string line = "\n\tVirtual Overloaded Function Found in Class: \"" + classFunctions[i].first +
                             "\" where Function Name: \"" + classFunctions[i].second.first + "\"";
    for (std::size_t n = 0; n < laterMatches[i]; ++n)
      std::cout << line;
  }
}

#ifdef TEST_VIRTUALOVERLOADRULE
#include "semiexp.h"
#include "tokenizer.h"

int main() {
  Toker toker("class X {\npublic:\n  virtual void f(int a);\n  virtual void f(double d);\n};\n", false);
  toker.returnComments(true);
  SemiExp se(&toker);
  se.makeCommentSemiExp(true);
  Parser parser(&se);
  VirtualOverloadRule rule;
  parser.addRule(&rule);
  while (se.get())
    parser.parse();
  return 0;
}
#endif
