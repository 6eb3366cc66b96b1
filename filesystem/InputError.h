// InputError.h: an input file the run can't use, as a usage error.
//
// Module Operations: a configuration file, a baseline, a diff or a list of
//   paths that is malformed or can't be read. The text is the whole
//   message: "<file>:<line>: <what>" where a line is to blame. The run stops
//   before it prints anything; the command line shows the text on standard
//   error alone and exits with the usage status, in every format.
// Build Process: header only, part of the stylewarden_filesystem library.
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef INPUTERROR_H
#define INPUTERROR_H

#include <stdexcept>
#include <string>

class InputError : public std::runtime_error {
public:
  explicit InputError(const std::string& message) : std::runtime_error(message) {}
};

inline InputError inputErrorAt(const std::string& file, std::size_t line, const std::string& what) {
  return InputError(file + ":" + std::to_string(line) + ": " + what);
}

#endif
