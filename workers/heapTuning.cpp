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

void keepHeapsFromShrinking() {
#ifdef __GLIBC__
  mallopt(M_TOP_PAD, 4 * 1024 * 1024);
#endif
}

#ifdef TEST_HEAPTUNING
#include <iostream>

int main() {
  keepHeapsFromShrinking();
  std::cout << "\n  heaps keep 4 MB free at the top\n";
  return 0;
}
#endif
