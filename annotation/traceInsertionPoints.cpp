// traceInsertionPoints.cpp: the body decisions of the layout-keeping
//   annotation.
//
// Module Operations: find keeps the open parentheses, brackets and template
//   arguments of the current statement and a stack of the open scopes (each
//   knowing whether tracing is off inside it). At a "{" the statement so far
//   is classified; an initializer, or any brace inside an open group, is
//   passed over to its matching "}" and the statement goes on after it.
// Build Process: part of the stylewarden_annotation library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "traceInsertionPoints.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

namespace {

const char* const keywords[] = { "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool",
  "break", "case", "catch", "char", "char16_t", "char32_t", "char8_t", "class", "co_await", "co_return",
  "co_yield", "compl", "concept", "const", "const_cast", "consteval", "constexpr", "constinit", "continue",
  "decltype", "default", "delete", "do", "double", "dynamic_cast", "else", "enum", "explicit", "export",
  "extern", "false", "float", "for", "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace",
  "new", "noexcept", "not", "not_eq", "nullptr", "operator", "or", "or_eq", "private", "protected", "public",
  "register", "reinterpret_cast", "requires", "return", "short", "signed", "sizeof", "static", "static_assert",
  "static_cast", "struct", "switch", "template", "this", "thread_local", "throw", "true", "try", "typedef",
  "typeid", "typename", "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "while", "xor",
  "xor_eq" };

// Whether text is exactly the C string word, decided at the first byte
// that differs: most tests here fail on the first one, and a comparison of
// strings would measure the literal's length first (a third of the time of
// a layout-keeping run went to that).
bool isText(std::string_view text, const char* word) {
  std::size_t at = 0;
  for (; word[at] != '\0'; ++at) {
    if (at >= text.size() || text[at] != word[at])
      return false;
  }
  return at == text.size();
}

bool isOneOf(std::string_view word, const char* const* first, const char* const* last) {
  for (const char* const* at = first; at != last; ++at) {
    if (isText(word, *at))
      return true;
  }
  return false;
}

bool isKeyword(std::string_view word) { return isOneOf(word, std::begin(keywords), std::end(keywords)); }

// A parenthesis after one of these belongs to an attribute or a type, not to
// the function's name.
const char* const groupWords[] = { "decltype", "alignas", "_Alignas", "__attribute__", "__attribute", "__declspec",
                                   "noexcept", "throw" };

// What may stand between a function's parameters and its body.
const char* const specifierWords[] = { "const", "volatile", "noexcept", "override", "final", "mutable", "try", "&",
                                       "&&" };

const char* const scopeWords[] = { "class", "struct", "union", "enum", "namespace" };

// Keywords after which a "[" opens a lambda (not "case": a label is a
// constant expression).
const char* const lambdaLeaders[] = { "return", "co_return", "co_yield", "throw" };

// Whatever these govern must be a constant expression.
const char* const constantWords[] = { "constexpr", "consteval", "constinit" };

bool isGroupWord(std::string_view word) { return isOneOf(word, std::begin(groupWords), std::end(groupWords)); }

bool isSpecifierWord(std::string_view word) {
  return isOneOf(word, std::begin(specifierWords), std::end(specifierWords));
}

bool isScopeWord(std::string_view word) { return isOneOf(word, std::begin(scopeWords), std::end(scopeWords)); }

bool isConstantWord(std::string_view word) {
  return isOneOf(word, std::begin(constantWords), std::end(constantWords));
}

bool isLambdaLeader(std::string_view word) {
  return isOneOf(word, std::begin(lambdaLeaders), std::end(lambdaLeaders));
}

bool isIdentifierStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

}  // namespace

traceInsertionPoints::traceInsertionPoints(const std::vector<layoutToken>& tokens)
    : tokens(tokens), untracedScopes(), openGroups(), insertions() {}

bool traceInsertionPoints::isToken(std::size_t index, const char* text) const {
  return index < tokens.size() && tokens[index].kind == layoutTokenKind::punctuator && isText(tokens[index].text, text);
}

