// relativePath.h: one absolute path written relative to an absolute folder.
//
// Module Operations: both are lexical absolute paths (no "." or ".."
//   parts, as FileHandler::getFullPath gives them). The result names the
//   same place from the folder: "src/a.cpp", or "../other/a.cpp" for a path
//   outside it; "." for the folder itself. Separators are "/". pathParts
//   cuts a path into its parts, empty ones (a doubled or trailing "/")
//   left out.
// Build Process: part of the stylewarden_filesystem library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef RELATIVEPATH_H
#define RELATIVEPATH_H

#include <string>
#include <vector>

std::vector<std::string> pathParts(const std::string& path);
std::string relativePath(const std::string& fullPath, const std::string& fullFolder);

#endif
