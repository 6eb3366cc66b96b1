// layoutGroups.h: the token structure that the layout-keeping annotation
//   reads: words, groups and the keywords of the language.
//
// Module Operations: layoutGroups(tokens) answers, for the code tokens of
//   one file (layoutTokens), whether a token is a given punctuator or word, where the
//   group it opens ends ("(", "[", "{", or the "<" of template arguments),
//   and whether a "<" opens template arguments. isText compares a token's
//   text with a word; isOneOf looks a text up in a table of words;
//   isKeyword knows the keywords of C++20. spelling joins a run of tokens
//   into one line of text, as a name shows them.
// Build Process: part of the stylewarden_annotation library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef LAYOUTGROUPS_H
#define LAYOUTGROUPS_H

#include <cstddef>
#include <string>
#include <string_view>

#include "layoutToken.h"
#include "layoutTokens.h"

class layoutGroups {
public:
  explicit layoutGroups(layoutTokens& tokens);
  std::size_t size() const;
  std::string_view text(std::size_t index) const;
  bool isToken(std::size_t index, const char* punctuator) const;
  bool isIdentifier(std::size_t index) const;
  bool isWord(std::size_t index, const char* word) const;
  std::size_t matchingBrace(std::size_t open) const;
  std::size_t groupEnd(std::size_t open, std::size_t end) const;
  bool opensTemplateArguments(std::size_t index) const;
  std::string spelling(std::size_t first, std::size_t last) const;
  static bool isText(std::string_view text, const char* word);
  static bool isOneOf(std::string_view text, const char* const* first, const char* const* last);
  static bool isKeyword(std::string_view word);

private:
  std::size_t bracketEnd(std::size_t open, std::size_t end) const;
  std::size_t angleEnd(std::size_t open, std::size_t end) const;

  layoutTokens& tokens;
};

// The predicates below run for nearly every token: defined here, so that
// they are inlined into their callers.

// Whether text is exactly the C string word, decided at the first byte
// that differs: most tests here fail on the first one, and a comparison of
// strings would measure the literal's length first (a third of the time of
// a layout-keeping run went to that).
inline bool layoutGroups::isText(std::string_view text, const char* word) {
  std::size_t at = 0;
  for (; word[at] != '\0'; ++at) {
    if (at >= text.size() || text[at] != word[at])
      return false;
  }
  return at == text.size();
}

inline std::size_t layoutGroups::size() const { return tokens.size(); }

inline std::string_view layoutGroups::text(std::size_t index) const { return tokens[index].text; }

inline bool layoutGroups::isToken(std::size_t index, const char* punctuator) const {
  if (index >= tokens.size())
    return false;
  const layoutToken& token = tokens[index];
  return token.kind == layoutTokenKind::punctuator && isText(token.text, punctuator);
}

inline bool layoutGroups::isIdentifier(std::size_t index) const {
  return index < tokens.size() && tokens[index].kind == layoutTokenKind::identifier;
}

inline bool layoutGroups::isWord(std::size_t index, const char* word) const {
  if (index >= tokens.size())
    return false;
  const layoutToken& token = tokens[index];
  return token.kind == layoutTokenKind::identifier && isText(token.text, word);
}

#endif
