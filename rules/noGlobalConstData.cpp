// noGlobalConstData.cpp: collection and report of non-constant global data.
//
// Module Operations: a brace stack tells file scope from everything nested;
//   a file-scope statement that survives the exclusions below is recorded
//   with its display text.
// Build Process: part of the stylewarden_rules library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "noGlobalConstData.h"

#include <algorithm>
#include <iostream>
#include <new>
#include <utility>

#include "declarationShapes.h"
#include "tokenView.h"

template <std::size_t N>
static bool contains(const TokenView& se, const char (&tok)[N]) {
  return se.find(tok) < se.length();
}

// Preprocessor lines, empty line comments, and statements with parentheses
// (function declarations, calls, pointers to functions).
static bool isDirectiveOrFunction(const TokenView& se) {
  if (contains(se, "#") || contains(se, "//"))
    return true;
  return contains(se, "(") && contains(se, ")");
}

// "struct S ;", "union U ;", "enum E ;", or an opaque "enum E : type ;":
// each declares a type and names no variable. "struct P p ;" is data. A
// namespace alias ("namespace abi = __cxxabiv1 ;") names no variable either.
static bool declaresOnlyAType(const TokenView& se) {
  const int length = se.length();
  if (length < 3 || !isIdentifier(se[1]) || !isToken(se[length - 1], ";"))
    return false;
  const std::string_view keyword = se[0];
  if (isToken(keyword, "namespace"))
    return true;
  const bool typeKeyword = isToken(keyword, "struct") || isToken(keyword, "union") || isToken(keyword, "enum");
  if (length == 3)
    return typeKeyword;
  if (!isToken(keyword, "enum") || !isToken(se[2], ":") || length == 4)
    return false;
  for (int i = 3; i < length - 1; ++i)
    if (!isIdentifier(se[i]) && !isToken(se[i], "::"))
      return false;
  return true;
}

// Whether some qualifier of the statement is not "std": a "::" after any
// other token (or with none before it), or a ">::" that follows template
// arguments (storage<T>::allocate). "std::atomic<bool> S::flag" defines a
// member of S; only names qualified by "std" alone are global data.
static bool hasOtherQualifier(const TokenView& se) {
  if (!se.mayHold("::") && !se.mayHold(">::") && !se.mayHold(">>::"))
    return false;
  const int length = se.length();
  for (int i = 0; i < length; ++i) {
    const std::string_view tok = se[i];
    if (tok.size() < 2 || tok[tok.size() - 1] != ':' || tok[tok.size() - 2] != ':')
      continue;
    if (tok.size() > 2 && tok[0] == '>')
      return true;
    if (tok.size() == 2 && (i == 0 || !isToken(se[i - 1], "std")))
      return true;
  }
  return false;
}

// Constants (const or constexpr), class declarations, using directives, qualified definitions and
// typedefs. A "std" qualifier excuses nothing; a leading "::" has no token
// before it and excuses the statement like any other qualifier.
static bool isExcusedDeclaration(const TokenView& se) {
  if (contains(se, "const") || contains(se, "constexpr"))
    return true;
  if (contains(se, "class") && contains(se, ";"))
    return true;
  if (contains(se, "using"))
    return true;
  if (hasOtherQualifier(se))
    return true;
  if (contains(se, "class"))
    return true;
  return contains(se, "typedef");
}

// The index just after a leading template head ("template < ... >",
// "template <>", or "template" alone for an explicit instantiation, after
// an optional "extern"), or 0 when the statement does not begin with
// "template".
static int afterTemplateHead(const TokenView& se) {
  const int length = se.length();
  int at = length > 0 && isToken(se[0], "extern") ? 1 : 0;
  if (at >= length || !isToken(se[at], "template"))
    return 0;
  ++at;
  if (at < length && isToken(se[at], "<>"))
    return at + 1;
  if (at >= length || angleChange(se[at]) <= 0)
    return at;
  int depth = 0;
  do
    depth += angleChange(se[at++]);
  while (at < length && depth > 0);
  return at;
}

// "template <...> struct Name ;", "template struct Name<int> ;" and the like:
// a template (or an instantiation of one) is declared, no variable.
static bool declaresOnlyATemplate(const TokenView& se) {
  const int length = se.length();
  const int keyword = afterTemplateHead(se);
  if (keyword == 0 || keyword + 2 >= length || !isToken(se[length - 1], ";"))
    return false;
  const std::string_view word = se[keyword];
  if (!isToken(word, "struct") && !isToken(word, "union") && !isToken(word, "class"))
    return false;
  if (!isIdentifier(se[keyword + 1]))
    return false;
  if (keyword + 2 == length - 1)
    return true;
  const std::string_view lastArgument = se[length - 2];
  return isToken(se[keyword + 2], "<") && !lastArgument.empty() && lastArgument.back() == '>';
}

noGlobalConstData::noGlobalConstData(const RuleSetting& setting)
    : braceStack(0), globalData(), findings(setting.findings), disabled() {}

noGlobalConstData::~noGlobalConstData() {
  try {
    globalData.reportAll(findings);
  } catch (const std::bad_alloc&) {
    findings.lost();
  }
}

// Whether the last token is the one-character punctuator.
static bool endsWithPunctuator(const TokenView& se, char punctuator) {
  const int length = se.length();
  return length > 0 && sizeAndFirstMatch(se[length - 1], 1, punctuator);
}

// A brace ends its semi-expression, so the last token tells every opening
// and closing. Nothing nested counts: the stack is checked before any search.
// The last token is read as it is: no scan of the statement is needed.
// The lines of an #if 0 group are passed over, their braces too.
bool noGlobalConstData::doTest(ITokCollection* pTc) {
  const TokenView se(pTc);
  if (disabled.covers(se))
    return false;
  if (endsWithPunctuator(se, '{')) {
    ++braceStack;
    return false;
  }
  if (endsWithPunctuator(se, '}') && braceStack > 0) {
    --braceStack;
    return false;
  }
  if (braceStack == 0)
    checkFileScope(pTc);
  return false;
}

// A file-scope statement: recorded unless excused.
void noGlobalConstData::checkFileScope(ITokCollection* pTc) {
  const TokenView se(pTc);
  if (isDirectiveOrFunction(se) || isExcusedDeclaration(se))
    return;
  pTc->trimFront();
  const TokenView trimmed(pTc);
  if (declaresOnlyAType(trimmed) || declaresOnlyATemplate(trimmed))
    return;
  if (pTc->length() >= 3 && pTc->find(";") < pTc->length())
    globalData.keep(pTc);
}

#ifdef TEST_NOGLOBALCONSTDATA
#include <iostream>

#include "ruleDemonstration.h"

// The file-scope statements that hold global data that is not constant.
int main() {
  const std::string source = "int count = 0;\nconst int limit = 10;\nstd::string name;\n"
                             "int A::total = 0;\nvoid f(int a) {\n  int local = a;\n}\n";
  std::cout << "\n  a.cpp:" << findingsShown<noGlobalConstData>("a.cpp", source);
  std::cout << "\n";
  return 0;
}
#endif
