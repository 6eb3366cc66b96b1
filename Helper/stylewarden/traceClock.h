// traceClock.h: the clock of one thread's trace records: steady nanoseconds
//   since the trace began, and the wall-clock time that goes with them.
//
// Module Operations: each thread has its own clock, all counting from the
//   same origin. now() returns the steady nanoseconds and sets the wall
//   time that wallMilliseconds() then gives. Between two readings of the
//   system's clocks, a millisecond or so apart, it counts processor ticks
//   at the rate measured over the last such interval; it never goes back.
//   Without a tick counter every reading asks the clocks.
// Build Process: header only, included by tracer.h. The tick counter is
//   the compiler's builtin for the x86 time-stamp counter.
// Maintenance History: kept in version control.
// Language: C++11 and later   Platform: Linux   Application: Stylewarden

#ifndef STYLEWARDEN_TRACECLOCK_H
#define STYLEWARDEN_TRACECLOCK_H

#include <chrono>

namespace stylewarden {
namespace detail {

inline long long nanosecondsOf(std::chrono::steady_clock::time_point moment) {
  return static_cast<long long>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(moment.time_since_epoch()).count());
}

inline long long wallNanoseconds() {
  return static_cast<long long>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count());
}

// The processor's time-stamp counter where there is one: reading it costs a
// third of asking the steady clock.
inline bool hasTicks() {
#if defined(__x86_64__) || defined(__i386__)
  return true;
#else
  return false;
#endif
}

inline unsigned long long readTicks() {
#if defined(__x86_64__) || defined(__i386__)
  return __builtin_ia32_rdtsc();
#else
  return 0;
#endif
}

inline long long steadyNanoseconds() {
  return nanosecondsOf(std::chrono::steady_clock::now());
}

class traceClock {
public:
  // origin: the steady nanoseconds at which the trace began.
  explicit traceClock(long long traceOrigin);
  // Steady nanoseconds since the clock was made; sets the wall time too.
  long long now();
  long long wallMilliseconds() const;

private:
  void measure(unsigned long long ticks);

  long long origin;
  unsigned long long anchorTicks;
  long long anchorNanoseconds;
  long long anchorWall;
  unsigned long long nanosecondsPerTick;  // 32 fraction bits; 0: not known
  unsigned long long refreshTicks;
  long long latest;
  long long latestWall;
};

inline traceClock::traceClock(long long traceOrigin)
    : origin(traceOrigin), anchorTicks(readTicks()), anchorNanoseconds(steadyNanoseconds() - traceOrigin),
      anchorWall(wallNanoseconds()), nanosecondsPerTick(0), refreshTicks(0), latest(anchorNanoseconds),
      latestWall(anchorWall) {}

// Reads the system's clocks; over an interval of at least a millisecond
// (and below four seconds, which the fixed-point rate holds) the tick rate
// is measured anew.
inline void traceClock::measure(unsigned long long ticks) {
  const long long nanoseconds = steadyNanoseconds() - origin;
  const long long wall = wallNanoseconds();
  const long long elapsed = nanoseconds - anchorNanoseconds;
  const bool measurable = ticks > anchorTicks && elapsed >= 1000000 && elapsed < (1LL << 32);
  if (measurable)
    nanosecondsPerTick = (static_cast<unsigned long long>(elapsed) << 32) / (ticks - anchorTicks);
  // Until the rate is known the anchor stays, so that the interval grows.
  if (measurable || nanosecondsPerTick != 0 || !hasTicks()) {
    anchorTicks = ticks;
    anchorNanoseconds = nanoseconds;
    anchorWall = wall;
    refreshTicks = nanosecondsPerTick == 0 ? 0 : (1000000ULL << 32) / nanosecondsPerTick;
  }
  latest = nanoseconds > latest ? nanoseconds : latest;
  latestWall = wall;
}

inline long long traceClock::now() {
  const unsigned long long ticks = readTicks();
  const unsigned long long sinceAnchor = ticks - anchorTicks;
  if (nanosecondsPerTick == 0 || ticks < anchorTicks || sinceAnchor >= refreshTicks) {
    measure(ticks);
    return latest;
  }
  const long long nanoseconds = anchorNanoseconds + static_cast<long long>((sinceAnchor * nanosecondsPerTick) >> 32);
  latest = nanoseconds > latest ? nanoseconds : latest;
  latestWall = anchorWall + (latest - anchorNanoseconds);
  return latest;
}

inline long long traceClock::wallMilliseconds() const {
  return latestWall / 1000000;
}

}  // namespace detail
}  // namespace stylewarden

#endif
