// atomics.h: atomic operations on plain integers and pointers, through the
//   compiler's builtins.
//
// Module Operations: load, store, add and exchange with the memory order
//   each use needs. The runtime does not include <atomic>: with C++20 the
//   library's <atomic> brings in <unistd.h>, whose names (link, read,
//   sync, ...) would clash with the program's own.
// Build Process: header only, included by the other runtime headers; g++
//   and clang++ (the __atomic builtins are theirs; ThreadSanitizer knows them).
// Maintenance History: kept in version control.
// Language: C++11 and later   Platform: Linux   Application: Stylewarden

#ifndef STYLEWARDEN_ATOMICS_H
#define STYLEWARDEN_ATOMICS_H

namespace stylewarden {
namespace detail {

template <typename T>
inline T loadRelaxed(const T& value) {
  return __atomic_load_n(&value, __ATOMIC_RELAXED);
}

template <typename T>
inline T loadAcquire(const T& value) {
  return __atomic_load_n(&value, __ATOMIC_ACQUIRE);
}

template <typename T>
inline void storeRelaxed(T& target, T value) {
  __atomic_store_n(&target, value, __ATOMIC_RELAXED);
}

template <typename T>
inline void storeRelease(T& target, T value) {
  __atomic_store_n(&target, value, __ATOMIC_RELEASE);
}

// Returns the value before the addition.
template <typename T>
inline T addRelaxed(T& target, T amount) {
  return __atomic_fetch_add(&target, amount, __ATOMIC_RELAXED);
}

template <typename T>
inline T addAcquireRelease(T& target, T amount) {
  return __atomic_fetch_add(&target, amount, __ATOMIC_ACQ_REL);
}

}  // namespace detail
}  // namespace stylewarden

#endif
