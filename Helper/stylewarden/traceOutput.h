// traceOutput.h: where the trace goes: held to the exit, or streamed into a
//   file; and how it ends, whatever ends the program.
//
// Module Operations: the settings of the environment are read once, when
//   the output is made at the first record: STYLEWARDEN_TRACE=<file>
//   streams the records into that file (a name ending in .json gets Trace
//   Event Format, any other name the text records), STYLEWARDEN_TRACE_DEPTH
//   =<n> keeps only the calls nested at most n deep, STYLEWARDEN_PROFILE=
//   <file> (or - for standard error) asks for the profile at exit; with
//   only the profile no records are made. The file is opened without
//   blocking, so a FIFO without a reader is a file that cannot be opened.
//   One lock, taken per 64 KB of a thread's records and never per record,
//   orders the writes: a thread whose buffer is full drains it, a flusher
//   thread drains every thread's buffer every 50 ms while streaming, and
//   the end of the trace drains them all. The trace ends when the report
//   is printed, at quick_exit, or at a fatal signal (SIGSEGV, SIGBUS,
//   SIGFPE, SIGILL, SIGABRT, so abort and an uncaught exception too): the
//   calls still open are written as events that end at that moment, marked
//   with how the trace ended, and the JSON is closed. The signal handler
//   makes only async-signal-safe calls (write, clock_gettime, signal,
//   raise), then restores the program's own disposition and raises the
//   signal again, so the exit status is what it is untraced. Across fork
//   the parent's buffered records are written first; the child traces into
//   <name>.<pid><extension>, made at its first record, and begins its held
//   trace anew.
// Build Process: header only, included by tracer.h.
// Maintenance History: kept in version control.
// Language: C++11 and later   Platform: Linux with glibc 2.34 or later
//   Application: Stylewarden

#ifndef STYLEWARDEN_TRACEOUTPUT_H
#define STYLEWARDEN_TRACEOUTPUT_H

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <set>
#include <string>

#include "atomics.h"
#include "heldTrace.h"
#include "platform.h"
#include "recordText.h"
#include "threadState.h"
#include "traceClock.h"

namespace stylewarden {
namespace detail {

enum class traceMode { none, held, text, json };

// The lock's owner when the flusher or a signal handler without a thread
// state holds it.
const unsigned flusherLockNumber = 0x7FFFFFFF;
const unsigned signalLockNumber = 0x7FFFFFFE;
const std::size_t scratchSize = 1 << 16;

// The owner of the output's lock (0: free), on a cache line of its own
// between 64 bytes of nothing each side: threads waiting for the lock read
// it in a loop, and the holder writes the output's other fields.
struct lockWord {
  char before[64];
  unsigned owner;
  char after[64];
};

class traceOutput {
public:
  traceOutput();
  traceOutput(const traceOutput&) = delete;
  traceOutput& operator=(const traceOutput&) = delete;
  static traceOutput& get();

  void lock(unsigned owner);
  void unlock();
  // The rest of this group needs the lock.
  void drain(threadState& state);
  void drainAll();
  void drainFirst(threadState& state);
  void write(const char* text, std::size_t length);
  void writeAllDescriptor(const char* text, std::size_t length);

  // Ends the trace: everything drained, open calls ended (JSON), file closed.
  void close(const char* ending);
  void closeAtSignal(int signalNumber);
  bool isClosed() const;
  void prepareFork();
  void afterForkInParent();
  void afterForkInChild();
  std::string nameForChild(const std::string& name) const;
  system::signalHandler previousHandler(int signalNumber) const;

  traceMode mode;
  unsigned long depthLimit;
  bool profiling;
  std::string profilePath;
  long long origin;
  long processNumber;
  bool forked;
  heldTrace held;
  long long outermostStart;
  char outermostTail[64];
  unsigned outermostTailLength;
  std::set<std::string>* keptNames;

private:
  void readDepthLimit(const char* setting);
  void openTraceFile(const char* name);
  bool openDescriptor();
  void startFlusher();
  void installSignalHandlers();
  void writeOpenCalls(const char* ending, long long now);
  void endTrace(const char* ending);

