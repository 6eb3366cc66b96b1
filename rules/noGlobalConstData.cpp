// noGlobalConstData.cpp: collection and report of non-constant global data.
//
// Module Operations: a brace stack tells file scope from everything nested;
//   a file-scope statement that survives the exclusions below is recorded
//   with its display text.
// Build Process: part of the stylewarden_core library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "noGlobalConstData.h"

#include <iostream>

static bool contains(ITokCollection* pTc, const std::string& tok) {
  return pTc->find(tok) < pTc->length();
}

static bool lastTokenIs(ITokCollection* pTc, const std::string& tok) {
  const int length = pTc->length();
  return length > 0 && (*pTc)[length - 1] == tok;
}

// Preprocessor lines, empty line comments, and statements with parentheses
// (function declarations, calls, pointers to functions).
static bool isDirectiveOrFunction(ITokCollection* pTc) {
  if (contains(pTc, "#") || contains(pTc, "//"))
    return true;
  return contains(pTc, "(") && contains(pTc, ")");
}

// Constants, class declarations, using directives, qualified definitions and
// typedefs. A "std" qualifier excuses nothing; a leading "::" has no token
// before it and excuses the statement like any other qualifier.
static bool isExcusedDeclaration(ITokCollection* pTc) {
  if (contains(pTc, "const"))
    return true;
  if (contains(pTc, "class") && contains(pTc, ";"))
    return true;
  if (contains(pTc, "using"))
    return true;
  const int scope = pTc->find("::");
  if (scope == 0)
    return true;
  if (scope < pTc->length() && (*pTc)[scope - 1] != "std")
    return true;
  if (contains(pTc, "class"))
    return true;
  return contains(pTc, "typedef");
}

noGlobalConstData::noGlobalConstData() : braceStack(), globalData() {}

noGlobalConstData::~noGlobalConstData() {
  if (globalData.empty())
    return;
  std::string report = "\n---->Non Const Global Data found:\n\t";
  for (const std::string& entry : globalData)
    report += entry + "\n\t";
  std::cout << report;
}

// A brace ends its semi-expression, so the last token tells every opening
// and closing. Nothing nested counts: the stack is checked before any search.
bool noGlobalConstData::doTest(ITokCollection* pTc) {
  if (lastTokenIs(pTc, "{")) {
    braceStack.push("{");
    return false;
  }
  if (lastTokenIs(pTc, "}") && !braceStack.empty()) {
    braceStack.pop();
    return false;
  }
  if (!braceStack.empty())
    return false;
  if (isDirectiveOrFunction(pTc) || isExcusedDeclaration(pTc))
    return false;
  pTc->trimFront();
  if (pTc->length() >= 3 && contains(pTc, ";"))
    globalData.push_back(pTc->show());
  return false;
}

#ifdef TEST_NOGLOBALCONSTDATA
#include "semiexp.h"
#include "tokenizer.h"

int main() {
  Toker toker("int count = 0;\nconst int limit = 10;\nstd::string name;\n"
              "int A::total = 0;\nvoid f(int a) {\n  int local = a;\n}\n", false);
  toker.returnComments(true);
  SemiExp se(&toker);
  se.makeCommentSemiExp(true);
  Parser parser(&se);
  noGlobalConstData rule;
  parser.addRule(&rule);
  while (se.get())
    parser.parse();
  return 0;
}
#endif
