// tokenLocation.h: where a token starts in its source file.
//
// Module Operations: a line and a column, both counted from 1; the column
//   counts bytes of the line (a tab is one), utf16Column the UTF-16 code
//   units of the text before the token, plus one, as editors and code
//   scanning count them (a character outside the Basic Multilingual Plane is
//   two, each byte of an invalid UTF-8 sequence one). Line 0 marks a token
//   that came from no source text (one a rule appended).
// Build Process: header only, part of the stylewarden_scanning library.
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef TOKENLOCATION_H
#define TOKENLOCATION_H

struct TokenLocation {
  int line = 0;
  int column = 0;
  int utf16Column = 0;
};

#endif
