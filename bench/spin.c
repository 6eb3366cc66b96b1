/* spin.c: fixed CPU work for the benchmark's machine ceiling.
 *
 * Usage: spin TURNS START_NS
 *   Waits (busy) until CLOCK_MONOTONIC reaches START_NS, then runs TURNS
 *   turns of a loop that touches no memory beyond one cache line and makes
 *   no system call, and exits. measure.py starts n of them on n CPUs with
 *   one START_NS, so that their work begins together whatever the time it
 *   takes to start each. */
#include <stdlib.h>
#include <time.h>

static long long now_ns(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

int main(int argc, char** argv) {
  if (argc != 3)
    return 2;
  const unsigned long long turns = strtoull(argv[1], NULL, 10);
  const long long start = strtoll(argv[2], NULL, 10);
  while (now_ns() < start) {
  }
  volatile unsigned long long total = 0;
  for (unsigned long long i = 0; i < turns; ++i)
    total += i;
  return 0;
}
