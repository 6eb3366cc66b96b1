// outputText.h: escaping of names and texts for one-line and JSON output.
//
// Module Operations: escapeControls writes every control character as a
//   backslash escape, so no path or entry can break a diagnostic line or
//   forge one; jsonString makes a JSON string literal (invalid UTF-8 bytes
//   become the code point of the same number); uriOfPath percent-encodes a
//   path for a URI reference.
// Build Process: part of the stylewarden_reporting library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef OUTPUTTEXT_H
#define OUTPUTTEXT_H

#include <string>

std::string escapeControls(const std::string& text);
std::string jsonString(const std::string& text);
std::string uriOfPath(const std::string& path);

#endif
