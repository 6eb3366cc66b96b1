// layoutGroups.cpp: words and groups of the layout tokens.
//
// Module Operations: groups are matched by counting, never by recursion, so
//   that no nesting is too deep and no group is read twice; a "<" that is
//   never closed is a comparison.
// Build Process: part of the stylewarden_annotation library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "layoutGroups.h"

#include <algorithm>
#include <iterator>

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

bool isWordByte(char c) {
  const unsigned char byte = static_cast<unsigned char>(c);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
         byte >= 0x80;
}

}  // namespace

layoutGroups::layoutGroups(layoutTokens& tokens) : tokens(tokens) {}

bool layoutGroups::isOneOf(std::string_view text, const char* const* first, const char* const* last) {
  for (const char* const* at = first; at != last; ++at) {
    if (isText(text, *at))
      return true;
  }
  return false;
}

bool layoutGroups::isKeyword(std::string_view word) { return isOneOf(word, std::begin(keywords), std::end(keywords)); }

// The "}" that closes the "{" at open, or the end of the tokens.
std::size_t layoutGroups::matchingBrace(std::size_t open) const {
  int depth = 0;
  for (std::size_t index = open; index < tokens.size(); ++index) {
    const layoutToken& token = tokens[index];
    if (token.kind != layoutTokenKind::punctuator)
      continue;
    if (isText(token.text, "{"))
      ++depth;
    else if (isText(token.text, "}") && --depth == 0)
      return index;
  }
  return tokens.size();
}

bool layoutGroups::opensTemplateArguments(std::size_t index) const {
  if (!isToken(index, "<") || index == 0 || !isIdentifier(index - 1))
    return false;
  const std::string_view before = tokens[index - 1].text;
  return before == "template" || !isKeyword(before);
}

// The token that closes the group opened at open ("(", "[", "{" or the "<"
// of template arguments), searched before end; end when it is not closed.
// An unclosed "<" is a comparison: open itself is returned.
std::size_t layoutGroups::groupEnd(std::size_t open, std::size_t end) const {
  if (isToken(open, "{"))
    return std::min(matchingBrace(open), end);
  if (isToken(open, "<"))
    return angleEnd(open, end);
  return bracketEnd(open, end);
}

// Parentheses and brackets nest whatever the angles between them do, since
// template arguments hold none of them unbalanced.
std::size_t layoutGroups::bracketEnd(std::size_t open, std::size_t end) const {
  int depth = 0;
  for (std::size_t index = open; index < end && index < tokens.size(); ++index) {
    const layoutToken& token = tokens[index];
    if (token.kind != layoutTokenKind::punctuator || token.text.size() != 1)
      continue;
    const char mark = token.text[0];
    if (mark == '{') {
      index = std::min(matchingBrace(index), end);
      continue;
    }
    if (mark == '(' || mark == '[') {
      ++depth;
      continue;
    }
    if ((mark == ')' || mark == ']' || mark == '}') && --depth == 0)
      return index;
  }
  return end;
}

std::size_t layoutGroups::angleEnd(std::size_t open, std::size_t end) const {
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

// The tokens first to last, both included: a blank after each comma and
// between two tokens that would otherwise run together, nothing else.
std::string layoutGroups::spelling(std::size_t first, std::size_t last) const {
  std::string spelled;
  for (std::size_t index = first; index <= last && index < tokens.size(); ++index) {
    const std::string_view part = tokens[index].text;
    if (!spelled.empty() && (spelled.back() == ',' || (isWordByte(spelled.back()) && isWordByte(part[0]))))
      spelled += ' ';
    spelled += part;
  }
  return spelled;
}

#ifdef TEST_LAYOUTGROUPS
#include <iostream>

int main() {
  const std::string source = "template <class T> int size_of<std::pair<T, int>>(T (*f)[2]) { return 0; }\n";
  layoutTokens tokens(source);
  layoutGroups groups(tokens);
  const std::size_t open = 7;
  const std::size_t close = groups.groupEnd(open, groups.size());
  std::cout << groups.spelling(open - 1, close) << "\n";
  return groups.spelling(open - 1, close) == "size_of<std::pair<T, int>>" ? 0 : 1;
}
#endif
