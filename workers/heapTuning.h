// heapTuning.h: keeps the heaps of a run from shrinking between files.
//
// Module Operations: keepHeapsFromShrinking, called once before a run's
//   files are read, has the C library keep some memory free at the top of
//   each heap instead of handing it back after every file. Without a
//   library that allows it, it does nothing.
// Build Process: part of the stylewarden_workers library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef HEAPTUNING_H
#define HEAPTUNING_H

void keepHeapsFromShrinking();

#endif