bool traceInsertionPoints::isIdentifier(std::size_t index) const {
  return index < tokens.size() && tokens[index].kind == layoutTokenKind::identifier;
}

// The "}" that closes the "{" at open, or the end of the tokens.
std::size_t traceInsertionPoints::matchingBrace(std::size_t open) const {
  int depth = 0;
  for (std::size_t index = open; index < tokens.size(); ++index) {
    if (isToken(index, "{"))
      ++depth;
    if (isToken(index, "}") && --depth == 0)
      return index;
  }
  return tokens.size();
}

bool traceInsertionPoints::opensTemplateArguments(std::size_t index) const {
  if (!isToken(index, "<") || index == 0 || !isIdentifier(index - 1))
    return false;
  const std::string_view before = tokens[index - 1].text;
  return before == "template" || !isKeyword(before);
}

// The token that closes the group opened at open ("(", "[", "{" or the "<"
// of template arguments), searched before end; end when it is not closed.
// An unclosed "<" is a comparison: open itself is returned.
std::size_t traceInsertionPoints::groupEnd(std::size_t open, std::size_t end) const {
  if (isToken(open, "{"))
    return std::min(matchingBrace(open), end);
  if (isToken(open, "<"))
    return angleEnd(open, end);
  return bracketEnd(open, end);
}

// Parentheses and brackets nest whatever the angles between them do, since
// template arguments hold none of them unbalanced; counted, not recursed
// into, so that no nesting is too deep and no group is read twice.
std::size_t traceInsertionPoints::bracketEnd(std::size_t open, std::size_t end) const {
  int depth = 0;
  for (std::size_t index = open; index < end; ++index) {
    if (isToken(index, "{")) {
      index = std::min(matchingBrace(index), end);
      continue;
    }
    if (isToken(index, "(") || isToken(index, "[")) {
      ++depth;
      continue;
    }
    if ((isToken(index, ")") || isToken(index, "]") || isToken(index, "}")) && --depth == 0)
      return index;
  }
  return end;
}

std::size_t traceInsertionPoints::angleEnd(std::size_t open, std::size_t end) const {
  int angles = 1;
  for (std::size_t index = open + 1; index < end; ++index) {
    if (isToken(index, "(") || isToken(index, "[") || isToken(index, "{")) {
      index = groupEnd(index, end);
      continue;
    }
    if (opensTemplateArguments(index)) {
      ++angles;
      continue;
    }
    angles -= isToken(index, ">") ? 1 : (isToken(index, ">>") ? 2 : 0);
    if (angles <= 0)
      return index;
    if (isToken(index, ";") || isToken(index, "}") || isToken(index, ")"))
      return open;
  }
  return open;
}

// A name that a using-declaration or an address-of names ends here.
bool traceInsertionPoints::endsOperatorName(std::size_t index) const {
  return isToken(index, ";") || isToken(index, "{") || isToken(index, "}") || isToken(index, ")");
}

// The tokens of an operator's name after the word "operator" at at; name
// becomes the whole name. Returns the index of the parameters' "(", or of
// the token that ends a name without parameters.
std::size_t traceInsertionPoints::operatorNameEnd(std::size_t at, std::size_t end, std::string& name) const {
  name = "operator";
  std::size_t index = at + 1;
  if (isToken(index, "(") && isToken(index + 1, ")")) {
    name += "()";
    return index + 2;
  }
  for (; index < end && !isToken(index, "(") && !endsOperatorName(index); ++index) {
    const std::string_view part = tokens[index].text;
    if (isIdentifierStart(part[0]) && isIdentifierStart(name.back()))
      name += ' ';
    name += part;
  }
  return index;
}

// A "[" that starts a lambda, not a subscript or an attribute.
bool traceInsertionPoints::opensLambda(std::size_t index, std::size_t end) const {
  if (!isToken(index, "[") || isToken(index + 1, "[") || index + 1 >= end)
    return false;
  if (index == 0)
    return true;
  const layoutToken& before = tokens[index - 1];
  if (before.kind == layoutTokenKind::identifier)
    return isLambdaLeader(before.text);
  if (before.kind != layoutTokenKind::punctuator)
    return false;
  return before.text != ")" && before.text != "]" && before.text != ">" && before.text != "[";
}

