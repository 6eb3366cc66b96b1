// atomics.h: atomic operations on plain integers and pointers, through the
//   compiler's builtins.
//
// Module Operations: load, store, add and compare-exchange with the memory order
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
  T result;
  __atomic_load(&value, &result, __ATOMIC_RELAXED);
  return result;
}

template <typename T>
inline T loadAcquire(const T& value) {
  T result;
  __atomic_load(&value, &result, __ATOMIC_ACQUIRE);
  return result;
}

template <typename T>
inline void storeRelaxed(T& target, T value) {
  __atomic_store(&target, &value, __ATOMIC_RELAXED);
}

template <typename T>
inline void storeRelease(T& target, T value) {
  __atomic_store(&target, &value, __ATOMIC_RELEASE);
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

// Sets target to desired if it holds expected; true when it did.
template <typename T>
inline bool replaceAcquire(T& target, T expected, T desired) {
  return __atomic_compare_exchange(&target, &expected, &desired, false, __ATOMIC_ACQUIRE, __ATOMIC_RELAXED);
}

}  // namespace detail
}  // namespace stylewarden

#endif
