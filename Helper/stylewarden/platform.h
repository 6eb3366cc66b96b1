// platform.h: the few services of the operating system that the runtime
//   needs and the C++ library does not offer, declared under names of the
//   runtime's own namespace.
//
// Module Operations: each declaration names the C library's function through
//   an assembler label, so the program that includes the runtime sees no
//   POSIX name at all (its own global "link" or "getpid" cannot clash) and
//   no POSIX header is included. Where glibc exports a reserved alias of a
//   function (__getpid), the label names it, so that not even the linker
//   can meet a name of the program; gettid and localtime_r have none. Only
//   functions with a stable interface of plain types are declared this way.
// Build Process: header only, included by the other runtime headers; g++
//   and clang++ (assembler labels are their extension).
// Maintenance History: kept in version control.
// Language: C++11 and later   Platform: Linux with glibc 2.30 or later
//   Application: Stylewarden

#ifndef STYLEWARDEN_PLATFORM_H
#define STYLEWARDEN_PLATFORM_H

#include <ctime>

namespace stylewarden {
namespace detail {
namespace system {

// getpid(2)
int processNumber() noexcept __asm__("__getpid");
// gettid(2)
int kernelThreadNumber() noexcept __asm__("gettid");
// localtime_r(3): the calendar fields of a moment, safe beside other threads.
std::tm* localFields(const std::time_t* moment, std::tm* fields) noexcept __asm__("localtime_r");

}  // namespace system
}  // namespace detail
}  // namespace stylewarden

#endif