// The lambda whose "[" is at introducer has its body at end: nothing but its
// template parameters, parameters and specifiers stands between.
bool traceInsertionPoints::isLambdaHead(std::size_t introducer, std::size_t end) const {
  std::size_t index = groupEnd(introducer, end) + 1;
  for (; index < end; ++index) {
    if (isToken(index, "(") || opensTemplateArguments(index) || isToken(index, "[")) {
      index = groupEnd(index, end);
      continue;
    }
    if (isToken(index, ",") || isToken(index, "=") || isToken(index, ";") || isToken(index, "{"))
      return false;
  }
  return index == end;
}

// The "(" of the function's parameters in the statement [begin, end), or end
// when there is none. name becomes the function's name, or "" when the word
// before the "(" is a keyword. A macro in front of a declaration
// ("EXPORT(x) int f()") gives way to the declaration's name.
std::size_t traceInsertionPoints::nameParenthesis(std::size_t begin, std::size_t end, std::string& name) const {
  std::size_t found = end;
  for (std::size_t index = begin; index < end; ++index) {
    if (isIdentifier(index) && tokens[index].text == "operator") {
      const std::size_t open = operatorNameEnd(index, end, name);
      if (isToken(open, "("))
        return open;
      index = open;
      continue;
    }
    if (opensTemplateArguments(index) || isToken(index, "[") || isToken(index, "{")) {
      index = groupEnd(index, end);
      continue;
    }
    if (!isToken(index, "("))
      continue;
    const bool named = index > begin && isIdentifier(index - 1) && !isGroupWord(tokens[index - 1].text);
    if (named) {
      found = index;
      name = isKeyword(tokens[index - 1].text) ? std::string() : std::string(tokens[index - 1].text);
      if (!name.empty() && index - 1 > begin && isToken(index - 2, "~"))
        name = "~" + name;
    }
    index = groupEnd(index, end);
    if (named && !(isIdentifier(index + 1) && !isSpecifierWord(tokens[index + 1].text)))
      return found;
  }
  return found;
}

// The brace at brace ends a function head whose parameters close at close.
bool traceInsertionPoints::isBodyAfterParameters(std::size_t close, std::size_t brace) const {
  const layoutToken& before = tokens[brace - 1];
  if (isToken(brace - 1, ")") || isToken(brace - 1, "}"))
    return true;
  if (before.kind != layoutTokenKind::literal && isSpecifierWord(before.text))
    return true;
  for (std::size_t index = close + 1; index < brace; ++index) {
    if (isToken(index, "->"))
      return true;
    if (isToken(index, "(") || isToken(index, "[") || isToken(index, "{") || opensTemplateArguments(index))
      index = groupEnd(index, brace);
  }
  return false;
}

traceInsertionPoints::braceKind traceInsertionPoints::classify(std::size_t begin, std::size_t brace,
                                                               std::string& name) const {
  bool constant = false;
  bool constInitialized = false;
  bool scope = false;
  bool assignment = false;
  bool lambda = false;
  for (std::size_t index = begin; index < brace; ++index) {
    const std::string_view text = tokens[index].text;
    if (opensLambda(index, brace) && isLambdaHead(index, brace))
      lambda = true;
    if (isIdentifier(index) && text == "operator") {
      std::string ignored;
      index = operatorNameEnd(index, brace, ignored) - 1;
      continue;
    }
    if (isToken(index, "(") || isToken(index, "[") || isToken(index, "{") || opensTemplateArguments(index)) {
      index = groupEnd(index, brace);
      continue;
    }
    // Enumerators are constant expressions; so may be what a const
    // initializer computes.
    constant = constant || (isIdentifier(index) && (isConstantWord(text) || text == "enum"));
    constInitialized = constInitialized || (isIdentifier(index) && text == "const");
    scope = scope || (isIdentifier(index) && isScopeWord(text));
    assignment = assignment || isToken(index, "=");
  }
  if (constant)
    return braceKind::untracedBlock;
  if (lambda && constInitialized)
    return braceKind::untracedBlock;
  if (lambda) {
    name = "lambda";
    return braceKind::tracedBody;
  }
  if (scope)
    return braceKind::block;
  if (assignment)
    return braceKind::initializer;
  const std::size_t open = nameParenthesis(begin, brace, name);
  if (open >= brace || name.empty())
    return braceKind::block;
  const std::size_t close = groupEnd(open, brace);
  if (close >= brace)
    return braceKind::block;
  if (isBodyAfterParameters(close, brace))
    return braceKind::tracedBody;
  const bool named = isIdentifier(brace - 1) || isToken(brace - 1, ">");
  return named ? braceKind::initializer : braceKind::block;
}

