// platform.h: the few services of the operating system that the runtime
//   needs and the C++ library does not offer, declared under names of the
//   runtime's own namespace.
//
// Module Operations: each declaration names the C library's function through
//   an assembler label, so the program that includes the runtime sees no
//   POSIX name at all (its own global "link", "write" or "getpid" cannot
//   clash) and no POSIX header is included: with C++20 even <atomic> and
//   <thread> bring in <unistd.h>, and <csignal> does in every standard.
//   Where glibc exports a reserved alias of a function (__write, __getpid),
//   the label names it, so that not even the linker can meet a name of the
//   program; localtime_r, pthread_create and pthread_detach have no such
//   alias, and signal and raise are names of the C library that no program
//   may take. The thread's kernel number is read from /proc rather than
//   asked of gettid, which has no alias either. The constants are Linux's (x86, Arm and the other
//   architectures of the generic system-call interface).
// Build Process: header only, included by the other runtime headers; g++
//   and clang++ (assembler labels are their extension).
// Maintenance History: kept in version control.
// Language: C++11 and later   Platform: Linux with glibc 2.34 or later
//   Application: Stylewarden

#ifndef STYLEWARDEN_PLATFORM_H
#define STYLEWARDEN_PLATFORM_H

#include <ctime>

namespace stylewarden {
namespace detail {
namespace system {

// getpid(2)
int processNumber() noexcept __asm__("__getpid");
// localtime_r(3): the calendar fields of a moment, safe beside other threads.
std::tm* localFields(const std::time_t* moment, std::tm* fields) noexcept __asm__("localtime_r");

// open(2), write(2), close(2), fcntl(2); the third argument of openFile is
// the mode of a new file, of controlFile the new flags.
int openFile(const char* path, int flags, ...) noexcept __asm__("__open");
long writeBytes(int descriptor, const void* bytes, unsigned long count) noexcept __asm__("__write");
long readBytes(int descriptor, void* bytes, unsigned long count) noexcept __asm__("__read");
int closeFile(int descriptor) noexcept __asm__("__close");
int controlFile(int descriptor, int command, ...) noexcept __asm__("__fcntl");
int* errorNumber() noexcept __asm__("__errno_location");

const int readOnly = 0;
const int writeOnly = 01;
const int createFile = 0100;
const int truncateFile = 01000;
const int nonBlocking = 04000;
const int closeOnExec = 02000000;
const int getStatusFlags = 3;
const int setStatusFlags = 4;
const int interruptedCall = 4;

// pthread_atfork(3), as glibc's own wrapper calls it (no shared object to
// forget the handlers with).
int registerForkHandlers(void (*prepare)(), void (*parent)(), void (*child)(), void* sharedObject) noexcept
    __asm__("__register_atfork");

// signal(3) and raise(3) of the C library; glibc's signal keeps the handler
// and blocks the signal while it runs.
typedef void (*signalHandler)(int);
signalHandler setSignalHandler(int signalNumber, signalHandler handler) noexcept __asm__("signal");
int raiseSignal(int signalNumber) noexcept __asm__("raise");

const int illegalInstruction = 4;
const int abortSignal = 6;
const int busError = 7;
const int arithmeticError = 8;
const int segmentationFault = 11;
inline bool isIgnored(signalHandler handler) {
  return reinterpret_cast<unsigned long>(handler) == 1;
}

// sched_yield(2), nanosleep(2) with struct timespec of 64-bit Linux.
int yieldProcessor() noexcept __asm__("__sched_yield");
struct sleepTime {
  long seconds;
  long nanoseconds;
};
int sleepFor(const sleepTime* wanted, sleepTime* left) noexcept __asm__("__nanosleep");

// pthread_create(3) and pthread_detach(3); pthread_t is an unsigned long.
int startThread(unsigned long* thread, const void* attributes, void* (*entry)(void*), void* argument) noexcept
    __asm__("pthread_create");
int detachThread(unsigned long thread) noexcept __asm__("pthread_detach");

// The kernel's number of the calling thread (its gettid), read from
// /proc/thread-self/stat: gettid has no reserved alias, and a program may
// have a global of that name. 0 where /proc cannot be read.
inline long kernelThreadNumber() {
  const int descriptor = openFile("/proc/thread-self/stat", readOnly | closeOnExec);
  if (descriptor < 0)
    return 0;
  char text[24];
  const long length = readBytes(descriptor, text, sizeof text);
  closeFile(descriptor);
  long number = 0;
  for (long index = 0; index < length && text[index] >= '0' && text[index] <= '9'; ++index)
    number = number * 10 + (text[index] - '0');
  return number;
}

}  // namespace system
}  // namespace detail
}  // namespace stylewarden

#endif
