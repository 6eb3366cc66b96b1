// declarationShapes.h: token shapes of declarations that several rules read
//   alike: template angle brackets, comments, override markers and the
//   braces of a member initializer.
//
// Module Operations: angleChange tells how a token moves the depth of
//   template angle brackets; isCommentToken tells a comment and
//   closesDirective the end of a preprocessor line; marksOverride
//   finds override or final after a parameter list; opensMemberInitializer
//   tells a "{" that opens the braces of a member in a constructor's
//   initialization list (": m{", ": Base<T>{") from one that opens a body,
//   and braceFollowsDeclarator one that opens an initializer's braces;
//   classBodyKeyword finds the keyword of a class or struct body.
// Build Process: header only, part of the stylewarden_rules library.
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef DECLARATIONSHAPES_H
#define DECLARATIONSHAPES_H

#include <string_view>

#include "statementScan.h"
#include "tokenText.h"
#include "tokenView.h"

inline bool isCommentToken(std::string_view tok) {
  return tok.size() >= 2 && tok[0] == '/' && (tok[1] == '/' || tok[1] == '*');
}

// Whether a preprocessor line ends at token at: no token is left, or a line
// end or a comment comes next.
inline bool closesDirective(const TokenView& se, int at) {
  return at >= se.length() || isToken(se[at], "\n") || isCommentToken(se[at]);
}

// Each "<" of an operator token opens an angle bracket and each ">" closes
// one: ">>" closes two, ">::", ">," and "*>" one. The ">" of "->" closes
// none; names, numbers, literals and comments hold none.
inline int angleChange(std::string_view tok) {
  const char first = tok.data()[0];
  const bool word = (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z') || (first >= '0' && first <= '9') ||
                    first == '_';
  if (word || first == '"' || first == '\'' || isCommentToken(tok))
    return 0;
  int change = 0;
  for (std::size_t i = 0; i < tok.size(); ++i) {
    if (tok[i] == '<')
      ++change;
    else if (tok[i] == '>' && (i == 0 || tok[i - 1] != '-'))
      --change;
  }
  return change;
}

// The last token before index at that is not a line end, or -1.
inline int previousShown(const TokenView& se, int at) {
  int i = at - 1;
  while (i >= 0 && isToken(se[i], "\n"))
    --i;
  return i;
}

// False only when the statement can hold neither override nor final.
inline bool mayMarkOverride(const TokenView& se) { return se.mayHold("override") || se.mayHold("final"); }

// override or final after the parameter list that the first "(" opens,
// outside every parenthesis: the member is virtual. In a macro's arguments,
// as in "MOCK_METHOD(void, f, (), (override))", it marks nothing.
inline bool marksOverride(const TokenView& se, const StatementScan& scan) {
  if (!scan.holds(StatementScan::overrideWord) ||
      scan.first(StatementScan::overrideWord) < scan.first(StatementScan::closeParen))
    return false;
  const int length = scan.length();
  int depth = 0;
  bool listClosed = false;
  for (int i = scan.first(StatementScan::openParen); i < length; ++i) {
    const std::string_view tok = se[i];
    if (isToken(tok, "("))
      ++depth;
    else if (isToken(tok, ")"))
      listClosed = --depth == 0 || listClosed;
    else if (depth == 0 && listClosed && (isToken(tok, "override") || isToken(tok, "final")))
      return true;
  }
  return false;
}

// A statement ending in "{" after a ":" that follows a ")", whose "{"
// comes right after a name or a template's ">": the braces of a member
// initializer, as in "X(int a) : m_a{", not a body, as in "X() : m() {".
inline bool opensMemberInitializer(const TokenView& se, const StatementScan& scan) {
  if (!scan.endsWith('{') || !scan.holds(StatementScan::closeParen))
    return false;
  if (scan.lastColon() < scan.first(StatementScan::closeParen))
    return false;
  const int before = previousShown(se, scan.length() - 1);
  if (before < 0)
    return false;
  const std::string_view tok = se[before];
  return isIdentifier(tok) || (!tok.empty() && tok.back() == '>');
}

// The index of the keyword after which a class body that the statement
// opens is named: its first "class", else a "struct" before its first "("
// (after it, "struct" names a parameter's type); -1 when there is none.
inline int classBodyKeyword(const StatementScan& scan) {
  const int length = scan.length();
  const int classAt = scan.first(StatementScan::classWord);
  if (classAt + 1 < length)
    return classAt;
  const int structAt = scan.first(StatementScan::structWord);
  if (structAt + 1 < length && structAt < scan.first(StatementScan::openParen))
    return structAt;
  return -1;
}

// Whether the "{" that ends the statement follows a name, "=", ",", ">" or
// "]", or stands alone: the braces of an initializer ("int m{", "= {",
// ", m_b{") in a class body, not a body after ")".
inline bool braceFollowsDeclarator(const TokenView& se, const StatementScan& scan) {
  const int before = previousShown(se, scan.length() - 1);
  if (before < 0)
    return true;
  const std::string_view tok = se[before];
  return isIdentifier(tok) || isToken(tok, "=") || isToken(tok, ",") || isToken(tok, "]") ||
         (!tok.empty() && tok.back() == '>');
}

#endif
