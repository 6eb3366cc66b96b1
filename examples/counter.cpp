// counter.cpp: counts events.
//
// Module Operations: Counter starts at a value and counts up.
// Build Process: g++ -c counter.cpp
// Maintenance History: first version.
// Language: C++17   Platform: any   Application: example

#include "counter.h"

int hits = 0;
static int misses;

Counter::Counter(int start) {
  value = start;
}

void Counter::increment() {
  ++value;
  ++hits;
}
