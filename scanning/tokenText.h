// tokenText.h: fast tests of a token's text, shared by the rules.
//
// Module Operations: isToken compares a token with a literal, checking its
//   size first; holdsText searches a token for a literal only when it is long
//   enough; isIdentifier tells a name; isControlKeyword knows the five
//   words that open a control body.
// Build Process: header only, part of the stylewarden_scanning library.
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef TOKENTEXT_H
#define TOKENTEXT_H

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

// Whether tok has the given size and first character, tested in one branch
// that is nearly always "no": tokens of one character are common, so testing
// the size alone would be a coin toss. data()[0] of an empty token is a NUL:
// the tokens of a semi-expression keep that true (see SemiExp::tokenAt).
inline bool sizeAndFirstMatch(std::string_view tok, std::size_t size, char first) {
  const unsigned sameSize = tok.size() == size;
  const unsigned sameFirst = tok.data()[0] == first;
  return (sameSize & sameFirst) != 0;
}

// True when tok is exactly the literal text.
template <std::size_t N>
inline bool isToken(std::string_view tok, const char (&text)[N]) {
  if (!sizeAndFirstMatch(tok, N - 1, text[0]))
    return false;
  return std::memcmp(tok.data(), text, N - 1) == 0;
}

// True when the textSize characters at text occur anywhere in the size
// characters at where: memchr finds each candidate first character, the
// rest is compared only there.
inline bool holdsText(const char* where, std::size_t size, const char* text, std::size_t textSize) {
  if (textSize == 0)
    return true;
  if (size < textSize)
    return false;
  const char* scan = where;
  const char* last = scan + (size - textSize);
  while (scan <= last) {
    const void* hit = std::memchr(scan, text[0], static_cast<std::size_t>(last - scan) + 1);
    if (hit == nullptr)
      return false;
    scan = static_cast<const char*>(hit);
    if (std::memcmp(scan, text, textSize) == 0)
      return true;
    ++scan;
  }
  return false;
}

// True when the literal text occurs anywhere in tok.
template <std::size_t N>
inline bool holdsText(std::string_view tok, const char (&text)[N]) {
  return holdsText(tok.data(), tok.size(), text, N - 1);
}

// True when tok is a name: a letter or "_", then letters, digits and "_".
inline bool isIdentifier(std::string_view tok) {
  if (tok.empty())
    return false;
  for (std::size_t i = 0; i < tok.size(); ++i) {
    const char c = tok[i];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    if (!letter && (i == 0 || c < '0' || c > '9'))
      return false;
  }
  return true;
}

// for, while, switch, if and catch: the words before a "(" that opens a
// control statement rather than a function. Most tokens fail the first test,
// which needs no branch on the token's size.
inline bool isControlKeyword(std::string_view tok) {
  const unsigned char first = static_cast<unsigned char>(tok.data()[0]);
  const unsigned mayBeOne = static_cast<unsigned>(first == 'f') | static_cast<unsigned>(first == 'w') |
                            static_cast<unsigned>(first == 's') | static_cast<unsigned>(first == 'i') |
                            static_cast<unsigned>(first == 'c');
  if (mayBeOne == 0)
    return false;
  switch (tok.size()) {
  case 2:
    return isToken(tok, "if");
  case 3:
    return isToken(tok, "for");
  case 5:
    return isToken(tok, "while") || isToken(tok, "catch");
  case 6:
    return isToken(tok, "switch");
  default:
    return false;
  }
}

#endif
