// threadState.h: what the runtime keeps for each thread: its open traced
//   calls, its buffer of records, its counts and its tables.
//
// Module Operations: every thread that traces or allocates gets a
//   threadState on first use (currentThread), kept in one list that is
//   never shortened; a state whose thread has ended with no call open is
//   taken again by the next new thread. The open calls are callFrames in
//   chunks of 1024 that never move, so a tracer keeps a pointer to its
//   frame and a reader at exit or after a crash may walk them. Records are
//   written into the thread's 64 KB buffer without any lock: the owner
//   publishes each whole record by a release store of committed; whoever
//   holds the output's lock (the owner when the buffer is full, the
//   flusher, the end of the trace) moves what is committed and not yet
//   drained to the destination. Fields that other threads read are written
//   with atomic stores; the rest is the owner's.
// Build Process: header only, included by traceOutput.h.
// Maintenance History: kept in version control.
// Language: C++11 and later   Platform: Linux   Application: Stylewarden

#ifndef STYLEWARDEN_THREADSTATE_H
#define STYLEWARDEN_THREADSTATE_H

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sstream>

#include "atomics.h"
#include "callTables.h"
#include "recordText.h"
#include "traceClock.h"

namespace stylewarden {
namespace detail {

class traceOutput;
class threadState;

const unsigned frameChunkSize = 1024;
const unsigned frameChunks = 1024;
const std::size_t recordBufferSize = 1 << 16;
const unsigned siteCacheSize = 256;
const unsigned recordHeadCacheSize = 64;
const unsigned recordHeadRoom = 64;

// The heads of a function's records, made once: in a JSON trace the head of
// its events up to the timestamp (first), in the text forms "\nstarting:
// name at time: " (first) and "\nending: name at time: " (second).
struct recordHeads {
  const char* name;
  unsigned firstLength;  // 0: the heads are longer than their room
  unsigned secondLength;
  char first[recordHeadRoom];
  char second[recordHeadRoom];
};

// One open traced call. name, startedAt and the three flags are read by
// other threads when the trace ends.
struct callFrame {
  const char* name;
  std::size_t nameLength;
  long long startedAt;
  long long childTime;
  siteRecord* site;
  functionRecord* function;
  std::ostringstream* pieces;
  threadState* owner;
  unsigned index;
  unsigned char recorded;
  unsigned char closed;
  unsigned char runtimeOwn;
};

class threadState {
public:
  threadState();
  threadState(const threadState&) = delete;
  threadState& operator=(const threadState&) = delete;

  // The frame of a new call, filled by the caller and then published; null
  // when no memory is left or the calls nest a million deep.
  callFrame* push();
  void publish(callFrame& frame);
  // Ends frame; frames below it that ended out of order go with it.
  void pop(callFrame& frame);
  callFrame* frameAt(unsigned frameIndex) const;
  // The innermost open call of the program, null outside any.
  callFrame* innermostCall() const;
  // The leak site of a block allocated now.
  siteRecord* siteOfAllocation();
  siteRecord* outsideSite();

  // Where to write a record of at most room bytes (room below half the
  // buffer); commit publishes it.
  char* reserve(std::size_t room);
  void commit(const char* end);

  // The heads of the records of name, made on first use.
  const recordHeads& recordHeadsOf(const char* name, bool json);

  // Takes the state for the calling thread (a new one or one given back).
  void takeFor(unsigned threadNumber, long processNumber, long long traceOrigin);
  void writeTail(long processNumber);

  int runtimeDepth;
  unsigned programDepth;
  unsigned depth;
  callFrame* top;
  traceOutput* output;
  traceClock clock;
  long news;
  long deletes;
  std::size_t committed;
  std::size_t drained;
  unsigned number;
  long kernelThread;
  char mark[32];
  unsigned markLength;
  char tail[64];
  unsigned tailLength;
  timestampText lastTimestamp;
  secondText currentSecond;
  callTables tables;
  siteRecord* outside;
  threadState* next;
  int released;

private:
  callFrame* addFrameChunk(unsigned chunk);
  siteRecord* childSite(siteRecord* caller, const char* name);
  siteRecord* siteFromBelow(callFrame& innermost);

