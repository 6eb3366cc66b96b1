// FindingList.cpp: the findings kept in a vector.
//
// Module Operations: a finding is moved in, never copied; its entry is
//   written out as text.
// Build Process: part of the stylewarden_reporting library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "FindingList.h"

#include <utility>

FindingList::FindingList() : findings() {}

FindingList::~FindingList() {}

// Kept with its entry as text: a reader of the list reads the entry.
void FindingList::report(Finding&& finding) {
  keepEntryAsText(finding);
  findings.push_back(std::move(finding));
}

const std::vector<Finding>& FindingList::all() const { return findings; }

#ifdef TEST_FINDINGLIST
#include <iostream>

int main() {
  FindingList list;
  Finding finding;
  finding.entry = "  int count = 0 ;";
  list.report(std::move(finding));
  std::cout << "\n  kept " << list.all().size() << " finding:" << list.all()[0].entry << "\n";
  return 0;
}
#endif
