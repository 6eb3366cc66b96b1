// allocations.cpp: an allocation-heavy program for the runtime benchmark:
// one traced call that allocates and frees one int as many times as the
// first argument asks (default 2000000), so that the cost of counting a
// block and naming its site can be told from the cost of a traced call.
//
// Module Operations: main prints the number of allocations on standard
//   error; the runtime prints its report at exit.
// Build Process: bench/runtime.sh compiles it with -O2 against each runtime.
// Maintenance History: kept in version control.
// Language: C++11   Platform: Linux   Application: Stylewarden
#include <cstdio>
#include <cstdlib>

#include "tracer.h"
#include "OverloadNewAndDelete.h"

// Written through a volatile pointer, so that no allocation is left out.
static int* volatile kept = nullptr;

static void churn(long count) {
  tracer t1("churn");
  for (long made = 0; made < count; ++made) {
    kept = new int(static_cast<int>(made));
    delete kept;
  }
}

int main(int argc, char** argv) {
  const long count = argc > 1 ? std::atol(argv[1]) : 2000000;
  churn(count);
  std::fprintf(stderr, "allocations %ld\n", count);
  return 0;
}