  struct siteCacheEntry {
    const siteRecord* caller;
    const char* name;
    siteRecord* site;
  };
  siteCacheEntry siteCache[siteCacheSize];
  recordHeads heads[recordHeadCacheSize];

  callFrame* chunks[frameChunks];

public:
  char records[recordBufferSize];
};

inline threadState::threadState()
    : runtimeDepth(0), programDepth(0), depth(0), top(nullptr), output(nullptr), clock(0), news(0), deletes(0),
      committed(0), drained(0), number(0), kernelThread(0), mark(), markLength(0), tail(), tailLength(0), lastTimestamp(), currentSecond(), tables(),
      outside(nullptr), next(nullptr), released(0), siteCache(), heads(), chunks() {}

inline void threadState::takeFor(unsigned threadNumber, long processNumber, long long traceOrigin) {
  runtimeDepth = 0;
  programDepth = 0;
  clock = traceClock(traceOrigin);
  number = threadNumber;
  kernelThread = system::kernelThreadNumber();
  if (kernelThread == 0)
    kernelThread = threadNumber;
  markLength = writeThreadMark(mark, threadNumber);
  writeTail(processNumber);
}

inline void threadState::writeTail(long processNumber) {
  tailLength = writeEventTail(tail, processNumber, kernelThread);
}

inline callFrame* threadState::addFrameChunk(unsigned chunk) {
  callFrame* const frames = static_cast<callFrame*>(std::calloc(frameChunkSize, sizeof(callFrame)));
  if (frames != nullptr)
    storeRelease(chunks[chunk], frames);
  return frames;
}

inline callFrame* threadState::frameAt(unsigned frameIndex) const {
  callFrame* const chunk = loadAcquire(chunks[frameIndex / frameChunkSize]);
  return chunk == nullptr ? nullptr : chunk + frameIndex % frameChunkSize;
}

inline callFrame* threadState::push() {
  const unsigned frameIndex = depth;
  if (frameIndex >= frameChunkSize * frameChunks)
    return nullptr;
  callFrame* chunk = chunks[frameIndex / frameChunkSize];
  if (chunk == nullptr && (chunk = addFrameChunk(frameIndex / frameChunkSize)) == nullptr)
    return nullptr;
  callFrame* const frame = chunk + frameIndex % frameChunkSize;
  frame->index = frameIndex;
  frame->owner = this;
  frame->childTime = 0;
  frame->site = nullptr;
  frame->function = nullptr;
  frame->pieces = nullptr;
  storeRelaxed(frame->closed, static_cast<unsigned char>(0));
  return frame;
}

inline void threadState::publish(callFrame& frame) {
  storeRelease(depth, frame.index + 1);
  top = &frame;
}

// The frame below a closed one is usually the one before it in the chunk.
inline void threadState::pop(callFrame& frame) {
  storeRelaxed(frame.closed, static_cast<unsigned char>(1));
  if (&frame != top)
    return;
  unsigned open = frame.index;
  callFrame* below = open % frameChunkSize != 0 ? &frame - 1 : (open > 0 ? frameAt(open - 1) : nullptr);
  while (below != nullptr && below->closed != 0) {
    --open;
    below = open > 0 ? frameAt(open - 1) : nullptr;
  }
  storeRelease(depth, open);
  top = below;
}

inline callFrame* threadState::innermostCall() const {
  return top != nullptr && top->runtimeOwn == 0 ? top : nullptr;
}

inline siteRecord* threadState::outsideSite() {
  if (outside == nullptr) {
    const siteKey nowhere = siteKey();
    outside = tables.site(nowhere, this);
  }
  return outside;
}

// The site of a call of name made from a call whose site is caller: name,
// then up to four names of the caller's site. A small cache in front of
// the table finds it in a few instructions when the same call repeats.
inline siteRecord* threadState::childSite(siteRecord* caller, const char* name) {
  siteCacheEntry& entry = siteCache[(hashOfPointer(caller) ^ hashOfPointer(name)) & (siteCacheSize - 1)];
  if (entry.caller == caller && entry.name == name && entry.site != nullptr)
    return entry.site;
  siteKey key = siteKey();
  key.names[key.length++] = name;
  const unsigned callers = caller == nullptr ? 0 : caller->key.length;
  for (unsigned index = 0; index < callers && key.length < siteNames; ++index)
    key.names[key.length++] = caller->key.names[index];
  siteRecord* const site = tables.site(key, this);
  entry.caller = caller;
  entry.name = name;
  entry.site = site;
  return site;
}

// The innermost call and up to four callers above it, as far as the
// report's own frame. Each open call finds its site once, from its
// caller's, when it or a call inside it first allocates.
inline siteRecord* threadState::siteOfAllocation() {
  callFrame* const innermost = innermostCall();
  if (innermost == nullptr)
    return outsideSite();
  if (innermost->site != nullptr)
    return innermost->site;
  const callFrame* const caller = innermost->index % frameChunkSize != 0 ? innermost - 1 : nullptr;
  if (caller != nullptr && caller->site != nullptr && caller->closed == 0 && caller->runtimeOwn == 0) {
    innermost->site = childSite(caller->site, innermost->name);
    return innermost->site;
  }
  return siteFromBelow(*innermost);
}

// Walks down to the nearest call whose site is known (or the bottom), then
// finds the sites upwards.
inline siteRecord* threadState::siteFromBelow(callFrame& innermost) {
  unsigned lowest = innermost.index;
  while (lowest > 0) {
    const callFrame* const below = frameAt(lowest - 1);
    if (below->runtimeOwn != 0 || (below->closed == 0 && below->site != nullptr))
      break;
    --lowest;
  }
  const callFrame* const resolved = lowest > 0 ? frameAt(lowest - 1) : nullptr;
  siteRecord* site = resolved == nullptr || resolved->runtimeOwn != 0 ? outsideSite() : resolved->site;
  for (unsigned frameIndex = lowest; frameIndex <= innermost.index; ++frameIndex) {
    callFrame* const frame = frameAt(frameIndex);
    if (frame->closed != 0)
      continue;
    site = childSite(site == outside ? nullptr : site, frame->name);
    frame->site = site;
  }
  return site;
}

inline const recordHeads& threadState::recordHeadsOf(const char* name, bool json) {
  recordHeads& made = heads[hashOfPointer(name) & (recordHeadCacheSize - 1)];
  if (made.name == name)
    return made;
  made.name = name;
  made.firstLength = 0;
  const std::size_t nameLength = std::strlen(name);
  if (nameLength > 36)
    return made;
  char firstHead[256];
  char secondHead[256];
  const std::size_t firstLength = static_cast<std::size_t>(
      (json ? writeEventName(firstHead, name, nameLength, 'X')
            : writeRecordHead(firstHead, recordKind::starting, name, nameLength)) -
      firstHead);
  const std::size_t secondLength =
      json ? 0
           : static_cast<std::size_t>(writeRecordHead(secondHead, recordKind::ending, name, nameLength) - secondHead);
  if (firstLength > recordHeadRoom || secondLength > recordHeadRoom)
    return made;
  std::memcpy(made.first, firstHead, firstLength);
  std::memcpy(made.second, secondHead, secondLength);
  made.firstLength = static_cast<unsigned>(firstLength);
  made.secondLength = static_cast<unsigned>(secondLength);
  return made;
}

// Defined with the output: moves the buffer's records out and empties it.
inline void flushRecords(threadState& state);

inline char* threadState::reserve(std::size_t room) {
  if (committed + room > recordBufferSize)
    flushRecords(*this);
  return records + committed;
}

inline void threadState::commit(const char* end) {
  storeRelease(committed, static_cast<std::size_t>(end - records));
}

// The list of every state ever made, oldest first.
inline threadState*& threadList() {
  static threadState* first = nullptr;
  return first;
}

inline threadState*& currentThreadPointer() {
  static thread_local threadState* current = nullptr;
  return current;
}

// Defined with the output: gives the calling thread its state.
threadState& attachThread();

inline threadState& currentThread() {
  threadState* const state = currentThreadPointer();
  return state != nullptr ? *state : attachThread();
}

}  // namespace detail
}  // namespace stylewarden

#endif
