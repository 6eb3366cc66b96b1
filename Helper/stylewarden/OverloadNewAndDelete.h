// OverloadNewAndDelete.h: counts the program's allocations and deallocations
//   and prints, when the program ends, the trace log, both counts and a
//   verdict on memory leaks.
//
// Module Operations: the global operator new and delete are replaced by
//   versions that add 1 to the new or the delete count and pass on to malloc
//   and free; new[], delete[] and the sized forms pass on to them, as the
//   library's own do. Every call counts, a null pointer included. Each block
//   carries 16 bytes in front of it: its size and whether it is counted (the
//   runtime's own blocks, made inside a runtimeGuard, are not, wherever they
//   are freed). The report object is made during static initialisation by
//   the first source file that includes this header, after the trace log,
//   and destroyed when the last of these files' static objects goes; its
//   destructor closes the trace and prints the report. Blocks allocated
//   before the report object existed and still allocated at the report
//   belong to static objects made earlier (a shared library's), which are
//   freed after the report: the counts leave them out and say so on
//   standard error. A source file that defines the program's own allocation
//   functions defines STYLEWARDEN_OWN_ALLOCATION_FUNCTIONS before including
//   this header: it gets no counting functions, and the runtime, told so at
//   link time, counts without the 16 bytes and says in the report that the
//   counts do not cover the program's functions.
// Build Process: header only; copies include it as
//   <stylewarden/OverloadNewAndDelete.h> with -I <Helper>. Every source
//   file of a program may include it: the allocation functions are weak
//   definitions and the rest is inline, so the linked program holds one of
//   each.
// Maintenance History: kept in version control.
// Language: C++11 and later (g++, clang++)   Platform: Linux
//   Application: Stylewarden

#ifndef STYLEWARDEN_OVERLOADNEWANDDELETE_H
#define STYLEWARDEN_OVERLOADNEWANDDELETE_H

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <new>
#include <string>

#include "atomics.h"
#include "tracer.h"

// Defined (weakly, so any number of files may) only by a source file with
// allocation functions of its own; its address is null in any other program.
// The definition has a name of its own, so that even in that file the
// compiler cannot know the address is set: the linker decides.
extern "C" void stylewarden__own_allocation_functions() __attribute__((weak));
#ifdef STYLEWARDEN_OWN_ALLOCATION_FUNCTIONS
namespace stylewarden {
namespace detail {
__attribute__((weak)) void ownAllocationFunctionsMark() __asm__("stylewarden__own_allocation_functions");
__attribute__((weak)) void ownAllocationFunctionsMark() {}
}  // namespace detail
}  // namespace stylewarden
#endif

namespace stylewarden {

// Constant-initialised: zero before any code of the program runs, so the
// allocations of static initialisation are counted too. Changed only by
// atomic operations, so that threads allocating at once lose no count.
inline long& getNewCount() {
  static long newCount = 0;
  return newCount;
}

inline long& getDeleteCount() {
  static long deleteCount = 0;
  return deleteCount;
}

namespace detail {

inline bool programHasOwnAllocationFunctions() {
  return &stylewarden__own_allocation_functions != nullptr;
}

// Where the program stands with respect to the report object.
const int beforeReport = 0;
const int reportMade = 1;
const int reportPrinted = 2;

inline int& reportProgress() {
  static int stage = beforeReport;
  return stage;
}

// The 16 bytes in front of every block.
struct blockHeader {
  unsigned long long sizeAndMarks;
  unsigned long long site;
};

const unsigned long long countedMark = 1ULL << 63;
const unsigned long long beforeReportMark = 1ULL << 62;
const unsigned long long sizeBits = beforeReportMark - 1;

// The counted blocks allocated before the report object, still allocated.
struct earlyBlocks {
  long blocks;
  long long bytes;
};

inline earlyBlocks& blocksBeforeReport() {
  static earlyBlocks early = {0, 0};
  return early;
}

inline void* allocateOrThrow(std::size_t size) {
  void* const block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr)
    throw std::bad_alloc();
  return block;
}

// The count is taken before the memory call. A request for zero bytes gets
// a block of its own; when malloc fails, the standard exception is raised.
inline void* countedAllocation(std::size_t size) {
  const bool counted = runtimeDepth() == 0;
  if (counted)
    addRelaxed(getNewCount(), 1L);
  if (programHasOwnAllocationFunctions())
    return allocateOrThrow(size);
  if (size > sizeBits - sizeof(blockHeader))
    throw std::bad_alloc();
  blockHeader* const header = static_cast<blockHeader*>(allocateOrThrow(size + sizeof(blockHeader)));
  header->sizeAndMarks = size;
  header->site = 0;
  if (counted)
    header->sizeAndMarks |= countedMark;
  if (counted && loadRelaxed(reportProgress()) == beforeReport) {
    header->sizeAndMarks |= beforeReportMark;
    addRelaxed(blocksBeforeReport().blocks, 1L);
    addRelaxed(blocksBeforeReport().bytes, static_cast<long long>(size));
  }
  return header + 1;
}

inline void countedRelease(void* block) {
  if (block == nullptr || programHasOwnAllocationFunctions()) {
    if (runtimeDepth() == 0)
      addRelaxed(getDeleteCount(), 1L);
    return std::free(block);
  }
  blockHeader* const header = static_cast<blockHeader*>(block) - 1;
  const unsigned long long marks = header->sizeAndMarks;
  if ((marks & countedMark) != 0)
    addRelaxed(getDeleteCount(), 1L);
  if ((marks & beforeReportMark) != 0) {
    addRelaxed(blocksBeforeReport().blocks, -1L);
    addRelaxed(blocksBeforeReport().bytes, -static_cast<long long>(marks & sizeBits));
  }
  std::free(header);
}

}  // namespace detail