  int descriptor;
  std::string path;
  bool reopenInChild;
  bool anyEvent;
  bool writeFailed;
  bool inSignal;
  int closed;
  bool drainedFirst;
  char* scratch;
  system::signalHandler previousHandlers[16];
  lockWord lockOwner;
};

inline traceOutput::traceOutput()
    : mode(traceMode::held), depthLimit(static_cast<unsigned long>(-1)), profiling(false), profilePath(),
      origin(steadyNanoseconds()), processNumber(static_cast<long>(system::processNumber())), forked(false),
      held(), outermostStart(0), outermostTail(), outermostTailLength(0), keptNames(new std::set<std::string>()),
      descriptor(-1), path(), reopenInChild(false), anyEvent(false), writeFailed(false), inSignal(false),
      closed(0), drainedFirst(false), scratch(static_cast<char*>(std::malloc(scratchSize))), previousHandlers(),
      lockOwner() {
  const char* const depthSetting = std::getenv("STYLEWARDEN_TRACE_DEPTH");
  if (depthSetting != nullptr && *depthSetting != '\0')
    readDepthLimit(depthSetting);
  const char* const profileSetting = std::getenv("STYLEWARDEN_PROFILE");
  if (profileSetting != nullptr && *profileSetting != '\0') {
    profiling = true;
    profilePath = profileSetting;
  }
  const char* const traceSetting = std::getenv("STYLEWARDEN_TRACE");
  if (traceSetting != nullptr && *traceSetting != '\0')
    openTraceFile(traceSetting);
  else if (profiling)
    mode = traceMode::none;
}

// Defined with the fork and signal handlers below.
inline void registerEndHandlers();

// Made inside the runtime's own work, on first use, and never destroyed: a
// thread still tracing after the report finds it closed, not gone.
inline traceOutput* makeTraceOutput() {
  traceOutput* const output = new traceOutput();
  registerEndHandlers();
  return output;
}

inline traceOutput& traceOutput::get() {
  static traceOutput* const output = makeTraceOutput();
  return *output;
}

inline void traceOutput::readDepthLimit(const char* setting) {
  unsigned long limit = 0;
  for (const char* digit = setting; *digit != '\0'; ++digit) {
    if (*digit < '0' || *digit > '9' || limit > 100000000) {
      std::fprintf(stderr, "stylewarden trace: STYLEWARDEN_TRACE_DEPTH=%s is not a depth; every call is traced\n",
                   setting);
      return;
    }
    limit = limit * 10 + static_cast<unsigned long>(*digit - '0');
  }
  depthLimit = limit;
}

// Opened for writing without blocking (a FIFO without a reader fails at
// once), then made blocking again for the writes.
inline bool traceOutput::openDescriptor() {
  const int flags = system::writeOnly | system::createFile | system::truncateFile | system::closeOnExec;
  descriptor = system::openFile(path.c_str(), flags | system::nonBlocking, 0666);
  if (descriptor < 0)
    return false;
  const int status = system::controlFile(descriptor, system::getStatusFlags);
  if (status >= 0)
    system::controlFile(descriptor, system::setStatusFlags, status & ~system::nonBlocking);
  if (mode == traceMode::json)
    writeAllDescriptor("{\"traceEvents\": [\n", 18);
  return true;
}

// A file that cannot be opened at once leaves the trace held to the exit.
inline void traceOutput::openTraceFile(const char* name) {
  path = name;
  const std::string::size_type length = path.size();
  mode = length >= 5 && path.compare(length - 5, 5, ".json") == 0 ? traceMode::json : traceMode::text;
  if (!openDescriptor()) {
    std::fprintf(stderr, "stylewarden trace: cannot open %s; the trace is printed at exit\n", name);
    mode = traceMode::held;
    return;
  }
  installSignalHandlers();
  startFlusher();
}

// <name>.<pid><extension>: the pid before the file name's last extension.
inline std::string traceOutput::nameForChild(const std::string& name) const {
  const std::string::size_type slash = name.rfind('/');
  const std::string::size_type dot = name.rfind('.');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  const std::string::size_type cut = hasExtension ? dot : name.size();
  return name.substr(0, cut) + "." + std::to_string(processNumber) + name.substr(cut);
}

// Waiters read the lock until it is free and only then try to take it, so
// that they do not take its cache line from the holder at every turn.
inline void traceOutput::lock(unsigned owner) {
  while (!replaceAcquire(lockOwner.owner, 0U, owner))
    for (int turn = 0; loadRelaxed(lockOwner.owner) != 0; ++turn)
      if (turn >= 64)
        system::yieldProcessor();
}

inline void traceOutput::unlock() {
  storeRelease(lockOwner.owner, 0U);
}

inline bool traceOutput::isClosed() const {
  return loadAcquire(closed) != 0;
}

// Retries what a signal interrupts; a failed write is told once (never in
// a signal handler) and the run goes on without the file.
inline void traceOutput::writeAllDescriptor(const char* text, std::size_t length) {
  while (length != 0 && descriptor >= 0) {
    const long written = system::writeBytes(descriptor, text, length);
    if (written < 0 && *system::errorNumber() == system::interruptedCall)
      continue;
    if (written <= 0) {
      if (!inSignal)
        std::fprintf(stderr, "stylewarden trace: cannot write %s\n", path.c_str());
      system::closeFile(descriptor);
      descriptor = -1;
      writeFailed = true;
      return;
    }
    text += written;
    length -= static_cast<std::size_t>(written);
  }
}

// Every event in a buffer begins with ",\n"; the file's first does not.
inline void traceOutput::write(const char* text, std::size_t length) {
  if (loadRelaxed(closed) != 0 || length == 0 || mode == traceMode::none)
    return;
  if (mode == traceMode::held) {
    held.recent().append(text, length);
    return held.spillIfLarge();
  }
  if (descriptor < 0 && reopenInChild && !writeFailed) {
    reopenInChild = false;
    if (openDescriptor())
      startFlusher();
  }
  if (mode == traceMode::json && !anyEvent && length >= 2 && text[0] == ',') {
    text += 2;
    length -= 2;
  }
  anyEvent = true;
  writeAllDescriptor(text, length);
}

inline void traceOutput::drain(threadState& state) {
  const std::size_t end = loadAcquire(state.committed);
  if (end > state.drained)
    write(state.records + state.drained, end - state.drained);
  state.drained = end;
}

inline void traceOutput::drainFirst(threadState& state) {
  if (drainedFirst)
    return drain(state);
  drainedFirst = true;
  drainAll();
}

inline void traceOutput::drainAll() {
  for (threadState* state = loadAcquire(threadList()); state != nullptr; state = loadAcquire(state->next))
    drain(*state);
}

// The owner of a full buffer empties it. The first time every other
// thread's records go out with it, so that the trace begins with the first
// thread's records (the report's own entry record); after that each thread
// drains its own, one write per 64 KB.
inline void flushRecords(threadState& state) {
  traceOutput& output = *state.output;
  output.lock(state.number);
  output.drainFirst(state);
  state.drained = 0;
  storeRelease(state.committed, static_cast<std::size_t>(0));
  output.unlock();
}

// A record too long for the buffer goes out at once, after the records
// before it.
inline void writeLargeRecord(threadState& state, const char* text, std::size_t length) {
  traceOutput& output = *state.output;
  output.lock(state.number);
  output.drainFirst(state);
  state.drained = 0;
  storeRelease(state.committed, static_cast<std::size_t>(0));
  output.write(text, length);
  output.unlock();
}

// The events of the calls still open on every thread, ending now. Written
// through the scratch buffer, so that a signal handler may call it.
inline void traceOutput::writeOpenCalls(const char* ending, long long now) {
  if (scratch == nullptr)
    return;
  char* out = scratch;
  for (threadState* state = loadAcquire(threadList()); state != nullptr; state = loadAcquire(state->next)) {
    const unsigned open = loadAcquire(state->depth);
    for (unsigned frameIndex = 0; frameIndex < open; ++frameIndex) {
      const callFrame* const frame = state->frameAt(frameIndex);
      if (frame == nullptr || loadRelaxed(frame->closed) != 0 || loadRelaxed(frame->runtimeOwn) != 0 ||
          loadRelaxed(frame->recorded) == 0)
        continue;
      const char* const name = loadRelaxed(frame->name);
      const std::size_t length = std::strlen(name);
      if (recordRoom(length) > scratchSize)
        continue;
      if (static_cast<std::size_t>(out - scratch) + recordRoom(length) > scratchSize) {
        write(scratch, static_cast<std::size_t>(out - scratch));
        out = scratch;
      }
      const long long startedAt = loadRelaxed(frame->startedAt);
      out = writeUnfinishedEvent(out, name, length, startedAt, now - startedAt, ending, state->tail,
                                 state->tailLength);
    }
  }
  write(scratch, static_cast<std::size_t>(out - scratch));
}

// The lock is held. A JSON trace gets the open calls, then the event of the
// report's own call, which spans the whole run ("unfinished" too when the
// report was never reached; none without a report object).
inline void traceOutput::endTrace(const char* ending) {
  drainAll();
  if (mode == traceMode::json) {
    const long long now = steadyNanoseconds() - origin;
    writeOpenCalls(ending, now);
    char last[320];
    char* out = last;
    if (outermostTailLength != 0 && std::strcmp(ending, "exit") == 0)
      out = writeEvent(last, "global", 6, 'X', outermostStart, now - outermostStart, outermostTail,
                       outermostTailLength);
    else if (outermostTailLength != 0)
      out = writeUnfinishedEvent(last, "global", 6, outermostStart, now - outermostStart, ending, outermostTail,
                                 outermostTailLength);
    out = copyText(out, "\n]}\n", 4);
    write(last, static_cast<std::size_t>(out - last));
  }
  storeRelease(closed, 1);
}

inline void traceOutput::close(const char* ending) {
  const threadState* const state = currentThreadPointer();
  lock(state != nullptr ? state->number : signalLockNumber);
  if (loadRelaxed(closed) == 0) {
    endTrace(ending);
    if (descriptor >= 0 && system::closeFile(descriptor) != 0)
      std::fprintf(stderr, "stylewarden trace: cannot write %s\n", path.c_str());
    descriptor = -1;
  }
  unlock();
}

// In a signal handler: the lock is taken unless this thread holds it (the
// signal came in the middle of a write) or its holder does not let go
// within about a second; nothing is allocated.
inline void traceOutput::closeAtSignal(int signalNumber) {
  if (mode != traceMode::text && mode != traceMode::json)
    return;
  const threadState* const state = currentThreadPointer();
  const unsigned self = state != nullptr ? state->number : signalLockNumber;
  const bool mine = loadAcquire(lockOwner.owner) == self;
  for (int attempt = 0; !mine && attempt < 100000 && !replaceAcquire(lockOwner.owner, 0U, self); ++attempt)
    system::yieldProcessor();
  if (loadRelaxed(closed) != 0)
    return;
  inSignal = true;
  char ending[24] = "signal ";
  copyText(writeDecimal(ending + 7, static_cast<unsigned long long>(signalNumber)), "", 1);
  endTrace(ending);
}

// Before fork: the lock is held across it, so no other thread is in the
// middle of a write or of the table of names, and the records so far are
// out (the child would write them again).
inline void traceOutput::prepareFork() {
  const threadState* const state = currentThreadPointer();
  lock(state != nullptr ? state->number : signalLockNumber);
  if (mode == traceMode::text || mode == traceMode::json)
    drainAll();
}

inline void traceOutput::afterForkInParent() {
  unlock();
}

// In the child only this thread lives: the others' records belong to the
// parent, the parent's file too. The child's own file is made when it first
// has something to write.
inline void traceOutput::afterForkInChild() {
  processNumber = static_cast<long>(system::processNumber());
  forked = true;
  threadState* const current = currentThreadPointer();
  for (threadState* state = loadAcquire(threadList()); state != nullptr; state = loadAcquire(state->next)) {
    state->drained = loadAcquire(state->committed);
    if (state == current)
      continue;
    storeRelease(state->depth, 0U);
    state->top = nullptr;
    storeRelease(state->released, 1);
  }
  if (current != nullptr) {
    const long kernelThread = system::kernelThreadNumber();
    current->kernelThread = kernelThread != 0 ? kernelThread : processNumber;
    current->writeTail(processNumber);
    std::memcpy(outermostTail, current->tail, sizeof outermostTail);
    outermostTailLength = current->tailLength;
  }
  if (mode == traceMode::held)
    held.forget();
  if (descriptor >= 0) {
    system::closeFile(descriptor);
    descriptor = -1;
    path = nameForChild(path);
    reopenInChild = true;
    anyEvent = false;
  }
  unlock();
}

inline void* flushEvery50Milliseconds(void* context) {
  traceOutput& output = *static_cast<traceOutput*>(context);
  const system::sleepTime pause = {0, 50000000};
  for (;;) {
    system::sleepFor(&pause, nullptr);
    output.lock(flusherLockNumber);
    const bool done = output.isClosed();
    if (!done)
      output.drainAll();
    output.unlock();
    if (done)
      return nullptr;
  }
}

// Records reach the file at least every 100 ms even while no thread writes.
inline void traceOutput::startFlusher() {
  unsigned long thread = 0;
  if (system::startThread(&thread, nullptr, flushEvery50Milliseconds, this) == 0)
    system::detachThread(thread);
}

inline void onFatalSignal(int signalNumber);

inline void traceOutput::installSignalHandlers() {
  const int fatal[] = {system::segmentationFault, system::busError, system::arithmeticError,
                       system::illegalInstruction, system::abortSignal};
  for (const int signalNumber : fatal) {
    const system::signalHandler previous = system::setSignalHandler(signalNumber, onFatalSignal);
    previousHandlers[signalNumber] = previous;
    if (system::isIgnored(previous))
      system::setSignalHandler(signalNumber, previous);
  }
}

inline system::signalHandler traceOutput::previousHandler(int signalNumber) const {
  return previousHandlers[signalNumber];
}

// The program's own disposition comes back first, so that a second fault
// ends the program as it would untraced.
inline void onFatalSignal(int signalNumber) {
  traceOutput& output = traceOutput::get();
  system::setSignalHandler(signalNumber, output.previousHandler(signalNumber));
  output.closeAtSignal(signalNumber);
  system::raiseSignal(signalNumber);
}

// Marks the end of a thread: its records go out, and its state is given
// back unless it left calls open (it called exit) or it is the process's
// first thread, whose state the static destructors still use.
class threadExitWatch {
public:
  threadExitWatch() {}
  ~threadExitWatch();
  threadExitWatch(const threadExitWatch&) = delete;
  threadExitWatch& operator=(const threadExitWatch&) = delete;
};

inline threadExitWatch::~threadExitWatch() {
  threadState* const state = currentThreadPointer();
  if (state == nullptr || state->output == nullptr || state->kernelThread == state->output->processNumber)
    return;
  flushRecords(*state);
  if (loadAcquire(state->depth) != 0)
    return;
  currentThreadPointer() = nullptr;
  storeRelease(state->released, 1);
}

inline unsigned& threadsSoFar() {
  static unsigned count = 0;
  return count;
}

inline threadState* takeReleasedState() {
  for (threadState* state = loadAcquire(threadList()); state != nullptr; state = loadAcquire(state->next))
    if (loadRelaxed(state->released) == 1 && replaceAcquire(state->released, 1, 0))
      return state;
  return nullptr;
}

// Never freed; aligned to a cache line so that no two threads share one.
inline threadState* makeThreadState() {
  void* const memory = std::calloc(1, sizeof(threadState) + 64);
  if (memory == nullptr)
    return nullptr;
  const unsigned long long address = reinterpret_cast<unsigned long long>(memory);
  void* const aligned = reinterpret_cast<void*>((address + 63) & ~63ULL);
  return new (aligned) threadState();
}

// The list is in the order the states were made, so that the first
// thread's records are drained first; it grows under the output's lock and
// is read without it.
inline void addToThreadList(traceOutput& output, threadState& state) {
  static threadState* last = nullptr;
  output.lock(state.number);
  if (last == nullptr)
    storeRelease(threadList(), &state);
  else
    storeRelease(last->next, &state);
  last = &state;
  output.unlock();
}

// The state is this thread's before the output is asked for: making the
// output allocates, and those blocks are the runtime's own.
__attribute__((noinline)) inline threadState& attachThread() {
  threadState* state = takeReleasedState();
  const bool made = state == nullptr;
  if (made)
    state = makeThreadState();
  if (state == nullptr)
    std::abort();
  state->runtimeDepth = 1;
  currentThreadPointer() = state;
  static thread_local threadExitWatch watch;
  static_cast<void>(&watch);
  traceOutput& output = traceOutput::get();
  state->output = &output;
  state->takeFor(addRelaxed(threadsSoFar(), 1U) + 1, output.processNumber, output.origin);
  if (made)
    addToThreadList(output, *state);
  return *state;
}

// The handlers' own work, a new file name in the child included, is the
// runtime's: its depth is raised as a runtimeGuard would.
inline void prepareForkHandler() {
  ++currentThread().runtimeDepth;
  traceOutput::get().prepareFork();
}

inline void parentForkHandler() {
  traceOutput::get().afterForkInParent();
  --currentThread().runtimeDepth;
}

inline void childForkHandler() {
  traceOutput::get().afterForkInChild();
  --currentThread().runtimeDepth;
}

inline void quickExitHandler() {
  ++currentThread().runtimeDepth;
  traceOutput::get().close("quick_exit");
}

// A program without the report object still gets a closed trace at exit;
// registered before the report object exists, this runs after its report.
inline void exitHandler() {
  ++currentThread().runtimeDepth;
  traceOutput::get().close("exit");
  --currentThread().runtimeDepth;
}

inline void registerEndHandlers() {
  system::registerForkHandlers(prepareForkHandler, parentForkHandler, childForkHandler, nullptr);
  std::at_quick_exit(quickExitHandler);
  std::atexit(exitHandler);
}

}  // namespace detail
}  // namespace stylewarden

#endif
