// OverloadNewAndDelete.h: counts the program's allocations and deallocations
//   and prints, when the program ends, the trace log, both counts and a
//   verdict on memory leaks.
//
// Module Operations: the global operator new, new[], delete and delete[]
//   (with the sized forms of delete) are replaced by versions that add 1 to
//   newCount or deleteCount and pass on to malloc and free; every call
//   counts, a null pointer included. Work of the runtime itself (inside a
//   runtimeGuard) is not counted. The counters are atomic, so threads that
//   allocate at once lose no count. globalReporter is made during static
//   initialisation, after the trace log; its destructor closes the trace
//   (a streamed one is then complete) and prints the report.
// Build Process: header only; annotated sources include it as
//   "../Helper/OverloadNewAndDelete.h". Every source file of a program may
//   include it: the allocation functions are weak definitions and the rest
//   is inline, so the linked program holds one of each.
// Maintenance History: kept in version control.
// Language: C++17 (g++, clang++)   Platform: Linux   Application: Stylewarden

#ifndef OVERLOADNEWANDDELETE_H
#define OVERLOADNEWANDDELETE_H

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <iostream>
#include <new>
#include <string>

#include "tracer.h"

// Constant-initialised: zero before any code of the program runs, so the
// allocations of static initialisation are counted too. Atomic, so that
// threads allocating at once lose no count; a long in all other respects.
inline std::atomic<long>& getNewCount() {
  static std::atomic<long> newCount(0);
  return newCount;
}

inline std::atomic<long>& getDeleteCount() {
  static std::atomic<long> deleteCount(0);
  return deleteCount;
}

// The count is taken before the memory call. A request for zero bytes gets
// a block of its own; when malloc fails, the standard exception is raised.
inline void* countedAllocation(std::size_t size) {
  if (runtimeDepth() == 0)
    getNewCount().fetch_add(1, std::memory_order_relaxed);
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr)
    throw std::bad_alloc();
  return block;
}

inline void countedRelease(void* block) {
  if (runtimeDepth() == 0)
    getDeleteCount().fetch_add(1, std::memory_order_relaxed);
  std::free(block);
}

// Replacement functions may not be inline; weak definitions let every
// object file carry one and the linker keep a single copy.
__attribute__((weak)) void* operator new(std::size_t size) {
  return countedAllocation(size);
}

__attribute__((weak)) void* operator new[](std::size_t size) {
  return countedAllocation(size);
}

__attribute__((weak)) void operator delete(void* block) noexcept {
  countedRelease(block);
}

__attribute__((weak)) void operator delete[](void* block) noexcept {
  countedRelease(block);
}

// The sized forms, called by C++14 and later for objects of known size.
__attribute__((weak)) void operator delete(void* block, std::size_t) noexcept {
  countedRelease(block);
}

__attribute__((weak)) void operator delete[](void* block, std::size_t) noexcept {
  countedRelease(block);
}

class leakReporter {
public:
  leakReporter();
  ~leakReporter();

private:
  tracer global;
};

inline leakReporter::leakReporter() : global("global", runtimeTracerTag()) {}

// The report; the exit record of "global" comes after it and is never shown.
// The counts are written by to_string, so they are decimal whatever format
// flags the program left on the stream. The trace is closed under its lock:
// a thread still running records nothing more, and a streamed trace is
// complete once the counts are printed.
inline leakReporter::~leakReporter() {
  runtimeGuard guard;
  const long news = getNewCount().load();
  const long deletes = getDeleteCount().load();
  traceSink& sink = traceSink::get();
  std::lock_guard<std::mutex> hold(sink.lock);
  sink.close("global");
  std::cout << global << "\n\n"
            << "New Count = " << std::to_string(news) << "\n\nDelete Count = " << std::to_string(deletes)
            << (news == deletes ? "\n\n\nNO MEMORY LEAK FOUND :)\n\n\n" : "\n\n\nTHERE IS A MEMORY LEAK :(\n\n\n");
  std::cout.flush();
}

// The one report object; an inline variable, so all source files share it.
inline const leakReporter globalReporter;

#endif
