// finding.h: one finding of a coding-standard rule, as data.
//
// Module Operations: the rule id, the file, the line and column of the
//   finding's first token, and the entry text exactly as the plain report
//   prints it (empty for the file-level rules, which have no entry). A rule
//   fills everything but the path, which the run's sink stamps.
// Build Process: header only, part of the stylewarden_core library.
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef FINDING_H
#define FINDING_H

#include <string>

#include "tokenLocation.h"

struct Finding {
  std::string ruleId;
  std::string path;
  TokenLocation location;
  std::string entry;
};

#endif
