// runtimeGuard.h: marks the runtime's own work on a thread, so that the
//   counting allocation functions leave its allocations out.
//
// Module Operations: a runtimeGuard raises its thread's runtime depth for
//   its scope; a block allocated at depth 0 is the program's and counted,
//   any other is the runtime's and never counted, wherever it is freed. A
//   tracer made at a depth above 0 (a traced allocation function of the
//   program, called by the runtime) records nothing.
// Build Process: header only, included by tracer.h.
// Maintenance History: kept in version control.
// Language: C++11 and later   Platform: Linux   Application: Stylewarden

#ifndef STYLEWARDEN_RUNTIMEGUARD_H
#define STYLEWARDEN_RUNTIMEGUARD_H

#include "traceOutput.h"

namespace stylewarden {
namespace detail {

inline int& runtimeDepth() {
  return currentThread().runtimeDepth;
}

class runtimeGuard {
public:
  runtimeGuard() : state(currentThread()) { ++state.runtimeDepth; }
  ~runtimeGuard() { --state.runtimeDepth; }
  runtimeGuard(const runtimeGuard&) = delete;
  runtimeGuard& operator=(const runtimeGuard&) = delete;

private:
  threadState& state;
};

}  // namespace detail
}  // namespace stylewarden

#endif
