// Runtime case: a thread that is still making traced calls and allocations
// when main returns. The report is printed whole and the program exits with
// status 0; what the thread records after the report is dropped.
#include <atomic>
#include <thread>

#include "tracer.h"
#include "OverloadNewAndDelete.h"

static std::atomic<long> stepsMade(0);

static void step() {
  tracer t1("step");
  int* number = new int(1);
  delete number;
  stepsMade.fetch_add(1);
}

static void spin() {
  tracer t1("spin");
  for (;;)
    step();
}

int main() {
  tracer t1("main");
  std::thread(spin).detach();
  while (stepsMade.load() < 1000)
    std::this_thread::yield();
  return 0;
}
