// heapTuning.h: keeps the heaps of a run from shrinking between files, and
//   within a limit on the address space.
//
// Module Operations: keepHeapsFromShrinking, called once before a run's
//   files are read, has the C library keep some memory free at the top of
//   each heap instead of handing it back after every file.
//   fitThreadHeapsInAddressSpace, called once before any thread starts, has
//   the threads share the one heap under a limit on the address space
//   (ulimit -v), where a heap of their own each would not fit. Without a limit, or a library that allows it, each does nothing.
//   addressSpaceRoom is what such a limit leaves free now (the largest
//   size_t without one).
// Build Process: part of the stylewarden_workers library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef HEAPTUNING_H
#define HEAPTUNING_H

#include <cstddef>

void keepHeapsFromShrinking();
void fitThreadHeapsInAddressSpace();
std::size_t addressSpaceRoom();

#endif
