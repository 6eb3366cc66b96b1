// outputText.h: escaping of names and texts for one-line and JSON output.
//
// Module Operations: both escapings give valid UTF-8 whatever the bytes:
//   a valid UTF-8 sequence stays as it is; every byte of an invalid one
//   (a stray continuation byte, an overlong form, a surrogate, a code point
//   past U+10FFFF, a cut sequence) becomes \xHH, and the backslash itself
//   becomes \\, so the escaping can be undone. escapeForLine also writes
//   every control character as a backslash escape, so no path or entry can
//   break a diagnostic line or forge one; jsonString makes a JSON string
//   literal of the escaped text, whose control characters JSON escapes.
//   uriOfPath percent-encodes a path for a URI reference.
// Build Process: part of the stylewarden_reporting library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef OUTPUTTEXT_H
#define OUTPUTTEXT_H

#include <string>

std::string escapeForLine(const std::string& text);
std::string jsonString(const std::string& text);
std::string uriOfPath(const std::string& path);

#endif
