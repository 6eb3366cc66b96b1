// layoutScanner.cpp: one pass over the raw bytes of a source file.
//
// Module Operations: a "#" that opens a logical line starts a directive,
//   which runs to the first line end that no backslash continues (a block
//   comment inside it may span lines). A literal is recognised by its prefix
//   and quote, so "//" or a brace inside one opens nothing; a quote right
//   after a digit run is a digit separator.
// Build Process: part of the stylewarden_annotation library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "layoutScanner.h"

#include <cstring>
#include <utility>

namespace {

// A letter of either case is one compare once its case bit is set.
bool isIdentifierByte(char c) {
  const unsigned char byte = static_cast<unsigned char>(c);
  return static_cast<unsigned char>((byte | 0x20) - 'a') < 26 || static_cast<unsigned char>(byte - '0') < 10 ||
         byte == '_' || byte == '$' || byte >= 0x80;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// Literal prefixes: the ones a raw string may carry, then character ones.
bool isRawPrefix(const std::string& word) {
  return word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR";
}

bool isEncodingPrefix(const std::string& word) {
  return word == "u8" || word == "u" || word == "U" || word == "L";
}

// Longest first, so that the first match is the longest one.
const char* const punctuators[] = { "<=>", "<<=", ">>=", "->*", "...", "::", "->", "++", "--", "<<", ">>", "<=",
                                    ">=", "==", "!=", "&&", "||", "+=", "-=", "*=", "/=", "%=", "&=", "|=",
                                    "^=", ".*", "##" };

}  // namespace

layoutScanner::layoutScanner(const std::string& text) : text(text), pos(0), atLineStart(true), tokens() {}

char layoutScanner::at(std::size_t where) const { return where < text.size() ? text[where] : '\0'; }

// A backslash, blanks the compiler forgives, then a line end.
std::size_t layoutScanner::spliceLength(std::size_t where) const {
  if (at(where) != '\\')
    return 0;
  std::size_t end = where + 1;
  while (end < text.size() && isBlank(text[end]))
    ++end;
  return at(end) == '\n' ? end + 1 - where : 0;
}

// Passes over one blank, line end, splice or comment; false when none is here.
bool layoutScanner::skipBlankOrComment() {
  const char c = at(pos);
  if (c == '\n') {
    ++pos;
    atLineStart = true;
    return true;
  }
  if (isBlank(c)) {
    ++pos;
    while (pos < text.size() && isBlank(text[pos]))
      ++pos;
    return true;
  }
  const std::size_t splice = spliceLength(pos);
  if (splice > 0) {
    pos += splice;
    return true;
  }
  if (c != '/')
    return false;
  if (at(pos + 1) == '/') {
    while (pos < text.size() && text[pos] != '\n')
      pos += spliceLength(pos) > 0 ? spliceLength(pos) : 1;
    return true;
  }
  if (at(pos + 1) == '*') {
    const std::size_t close = text.find("*/", pos + 2);
    pos = close == std::string::npos ? text.size() : close + 2;
    return true;
  }
  return false;
}

void layoutScanner::skipDirective() {
  ++pos;
  atLineStart = false;
  while (pos < text.size()) {
    if (text[pos] == '\n')
      return;
    if (skipBlankOrComment()) {
      if (atLineStart)
        return;
      continue;
    }
    const std::size_t literal = literalEnd(pos);
    if (literal > pos) {
      pos = literal;
      continue;
    }
    const std::size_t word = identifierEnd(pos);
    pos = word > pos ? word : pos + 1;
  }
}

// The end of the literal that starts here, prefix included; pos itself when
// no literal starts here.
std::size_t layoutScanner::literalEnd(std::size_t where) const {
  const char c = at(where);
  if (c == '"' || c == '\'')
    return suffixEnd(quotedEnd(where));
  const std::size_t word = identifierEnd(where);
  // Only a word right before a quote may be a prefix.
  if (word == where || (at(word) != '"' && at(word) != '\''))
    return where;
  const std::string prefix = text.substr(where, word - where);
  if (at(word) == '"' && isRawPrefix(prefix))
    return suffixEnd(rawStringEnd(word));
  if ((at(word) == '"' || at(word) == '\'') && isEncodingPrefix(prefix))
    return suffixEnd(quotedEnd(word));
  return where;
}

// A quoted literal runs to its own quote; a backslash escapes the next byte.
// An unclosed one ends before the line end.
std::size_t layoutScanner::quotedEnd(std::size_t where) const {
  const char quote = text[where];
  std::size_t end = where + 1;
  while (end < text.size()) {
    const char c = text[end];
    if (c == quote)
      return end + 1;
    if (c == '\n')
      return end;
    end += c == '\\' ? 2 : 1;
  }
  return text.size();
}

// R"delim( ... )delim": nothing inside is escaped or spliced.
std::size_t layoutScanner::rawStringEnd(std::size_t where) const {
  const std::size_t open = text.find('(', where + 1);
  if (open == std::string::npos || open - where > 17)
    return quotedEnd(where);
  const std::string closing = ")" + text.substr(where + 1, open - where - 1) + "\"";
  const std::size_t close = text.find(closing, open + 1);
  return close == std::string::npos ? text.size() : close + closing.size();
}

// A user-defined literal's suffix belongs to the literal.
std::size_t layoutScanner::suffixEnd(std::size_t where) const {
  std::size_t end = where;
  while (end < text.size() && isIdentifierByte(text[end]))
    ++end;
  return end;
}

std::size_t layoutScanner::identifierEnd(std::size_t where) const {
  if (isDigit(at(where)))
    return where;
  return suffixEnd(where);
}

// A number, as the preprocessor reads one: digits, letters, dots, signed
// exponents and digit separators.
std::size_t layoutScanner::numberEnd(std::size_t where) const {
  std::size_t end = where;
  while (end < text.size()) {
    const char c = text[end];
    const char next = at(end + 1);
    if ((c == 'e' || c == 'E' || c == 'p' || c == 'P') && (next == '+' || next == '-'))
      end += 2;
    else if (c == '\'' && isIdentifierByte(next))
      end += 2;
    else if (isIdentifierByte(c) || c == '.')
      ++end;
    else
      return end;
  }
  return end;
}

std::size_t layoutScanner::punctuatorEnd(std::size_t where) const {
  const char first = text[where];
  // Most punctuators are one byte; only these bytes start a longer one.
  if (first == '\0' || std::strchr("<>-.:+=!&|*/%^#", first) == nullptr)
    return where + 1;
  for (const char* punctuator : punctuators) {
    if (punctuator[0] != first)
      continue;
    const std::size_t length = std::strlen(punctuator);
    if (text.compare(where, length, punctuator) == 0)
      return where + length;
  }
  return where + 1;
}

void layoutScanner::addToken(layoutTokenKind kind, std::size_t end) {
  layoutToken token;
  token.kind = kind;
  token.begin = pos;
  token.text = std::string_view(text).substr(pos, end - pos);
  tokens.push_back(token);
  pos = end;
  atLineStart = false;
}

std::vector<layoutToken> layoutScanner::scan() {
  while (pos < text.size()) {
    if (skipBlankOrComment())
      continue;
    const char c = text[pos];
    if (c == '#' && atLineStart) {
      skipDirective();
      continue;
    }
    if (isIdentifierByte(c) && !isDigit(c)) {
      addWordOrPrefixedLiteral();
      continue;
    }
    const std::size_t literal = literalEnd(pos);
    if (literal > pos)
      addToken(layoutTokenKind::literal, literal);
    else if (isDigit(c) || (c == '.' && isDigit(at(pos + 1))))
      addToken(layoutTokenKind::number, numberEnd(pos));
    else
      addToken(layoutTokenKind::punctuator, punctuatorEnd(pos));
  }
  return std::move(tokens);
}

// A word is an identifier unless a quote right after it makes it the
// prefix of a literal.
void layoutScanner::addWordOrPrefixedLiteral() {
  const std::size_t word = identifierEnd(pos);
  const std::size_t literal = at(word) == '"' || at(word) == '\'' ? literalEnd(pos) : pos;
  if (literal > pos)
    addToken(layoutTokenKind::literal, literal);
  else
    addToken(layoutTokenKind::identifier, word);
}

#ifdef TEST_LAYOUTSCANNER
#include <iostream>

int main() {
  const std::string source = "#define F(x) \\\n  { x }\nint f() { return u8\"{\"[0] + 1'000; } // {\n";
  layoutScanner scanner(source);
  const std::vector<layoutToken> found = scanner.scan();
  for (const layoutToken& token : found)
    std::cout << token.begin << ": " << token.text << "\n";
  return 0;
}
#endif
