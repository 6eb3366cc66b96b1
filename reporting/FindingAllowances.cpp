// FindingAllowances.cpp: the allowed rules by line and for the whole file.
//
// Module Operations: a file without suppression comments keeps both sets
//   empty, so asking costs next to nothing.
// Build Process: part of the stylewarden_reporting library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "FindingAllowances.h"

FindingAllowances::FindingAllowances() : allowedLines(), allowedInFile() {}

void FindingAllowances::allowOnLine(int rule, int line) { allowedLines.insert(std::make_pair(rule, line)); }

void FindingAllowances::allowInFile(int rule) { allowedInFile.insert(rule); }

bool FindingAllowances::isAllowed(int rule, int line) const {
  return allowedInFile.count(rule) > 0 || allowedLines.count(std::make_pair(rule, line)) > 0;
}

#ifdef TEST_FINDINGALLOWANCES
#include <iostream>

int main() {
  FindingAllowances allowed;
  allowed.allowOnLine(3, 7);
  allowed.allowInFile(0);
  std::cout << "\n  rule 3, line 7: " << allowed.isAllowed(3, 7) << "\n  rule 3, line 8: " << allowed.isAllowed(3, 8)
            << "\n  rule 0, line 8: " << allowed.isAllowed(0, 8) << "\n";
  return 0;
}
#endif