class leakReporter {
public:
  leakReporter();
  ~leakReporter();
  leakReporter(const leakReporter&) = delete;
  leakReporter& operator=(const leakReporter&) = delete;

private:
  void printNotes(long earlyBlocks, long long earlyBytes) const;

  tracer global;
};

inline leakReporter::leakReporter() : global("global", detail::runtimeTracerTag()) {
  detail::storeRelease(detail::reportProgress(), detail::reportMade);
}

// The report; the exit record of "global" comes after it and is never shown.
// The counts are written by to_string, so they are decimal whatever format
// flags the program left on the stream. The trace is closed under its lock:
// a thread still running records nothing more, and a streamed trace is
// complete once the counts are printed.
inline leakReporter::~leakReporter() {
  detail::runtimeGuard guard;
  detail::storeRelease(detail::reportProgress(), detail::reportPrinted);
  const long earlyBlocks = detail::loadAcquire(detail::blocksBeforeReport().blocks);
  const long long earlyBytes = detail::loadAcquire(detail::blocksBeforeReport().bytes);
  const long news = detail::loadAcquire(getNewCount()) - earlyBlocks;
  const long deletes = detail::loadAcquire(getDeleteCount());
  detail::traceSink& sink = detail::traceSink::get();
  {
    std::lock_guard<std::mutex> hold(sink.lock);
    sink.close("global");
    std::cout << global << "\n\n"
              << "New Count = " << std::to_string(news) << "\n\nDelete Count = " << std::to_string(deletes)
              << (news == deletes ? "\n\n\nNO MEMORY LEAK FOUND :)\n\n\n" : "\n\n\nTHERE IS A MEMORY LEAK :(\n\n\n");
    std::cout.flush();
  }
  printNotes(earlyBlocks, earlyBytes);
}

// What the counts leave out, on standard error.
inline void leakReporter::printNotes(long earlyBlocks, long long earlyBytes) const {
  if (earlyBlocks != 0)
    std::fprintf(stderr,
                 "stylewarden: %ld blocks (%lld bytes) of static objects made before the report object are "
                 "still allocated; they are freed after the report, and the counts leave them out\n",
                 earlyBlocks, earlyBytes);
  if (detail::programHasOwnAllocationFunctions())
    std::fprintf(stderr,
                 "stylewarden: the program has allocation functions of its own; the counts do not cover the "
                 "blocks they serve\n");
}

namespace detail {

// The one report object, made by the first of the program's files that
// includes this header and destroyed with the last of them (the counter is
// constant-initialised, so it is right whichever file comes first).
inline int& reportUsers() {
  static int users = 0;
  return users;
}

inline leakReporter*& reportObject() {
  static leakReporter* object = nullptr;
  return object;
}

class reportLifetime {
public:
  reportLifetime();
  ~reportLifetime();
  reportLifetime(const reportLifetime&) = delete;
  reportLifetime& operator=(const reportLifetime&) = delete;
};

inline reportLifetime::reportLifetime() {
  if (addAcquireRelease(reportUsers(), 1) != 0)
    return;
  runtimeGuard guard;
  reportObject() = new leakReporter();
}

inline reportLifetime::~reportLifetime() {
  if (addAcquireRelease(reportUsers(), -1) != 1)
    return;
  runtimeGuard guard;
  delete reportObject();
}

}  // namespace detail

namespace {
// This file's share in the report object's life.
const detail::reportLifetime stylewarden__reportLifetime;
}  // namespace

}  // namespace stylewarden

#ifndef STYLEWARDEN_OWN_ALLOCATION_FUNCTIONS
// Replacement functions may not be inline; weak definitions let every
// object file carry one and the linker keep a single copy. The array and
// sized forms pass on to the plain ones, as the library's own do.
__attribute__((weak)) void* operator new(std::size_t size) {
  return ::stylewarden::detail::countedAllocation(size);
}

__attribute__((weak)) void operator delete(void* block) noexcept {
  ::stylewarden::detail::countedRelease(block);
}

__attribute__((weak)) void* operator new[](std::size_t size) {
  return ::operator new(size);
}

__attribute__((weak)) void operator delete[](void* block) noexcept {
  ::operator delete(block);
}

// The sized forms, called by C++14 and later for objects of known size.
__attribute__((weak)) void operator delete(void* block, std::size_t) noexcept {
  ::operator delete(block);
}

__attribute__((weak)) void operator delete[](void* block, std::size_t) noexcept {
  ::operator delete[](block);
}
#endif

#endif
