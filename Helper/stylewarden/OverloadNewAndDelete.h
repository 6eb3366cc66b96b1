// OverloadNewAndDelete.h: counts the program's allocations and deallocations
//   and prints, when the program ends, the trace, both counts and a verdict
//   on memory leaks; after a leak verdict, where the blocks still allocated
//   were allocated.
//
// Module Operations: the global operator new and delete are replaced by
//   versions that add 1 to the new or the delete count and pass on to malloc
//   and free; new[], delete[] and the sized forms pass on to them, as the
//   library's own do. Every call counts, a null pointer included. Counts
//   are kept per thread and summed at the report, so no allocation takes a
//   lock or shares a cache line. Each block carries 16 bytes in front of
//   it: its size with whether it is counted (the runtime's own blocks, made
//   inside a runtimeGuard, are not, wherever they are freed), and its site,
//   the innermost traced call of its thread with up to four callers. The
//   report object is made during static initialisation by the first source
//   file that includes this header, and destroyed when the last of these
//   files' static objects goes; its destructor ends the trace and prints
//   the report on standard output, then the leak table (leakTable.h) on
//   standard error when the verdict is a leak, then the profile
//   (profileReport.h) when one is asked for. Blocks allocated before the
//   report object existed and still allocated at the report belong to
//   static objects made earlier (a shared library's), which are freed after
//   the report: the counts leave them out and say so on standard error. A
//   source file that defines the program's own allocation functions defines
//   STYLEWARDEN_OWN_ALLOCATION_FUNCTIONS before including this header: it
//   gets no counting functions, and the runtime, told so at link time,
//   counts without the 16 bytes and says that the counts do not cover the
//   program's functions.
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
#include <new>
#include <string>

#include "atomics.h"
#include "leakTable.h"
#include "profileReport.h"
#include "threadState.h"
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

namespace detail {

inline long sumOverThreads(long threadState::*count) {
  long sum = 0;
  for (const threadState* state = loadAcquire(threadList()); state != nullptr; state = loadAcquire(state->next))
    sum += loadRelaxed(state->*count);
  return sum;
}

}  // namespace detail

// The counts so far, summed over every thread; the allocations of static
// initialisation are counted too.
inline long getNewCount() {
  return detail::sumOverThreads(&detail::threadState::news);
}

inline long getDeleteCount() {
  return detail::sumOverThreads(&detail::threadState::deletes);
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

// What a counted block made now tells its site and the profile.
inline void noteAllocation(threadState& state, blockHeader& header, std::size_t size) {
  if (loadRelaxed(reportProgress()) == beforeReport) {
    header.sizeAndMarks |= beforeReportMark;
    addRelaxed(blocksBeforeReport().blocks, 1L);
    addRelaxed(blocksBeforeReport().bytes, static_cast<long long>(size));
    return;
  }
  siteRecord* const site = state.siteOfAllocation();
  header.site = reinterpret_cast<unsigned long long>(site);
  if (site != nullptr) {
    bump(site->allocatedBlocks, 1L);
    bump(site->allocatedBytes, static_cast<long long>(size));
  }
  callFrame* const innermost = state.output != nullptr && state.output->profiling ? state.innermostCall() : nullptr;
  if (innermost != nullptr && innermost->function != nullptr) {
    bump(innermost->function->allocations, 1LL);
    bump(innermost->function->bytes, static_cast<long long>(size));
  }
}

// The count is taken before the memory call. A request for zero bytes gets
// a block of its own; when malloc fails, the standard exception is raised.
inline void* countedAllocation(std::size_t size) {
  threadState& state = currentThread();
  const bool counted = state.runtimeDepth == 0;
  if (counted)
    bump(state.news, 1L);
  if (programHasOwnAllocationFunctions())
    return allocateOrThrow(size);
  if (size > sizeBits - sizeof(blockHeader))
    throw std::bad_alloc();
  blockHeader* const header = static_cast<blockHeader*>(allocateOrThrow(size + sizeof(blockHeader)));
  header->sizeAndMarks = counted ? size | countedMark : size;
  header->site = 0;
  if (counted)
    noteAllocation(state, *header, size);
  return header + 1;
}

// A block freed by its site's own thread changes that thread's counts; any
// other thread adds to the site's freedElsewhere with atomic additions.
inline void noteRelease(const threadState& state, const blockHeader& header) {
  const unsigned long long marks = header.sizeAndMarks;
  const long long size = static_cast<long long>(marks & sizeBits);
  if ((marks & beforeReportMark) != 0) {
    addRelaxed(blocksBeforeReport().blocks, -1L);
    addRelaxed(blocksBeforeReport().bytes, -size);
    return;
  }
  siteRecord* const site = reinterpret_cast<siteRecord*>(header.site);
  if (site == nullptr)
    return;
  if (site->owner == &state) {
    bump(site->freedBlocks, 1L);
    bump(site->freedBytes, size);
    return;
  }
  addRelaxed(site->freedElsewhere, 1L);
  addRelaxed(site->freedBytesElsewhere, size);
}

inline void countedRelease(void* block) {
  threadState& state = currentThread();
  if (block == nullptr || programHasOwnAllocationFunctions()) {
    if (state.runtimeDepth == 0)
      bump(state.deletes, 1L);
    return std::free(block);
  }
  blockHeader* const header = static_cast<blockHeader*>(block) - 1;
  if ((header->sizeAndMarks & countedMark) != 0) {
    bump(state.deletes, 1L);
    noteRelease(state, *header);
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
// flags the program left on the stream. The trace ends first: a thread
// still running records nothing more, and a streamed trace is complete
// once the counts are printed.
inline leakReporter::~leakReporter() {
  detail::runtimeGuard guard;
  detail::storeRelease(detail::reportProgress(), detail::reportPrinted);
  detail::traceOutput& output = detail::traceOutput::get();
  output.close("exit");
  const long earlyBlocks = detail::loadAcquire(detail::blocksBeforeReport().blocks);
  const long long earlyBytes = detail::loadAcquire(detail::blocksBeforeReport().bytes);
  const long news = getNewCount() - earlyBlocks;
  const long deletes = getDeleteCount();
  std::cout << global << "\n\n"
            << "New Count = " << std::to_string(news) << "\n\nDelete Count = " << std::to_string(deletes)
            << (news == deletes ? "\n\n\nNO MEMORY LEAK FOUND :)\n\n\n" : "\n\n\nTHERE IS A MEMORY LEAK :(\n\n\n");
  std::cout.flush();
  if (news != deletes && !detail::programHasOwnAllocationFunctions())
    detail::printLeakTable(stderr);
  if (output.profiling)
    detail::writeProfile(output);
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
