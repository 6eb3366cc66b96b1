// FindingAllowances.h: the findings a file's suppression comments allow.
//
// Module Operations: a rule may be allowed on some lines of the file (by a
//   marker on or above the line), in a block of lines (between a begin and
//   an end marker) or in the whole file; allowanceOf answers for a finding
//   of a rule (its index in the rule catalogue) on a line with how it is
//   allowed (FindingState::reported when it is not), isAllowed whether it
//   is. The suppression rule fills it while the file is parsed; the run's
//   filter asks it once the rules report.
// Build Process: part of the stylewarden_reporting library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef FINDINGALLOWANCES_H
#define FINDINGALLOWANCES_H

#include <set>
#include <utility>
#include <vector>

#include "finding.h"

class FindingAllowances {
public:
  FindingAllowances();
  void allowOnLine(int rule, int line);
  void allowInLines(int rule, int firstLine, int lastLine);
  void allowInFile(int rule);
  FindingState allowanceOf(int rule, int line) const;
  bool isAllowed(int rule, int line) const;

private:
  struct LineBlock {
    int rule;
    int first;
    int last;
  };
  std::set<std::pair<int, int>> allowedLines;
  std::vector<LineBlock> allowedBlocks;
  std::set<int> allowedInFile;
};

#endif
