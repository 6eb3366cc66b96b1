// Runtime case: eight threads, each making the number of traced calls given
// as the first argument (default 1000000), every call with one allocation
// and its release. threads.sh checks the counts and that the records of
// each thread nest, held and streamed as text and as JSON; tsan.sh runs it
// under ThreadSanitizer.
#include <cstdlib>
#include <thread>
#include <vector>

#include "tracer.h"
#include "OverloadNewAndDelete.h"

static void step(int value) {
  tracer t1("step");
  int* number = new int(value);
  delete number;
}

static void worker(long calls) {
  tracer t1("worker");
  for (long i = 0; i < calls; ++i)
    step(static_cast<int>(i));
}

int main(int argc, char** argv) {
  const long calls = argc > 1 ? std::atol(argv[1]) : 1000000;
  tracer t1("main");
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i)
    threads.emplace_back(worker, calls);
  for (std::thread& thread : threads)
    thread.join();
  return 0;
}
