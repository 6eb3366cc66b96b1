// layoutToken.h: one token of a source file, located by its byte offsets.
//
// Module Operations: layoutScanner hands these out for the code of a file;
//   comments, preprocessor directives and blanks give no token, so a brace
//   that reaches traceInsertionPoints is always a brace of the code. A
//   layoutSpan is a stretch of the text, from its first byte to the byte
//   after its last: the text of a directive after its "#".
// Build Process: part of the stylewarden_annotation library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef LAYOUTTOKEN_H
#define LAYOUTTOKEN_H

#include <cstddef>
#include <string_view>
#include <utility>

enum class layoutTokenKind { identifier, number, literal, punctuator };

// text is a view of the scanned text, valid while that text lives.
struct layoutToken {
  layoutTokenKind kind;
  std::size_t begin;
  std::string_view text;
};

using layoutSpan = std::pair<std::size_t, std::size_t>;

#endif
