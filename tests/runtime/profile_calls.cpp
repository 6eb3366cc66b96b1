// Runtime case for the profile: known call counts (leaf 1000 times, a
// recursion of 51 calls made 3 times), functions that sleep (sleeper twice
// for 30 ms, a recursion three deep that sleeps 10 ms at each level), and
// allocations in known frames (allocator 5 blocks of 8 bytes, its callee
// helper 2 of 100). The program measures the wall time of the sleeping
// calls itself and prints it, for profile.sh to compare.
#include <chrono>
#include <cstdio>
#include <thread>

#include "tracer.h"
#include "OverloadNewAndDelete.h"

static double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

static void leaf() {
  tracer t1("leaf");
}

static void loop() {
  tracer t1("loop");
  for (int call = 0; call < 1000; ++call)
    leaf();
}

static int recurse(int depth) {
  tracer t1("recurse");
  return depth == 0 ? 0 : recurse(depth - 1) + 1;
}

static void sleeper() {
  tracer t1("sleeper");
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
}

static double napping() {
  tracer t1("napping");
  double slept = 0;
  for (int nap = 0; nap < 2; ++nap) {
    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    sleeper();
    slept += millisecondsSince(start);
  }
  return slept;
}

static void sleepyRecurse(int depth) {
  tracer t1("sleepyRecurse");
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (depth > 0)
    sleepyRecurse(depth - 1);
}

static void helper() {
  tracer t1("helper");
  for (int block = 0; block < 2; ++block)
    delete[] new char[100];
}

static void allocator() {
  tracer t1("allocator");
  for (int block = 0; block < 5; ++block)
    delete[] new char[8];
  helper();
}

int main() {
  tracer t1("main");
  loop();
  const std::chrono::steady_clock::time_point roundsStart = std::chrono::steady_clock::now();
  for (int round = 0; round < 3; ++round)
    recurse(50);
  const double rounds = millisecondsSince(roundsStart);
  const std::chrono::steady_clock::time_point napStart = std::chrono::steady_clock::now();
  const double slept = napping();
  const double napped = millisecondsSince(napStart);
  const std::chrono::steady_clock::time_point recursionStart = std::chrono::steady_clock::now();
  sleepyRecurse(2);
  const double recursed = millisecondsSince(recursionStart);
  allocator();
  std::printf("measured sleeper %.3f napping %.3f sleepyRecurse %.3f recurse %.3f\n", slept, napped, recursed, rounds);
  return 0;
}
