// Runtime case: an exception leaves two traced functions; both still write
// their ending records while it passes, and main catches it.
#include <iostream>

#include "tracer.h"
#include "OverloadNewAndDelete.h"

struct failure {};

static void thrower() {
  tracer t1("thrower");
  throw failure();
}

static void passer() {
  tracer t1("passer");
  thrower();
  std::cout << "not reached\n";
}

int main() {
  tracer t1("main");
  try {
    passer();
  } catch (const failure&) {
    std::cout << "caught\n";
  }
  return 0;
}
