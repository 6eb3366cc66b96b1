// calls.cpp: a call-heavy program for the runtime benchmark. A recursive
// function (the Fibonacci recursion) makes fib(n) calls, each traced and each
// with one allocation and its release; n is the first argument (default 25,
// 242785 calls). Built with the runtime headers of the revision under test.
//
// Module Operations: main prints the number of traced calls on standard
//   error; the runtime prints its report at exit.
// Build Process: bench/runtime.sh compiles it with -O2 against each runtime.
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux   Application: Stylewarden
#include <cstdio>
#include <cstdlib>

#include "tracer.h"
#include "OverloadNewAndDelete.h"

static long calls = 0;

static long fib(int n) {
  tracer t1("fib");
  ++calls;
  int* scratch = new int(n);
  const long value = *scratch < 2 ? *scratch : fib(*scratch - 1) + fib(*scratch - 2);
  delete scratch;
  return value;
}

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 25;
  const long value = fib(n);
  std::fprintf(stderr, "calls %ld value %ld\n", calls, value);
  return 0;
}
