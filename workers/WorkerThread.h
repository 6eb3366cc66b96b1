// WorkerThread.h: a thread whose stack the program maps and unmaps itself.
//
// Module Operations: start(entry, context) runs entry(context) on a new
//   thread, or returns false when the system cannot start one (its stack
//   cannot be mapped, as under a limit on the address space); join waits
//   for it and then unmaps its stack. A worker's stack is small: what a
//   worker reserves decides how many fit in the memory at hand. With POSIX threads the stack is mapped
//   by this class, with a guard page below it: the C library then leaves it
//   alone when the thread ends. glibc would release its own stack at once
//   (madvise, or munmap past its cache of stacks), and each release makes
//   every processor that runs one of the process's other threads flush its
//   address translations and answer, which busy workers wait on (10% of the
//   CPU time of a run over 152 files on 15 processors). Elsewhere it is a
//   std::thread.
// Build Process: part of the stylewarden_workers library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef WORKERTHREAD_H
#define WORKERTHREAD_H

#include <cstddef>

#if defined(__unix__) || defined(__APPLE__)
#define WORKERTHREAD_OWN_STACK 1
#include <pthread.h>
#else
#include <thread>
#endif

class WorkerThread {
public:
  typedef void (*Entry)(void* context);

  WorkerThread();
  WorkerThread(const WorkerThread& other) = delete;
  WorkerThread& operator=(const WorkerThread& other) = delete;
  ~WorkerThread();
  bool start(Entry threadEntry, void* threadContext);
  void join();

private:
  static void* runEntry(void* self);
  bool startThread();
  void joinThread();

  Entry entry;
  void* context;
  bool running;
#ifdef WORKERTHREAD_OWN_STACK
  pthread_t id;
  void* stack;
  std::size_t stackSize;
#else
  std::thread thread;
#endif
};

#endif
