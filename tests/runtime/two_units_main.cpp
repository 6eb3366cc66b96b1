// Runtime case, first of two source files that both include the runtime:
// one report, one log, and counters shared by both files. Each file frees
// the block that the other one allocated.
#include <iostream>

#include "tracer.h"
#include "OverloadNewAndDelete.h"

#include "two_units.h"

int main() {
  tracer t1("main");
  int* mine = new int(2);
  int* theirs = makeNumber(5);
  std::cout << *mine + *theirs << "\n";
  delete theirs;
  releaseNumber(mine);
  return 0;
}
