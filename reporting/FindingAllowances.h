// FindingAllowances.h: the findings a file's suppression comments allow.
//
// Module Operations: a rule may be allowed on some lines of the file or in
//   the whole file; isAllowed answers for a finding of a rule (its index in
//   the rule catalogue) on a line. The suppression rule fills it while the
//   file is parsed; the run's filter asks it once the rules report.
// Build Process: part of the stylewarden_reporting library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef FINDINGALLOWANCES_H
#define FINDINGALLOWANCES_H

#include <set>
#include <utility>

class FindingAllowances {
public:
  FindingAllowances();
  void allowOnLine(int rule, int line);
  void allowInFile(int rule);
  bool isAllowed(int rule, int line) const;

private:
  std::set<std::pair<int, int>> allowedLines;
  std::set<int> allowedInFile;
};

#endif
