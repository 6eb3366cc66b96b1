// Runtime case: planted leaks in known functions, each with exact blocks
// and bytes: a loop in build, called from left (3 blocks of 4 bytes) and
// from right (2 blocks); 40 bytes lost in forget; 10 bytes lost in a thread;
// 16 bytes allocated before main by a static object's initialiser, outside
// any traced function. Everything else is freed. leak_sites.sh compares the
// table on standard error, and the functions valgrind blames.
#include <thread>

#include "tracer.h"
#include "OverloadNewAndDelete.h"

static int* const early = new int[4];

static void build(int count) {
  tracer t1("build");
  for (int value = 0; value < count; ++value) {
    int* const lost = new int(value);
    static_cast<void>(lost);
  }
  delete new int(0);
}

static void left() {
  tracer t1("left");
  build(3);
}

static void right() {
  tracer t1("right");
  build(2);
}

static void forget() {
  tracer t1("forget");
  char* const text = new char[40];
  text[0] = '\0';
}

static void worker() {
  tracer t1("worker");
  char* const bytes = new char[10];
  bytes[0] = '\0';
}

int main() {
  tracer t1("main");
  early[0] = 1;
  left();
  right();
  forget();
  std::thread(worker).join();
  return 0;
}