void traceInsertionPoints::handleOpenBrace(std::size_t& index, std::size_t& statementBegin) {
  if (!openGroups.empty()) {
    index = matchingBrace(index);
    return;
  }
  std::string name;
  const braceKind kind = classify(statementBegin, index, name);
  if (kind == braceKind::initializer) {
    index = matchingBrace(index);
    return;
  }
  const bool untracedAround = !untracedScopes.empty() && untracedScopes.back();
  if (kind == braceKind::tracedBody && !untracedAround) {
    traceInsertion insertion(tokens[index].begin + 1, name);
    insertions.push_back(insertion);
  }
  untracedScopes.push_back(untracedAround || kind == braceKind::untracedBlock);
  statementBegin = index + 1;
}

std::vector<traceInsertion> traceInsertionPoints::find() {
  std::size_t statementBegin = 0;
  for (std::size_t index = 0; index < tokens.size(); ++index) {
    const std::string_view text = tokens[index].text;
    if (isToken(index, "{")) {
      handleOpenBrace(index, statementBegin);
      continue;
    }
    if (isToken(index, "}")) {
      if (!untracedScopes.empty())
        untracedScopes.pop_back();
      openGroups.clear();
      statementBegin = index + 1;
      continue;
    }
    if (isIdentifier(index) && text == "operator") {
      std::string ignored;
      index = operatorNameEnd(index, tokens.size(), ignored) - 1;
      continue;
    }
    if (isToken(index, ";")) {
      while (!openGroups.empty() && openGroups.back() == '<')
        openGroups.pop_back();
      if (openGroups.empty())
        statementBegin = index + 1;
      continue;
    }
    if (isToken(index, "(") || isToken(index, "[")) {
      openGroups.push_back(text[0]);
      continue;
    }
    if (isToken(index, ")") || isToken(index, "]")) {
      const char opening = text[0] == ')' ? '(' : '[';
      while (!openGroups.empty() && openGroups.back() != opening)
        openGroups.pop_back();
      if (!openGroups.empty())
        openGroups.pop_back();
      continue;
    }
    const bool angleAllowed = openGroups.empty() || openGroups.back() == '<';
    if (angleAllowed && opensTemplateArguments(index)) {
      openGroups.push_back('<');
      continue;
    }
    const int closed = isToken(index, ">") ? 1 : (isToken(index, ">>") ? 2 : 0);
    for (int count = 0; count < closed && !openGroups.empty() && openGroups.back() == '<'; ++count)
      openGroups.pop_back();
  }
  return insertions;
}

#ifdef TEST_TRACEINSERTIONPOINTS
#include <iostream>

#include "layoutScanner.h"

int main() {
  const std::string source = "struct A { A(int x) : v{x} {} int v; };\nint f() { if (true) { return 1; } return 0; }\n";
  layoutScanner scanner(source);
  const std::vector<layoutToken> tokens = scanner.scan();
  traceInsertionPoints points(tokens);
  const std::vector<traceInsertion> found = points.find();
  for (const traceInsertion& insertion : found)
    std::cout << insertion.first << ": " << insertion.second << "\n";
  return 0;
}
#endif
