// FindingAllowances.cpp: the allowed rules by line and for the whole file.
//
// Module Operations: a file without suppression comments keeps the sets
//   empty, so asking costs next to nothing. Blocks are few: they are kept
//   as ranges and searched in turn. The whole file wins over a block, a
//   block over a line.
// Build Process: part of the stylewarden_reporting library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "FindingAllowances.h"

FindingAllowances::FindingAllowances() : allowedLines(), allowedBlocks(), allowedInFile() {}

void FindingAllowances::allowOnLine(int rule, int line) { allowedLines.insert(std::make_pair(rule, line)); }

void FindingAllowances::allowInLines(int rule, int firstLine, int lastLine) {
  LineBlock block;
  block.rule = rule;
  block.first = firstLine;
  block.last = lastLine;
  allowedBlocks.push_back(block);
}

void FindingAllowances::allowInFile(int rule) { allowedInFile.insert(rule); }

FindingState FindingAllowances::allowanceOf(int rule, int line) const {
  if (allowedInFile.count(rule) > 0)
    return FindingState::allowedInFile;
  for (const LineBlock& block : allowedBlocks)
    if (block.rule == rule && block.first <= line && line <= block.last)
      return FindingState::allowedInBlock;
  if (allowedLines.count(std::make_pair(rule, line)) > 0)
    return FindingState::allowedOnLine;
  return FindingState::reported;
}

bool FindingAllowances::isAllowed(int rule, int line) const {
  return allowanceOf(rule, line) != FindingState::reported;
}

#ifdef TEST_FINDINGALLOWANCES
#include <iostream>

int main() {
  FindingAllowances allowed;
  allowed.allowOnLine(3, 7);
  allowed.allowInFile(0);
  allowed.allowInLines(2, 10, 12);
  std::cout << "\n  rule 3, line 7: " << allowed.isAllowed(3, 7) << "\n  rule 3, line 8: " << allowed.isAllowed(3, 8)
            << "\n  rule 0, line 8: " << allowed.isAllowed(0, 8) << "\n  rule 2, line 11: " << allowed.isAllowed(2, 11)
            << "\n";
  return 0;
}
#endif
