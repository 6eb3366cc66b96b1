// Runtime case: four threads, each making the number of traced calls given
// as the first argument (default 100000), every call with one allocation
// and its release. threads.sh checks the counts, the records and the JSON
// trace; tsan.sh runs it under ThreadSanitizer.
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
  const long calls = argc > 1 ? std::atol(argv[1]) : 100000;
  tracer t1("main");
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i)
    threads.emplace_back(worker, calls);
  for (std::thread& thread : threads)
    thread.join();
  return 0;
}
