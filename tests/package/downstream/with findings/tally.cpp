// tally.cpp: keeps a running total.
//
// Module Operations: Tally adds values to one total.
// Build Process: not built; fixture of the package test.
// Language: C++17   Platform: any   Application: downstream fixture

int total = 0;

class Tally {
public:
  Tally(int start) { total = start; }
  void add(int value) { total += value; }
};
