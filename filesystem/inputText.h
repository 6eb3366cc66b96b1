// inputText.h: the whole text of an input file named on the command line.
//
// Module Operations: readInputText reads a file to its end, whatever it is
//   (a regular file, a pipe such as a shell's <(git diff), a device), or
//   standard input when the name is "-"; false when it can't be opened or a
//   read fails. readRegularText reads only a regular file (a link to one
//   included), so a named pipe found in a tree never holds the run up.
// Build Process: part of the stylewarden_filesystem library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux   Application: Stylewarden

#ifndef INPUTTEXT_H
#define INPUTTEXT_H

#include <string>

bool readInputText(const std::string& path, std::string& text);
bool readRegularText(const std::string& path, std::string& text);

#endif
