// finding.h: one finding of a coding-standard rule, as data.
//
// Module Operations: the rule's index in the rule catalogue, the file, the
//   line and column of the finding's first token, and the entry text exactly
//   as the plain report prints it (empty for the file-level rules, which
//   have no entry). A rule fills everything but the path, which the run's
//   filter stamps. Findings are moved, not copied, on their way to the
//   output. fileStart is the location of a finding about the whole file.
// Build Process: header only, part of the stylewarden_reporting library.
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef FINDING_H
#define FINDING_H

#include <string>

#include "tokenLocation.h"

struct Finding {
  int rule = 0;
  std::string path;
  TokenLocation location = TokenLocation();
  std::string entry;
};

inline TokenLocation fileStart() {
  TokenLocation start;
  start.line = 1;
  start.column = 1;
  start.utf16Column = 1;
  return start;
}

#endif
