// layoutScanner.cpp: one pass over the raw bytes of a source file.
//
// Module Operations: a "#" (or its digraph "%:") that opens a logical line
//   starts a directive, which runs to the first line end that no backslash
//   continues (a block comment inside it may span lines). A line ends at a
//   line feed, a carriage return and line feed, or a carriage return alone,
//   as the compilers read it. A literal is recognised by its prefix and
//   quote, so "//" or a brace inside one opens nothing; a quote right after
//   a digit run is a digit separator.
// Build Process: part of the stylewarden_annotation library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "layoutScanner.h"

#include <algorithm>
#include <utility>

namespace {

// A letter of either case is one compare once its case bit is set.
bool isIdentifierByte(char c) {
  const unsigned char byte = static_cast<unsigned char>(c);
  return static_cast<unsigned char>((byte | 0x20) - 'a') < 26 || static_cast<unsigned char>(byte - '0') < 10 ||
         byte == '_' || byte == '$' || byte >= 0x80;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isBlankInLine(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }

// Literal prefixes: the ones a raw string may carry, then character ones.
bool isRawPrefix(const std::string& word) {
  return word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR";
}

bool isEncodingPrefix(const std::string& word) {
  return word == "u8" || word == "u" || word == "U" || word == "L";
}

// The length of the punctuator that starts with these bytes, the longest
// that matches. The digraphs are punctuators of their own, so that "<:"
// never reads as an opening "<"; but "<::" is "<" and "::" unless a ":" or
// ">" follows.
std::size_t punctuatorLength(char first, char second, char third, char fourth) {
  switch (first) {
  case '<':
    if (second == ':')
      return third == ':' && fourth != ':' && fourth != '>' ? 1 : 2;
    if (second == '=')
      return third == '>' ? 3 : 2;
    if (second == '<')
      return third == '=' ? 3 : 2;
    return second == '%' ? 2 : 1;
  case '>':
    if (second == '>')
      return third == '=' ? 3 : 2;
    return second == '=' ? 2 : 1;
  case '-':
    if (second == '>')
      return third == '*' ? 3 : 2;
    return second == '-' || second == '=' ? 2 : 1;
  case '%':
    if (second == ':')
      return third == '%' && fourth == ':' ? 4 : 2;
    return second == '>' || second == '=' ? 2 : 1;
  case '.':
    if (second == '.' && third == '.')
      return 3;
    return second == '*' ? 2 : 1;
  case ':':
    return second == ':' || second == '>' ? 2 : 1;
  case '+':
  case '&':
  case '|':
    return second == first || second == '=' ? 2 : 1;
  case '#':
    return second == '#' ? 2 : 1;
  case '=':
  case '!':
  case '*':
  case '/':
  case '^':
    return second == '=' ? 2 : 1;
  default:
    return 1;
  }
}

}  // namespace

layoutScanner::layoutScanner(const std::string& text)
    : text(text), pos(0), atLineStart(true), resumed(false), tokens(), directives() {}

char layoutScanner::at(std::size_t where) const { return where < text.size() ? text[where] : '\0'; }

// The length of the line end at where: 2 for CR LF, 1 for LF or a lone CR.
std::size_t layoutScanner::lineEndLength(std::size_t where) const {
  const char c = at(where);
  if (c == '\n')
    return 1;
  if (c != '\r')
    return 0;
  return at(where + 1) == '\n' ? 2 : 1;
}

// A backslash, blanks the compiler forgives, then a line end.
std::size_t layoutScanner::spliceLength(std::size_t where) const {
  if (at(where) != '\\')
    return 0;
  std::size_t end = where + 1;
  while (end < text.size() && isBlankInLine(text[end]))
    ++end;
  const std::size_t lineEnd = lineEndLength(end);
  return lineEnd > 0 ? end + lineEnd - where : 0;
}

// Passes over one blank, line end, splice or comment; false when none is here.
bool layoutScanner::skipBlankOrComment() {
  const char c = at(pos);
  if (c == '\n' || (c == '\r' && at(pos + 1) != '\n')) {
    ++pos;
    atLineStart = true;
    return true;
  }
  // A carriage return here comes before a line feed.
  if (c == '\r' || isBlankInLine(c)) {
    ++pos;
    while (pos < text.size() && isBlankInLine(text[pos]))
      ++pos;
    return true;
  }
  if (c == '\\') {
    const std::size_t splice = spliceLength(pos);
    pos += splice;
    return splice > 0;
  }
  if (c != '/')
    return false;
  if (at(pos + 1) == '/') {
    while (pos < text.size() && lineEndLength(pos) == 0) {
      const std::size_t splice = text[pos] == '\\' ? spliceLength(pos) : 0;
      pos += splice > 0 ? splice : 1;
    }
    return true;
  }
  if (at(pos + 1) == '*') {
    const std::size_t close = text.find("*/", pos + 2);
    pos = close == std::string::npos ? text.size() : close + 2;
    return true;
  }
  return false;
}

// A directive's text, after its "#" or "%:", is kept as a span for the
// macro catalogue.
void layoutScanner::skipDirective() {
  pos += text[pos] == '#' ? 1 : 2;
  const std::size_t begin = pos;
  atLineStart = false;
  while (pos < text.size() && lineEndLength(pos) == 0) {
    if (skipBlankOrComment())
      continue;
    const std::size_t literal = literalEnd(pos);
    if (literal > pos) {
      pos = literal;
      continue;
    }
    const std::size_t word = identifierEnd(pos);
    pos = word > pos ? word : pos + 1;
  }
  directives.push_back(layoutSpan(begin, pos));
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
    if (c == '\n' || (c == '\r' && at(end + 1) != '\n'))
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
  return where + punctuatorLength(text[where], at(where + 1), at(where + 2), at(where + 3));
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
  run(static_cast<std::size_t>(-1));
  return std::move(tokens);
}

void layoutScanner::scanSome(std::size_t count, std::vector<layoutToken>& piece) {
  tokens.swap(piece);
  run(count);
  tokens.swap(piece);
  if (resumed)
    directives.clear();
}

layoutScanState layoutScanner::state() const {
  layoutScanState now;
  now.pos = pos;
  now.atLineStart = atLineStart;
  return now;
}

void layoutScanner::resume(const layoutScanState& from) {
  pos = from.pos;
  atLineStart = from.atLineStart;
  resumed = true;
}

// Found by their "#" (or "%:") alone, without reading the code between:
// one that only blanks and block comments precede on its line starts a
// directive. So a line inside a block comment or a raw string that looks
// like a directive counts too, and those of a whole scan are all there.
std::vector<layoutSpan> layoutScanner::scanDirectives() {
  std::vector<std::size_t> marks;
  for (std::size_t at = text.find('#'); at != std::string::npos; at = text.find('#', at + 1))
    marks.push_back(at);
  std::vector<std::size_t> digraphs;
  for (std::size_t at = text.find("%:"); at != std::string::npos; at = text.find("%:", at + 2))
    digraphs.push_back(at);
  std::vector<std::size_t> starts(marks.size() + digraphs.size());
  std::merge(marks.begin(), marks.end(), digraphs.begin(), digraphs.end(), starts.begin());
  for (std::size_t start : starts) {
    if (start < pos || !opensLine(start))
      continue;
    pos = start;
    skipDirective();
  }
  return std::move(directives);
}

// Only blanks and block comments stand between the line's start and where.
bool layoutScanner::opensLine(std::size_t where) const {
  std::size_t before = where;
  while (before > 0) {
    const char c = text[before - 1];
    if (c == '\n' || c == '\r')
      return true;
    if (isBlankInLine(c)) {
      --before;
      continue;
    }
    if (c != '/' || before < 2 || text[before - 2] != '*')
      return false;
    const std::size_t open = before >= 4 ? text.rfind("/*", before - 3) : std::string::npos;
    if (open == std::string::npos)
      return false;
    before = open;
  }
  return true;
}

const std::vector<layoutSpan>& layoutScanner::directiveSpans() const { return directives; }

std::vector<std::size_t> layoutScanner::branchStarts() const {
  std::vector<std::size_t> starts;
  for (const layoutSpan& span : directives) {
    std::size_t at = span.first;
    while (at < span.second && isBlankInLine(text[at]))
      ++at;
    if (text.compare(at, 4, "else") == 0 || text.compare(at, 4, "elif") == 0)
      starts.push_back(span.first);
  }
  return starts;
}

// Stops after count more tokens, or at the end of the text.
void layoutScanner::run(std::size_t count) {
  const std::size_t until = tokens.size() + std::min(count, static_cast<std::size_t>(-1) - tokens.size());
  while (pos < text.size() && tokens.size() < until) {
    if (skipBlankOrComment())
      continue;
    const char c = text[pos];
    if (atLineStart && (c == '#' || (c == '%' && at(pos + 1) == ':'))) {
      skipDirective();
      continue;
    }
    if (isIdentifierByte(c) && !isDigit(c)) {
      addWordOrPrefixedLiteral();
      continue;
    }
    if (c == '"' || c == '\'')
      addToken(layoutTokenKind::literal, literalEnd(pos));
    else if (isDigit(c) || (c == '.' && isDigit(at(pos + 1))))
      addToken(layoutTokenKind::number, numberEnd(pos));
    else
      addToken(layoutTokenKind::punctuator, punctuatorEnd(pos));
  }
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
