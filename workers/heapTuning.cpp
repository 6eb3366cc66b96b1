// heapTuning.cpp: the glibc setting behind keepHeapsFromShrinking.
//
// Module Operations: with glibc a heap that shrinks after each file grows
//   again for the next: on one worker that is a brk call and fresh page
//   faults for every file (83 of the 293 faults of a rule check over
//   googletest); on many, every change of a worker's heap takes the
//   process's memory-map lock, which stalls the page faults of all the
//   others (183 mprotect calls in a rule check over 208 files on 15 CPUs, 33
//   after; annotating the same files on 15 workers took 30 ms instead of
//   52). Keeping 4 MB free at the top of a heap stops the churn.
// Build Process: part of the stylewarden_workers library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "heapTuning.h"

// Any library header defines __GLIBC__ under glibc.
#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#endif

void keepHeapsFromShrinking() {
#ifdef __GLIBC__
  mallopt(M_TOP_PAD, 4 * 1024 * 1024);
#endif
}

#ifdef __linux__
// The address space the process holds now, from the first field of
// /proc/self/statm (in pages); 0 when it can't be read.
static std::size_t addressSpaceInUse() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr)
    return 0;
  unsigned long pages = 0;
  const bool read = std::fscanf(statm, "%lu", &pages) == 1;
  std::fclose(statm);
  const long page = sysconf(_SC_PAGESIZE);
  return read && page > 0 ? static_cast<std::size_t>(pages) * static_cast<std::size_t>(page) : 0;
}
#endif

std::size_t addressSpaceRoom() {
  const std::size_t unlimited = static_cast<std::size_t>(-1);
#ifdef __linux__
  struct rlimit limit;
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
    return unlimited;
  const std::size_t inUse = addressSpaceInUse();
  const std::size_t limitBytes = static_cast<std::size_t>(limit.rlim_cur);
  return limitBytes > inUse ? limitBytes - inUse : 0;
#else
  return unlimited;
#endif
}

// glibc gives each new thread a heap of its own, up to eight per processor,
// and each reserves 64 MB of address space at once (128 MB while it is
// made): under "ulimit -v 400000", 64 workers found no room for theirs, and
// a thread whose heap can't be made, however few are let be made, gets a
// mapping of its own for every allocation, until the memory runs out on
// small headers (letting half the room's worth be made still failed so,
// when a late thread met memory the others held). Under a limit every
// thread shares the one heap there is: it grows only by what is used.
void fitThreadHeapsInAddressSpace() {
#ifdef __GLIBC__
  if (addressSpaceRoom() != static_cast<std::size_t>(-1))
    mallopt(M_ARENA_MAX, 1);
#endif
}

#ifdef TEST_HEAPTUNING
#include <iostream>

int main() {
  keepHeapsFromShrinking();
  fitThreadHeapsInAddressSpace();
  std::cout << "\n  heaps keep 4 MB free at the top, and fit a limit on the address space\n";
  return 0;
}
#endif
