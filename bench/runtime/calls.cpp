// calls.cpp: a call-heavy program for the runtime benchmark. A recursive
// function (the Fibonacci recursion) makes fib(n) calls, each traced and each
// with one allocation and its release; n is the first argument (default 25,
// 242785 calls), the number of threads that each compute it at once the
// second (default 1). Built with the runtime headers of the revision under
// test, and with headers that trace and count nothing.
//
// Module Operations: main prints the number of traced calls per thread on
//   standard error; the runtime prints its report at exit.
// Build Process: bench/runtime.sh compiles it with -O2 against each runtime.
// Maintenance History: kept in version control.
// Language: C++11   Platform: Linux   Application: Stylewarden
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "tracer.h"
#include "OverloadNewAndDelete.h"

static long fib(int n, long& calls) {
  tracer t1("fib");
  ++calls;
  int* scratch = new int(n);
  const long value = *scratch < 2 ? *scratch : fib(*scratch - 1, calls) + fib(*scratch - 2, calls);
  delete scratch;
  return value;
}

// Counts on its own stack: threads writing neighbouring longs would share a
// cache line.
static void compute(int n, long* calls) {
  long made = 0;
  fib(n, made);
  *calls = made;
}

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 25;
  const int threads = argc > 2 ? std::atoi(argv[2]) : 1;
  std::vector<long> calls(threads, 0);
  if (threads == 1) {
    compute(n, &calls[0]);
  } else {
    std::vector<std::thread> running;
    for (int thread = 0; thread < threads; ++thread)
      running.push_back(std::thread(compute, n, &calls[thread]));
    for (std::thread& thread : running)
      thread.join();
  }
  std::fprintf(stderr, "calls %ld threads %d\n", calls[0], threads);
  return 0;
}
