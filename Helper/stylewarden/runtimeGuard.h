// runtimeGuard.h: marks the runtime's own work on a thread, so that the
//   counting allocation functions leave its allocations out.
//
// Module Operations: a runtimeGuard raises the thread's runtime depth for
//   its scope; a block allocated at depth 0 is the program's and counted,
//   any other is the runtime's and never counted, wherever it is freed.
// Build Process: header only, included by tracer.h.
// Maintenance History: kept in version control.
// Language: C++11 and later   Platform: Linux   Application: Stylewarden

#ifndef STYLEWARDEN_RUNTIMEGUARD_H
#define STYLEWARDEN_RUNTIMEGUARD_H

namespace stylewarden {
namespace detail {

// Depth of runtime work in progress on this thread.
inline int& runtimeDepth() {
  static thread_local int depth = 0;
  return depth;
}

class runtimeGuard {
public:
  runtimeGuard() { ++runtimeDepth(); }
  ~runtimeGuard() { --runtimeDepth(); }
  runtimeGuard(const runtimeGuard&) = delete;
  runtimeGuard& operator=(const runtimeGuard&) = delete;
};

}  // namespace detail
}  // namespace stylewarden

#endif
