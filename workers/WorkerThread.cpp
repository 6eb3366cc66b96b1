// WorkerThread.cpp: starting and joining a thread on a stack of its own.
//
// Module Operations: the stack is as large as the system's default for a
//   new thread (8 MB where the stack limit is), rounded to whole pages; its
//   lowest page is left unreadable, as the C library's guard page would be.
// Build Process: part of the stylewarden_workers library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "WorkerThread.h"

#ifdef WORKERTHREAD_OWN_STACK
#include <sys/mman.h>
#include <unistd.h>
#else
#include <system_error>
#endif

WorkerThread::~WorkerThread() { join(); }

bool WorkerThread::start(Entry threadEntry, void* threadContext) {
  if (running)
    return false;
  entry = threadEntry;
  context = threadContext;
  running = startThread();
  return running;
}

void WorkerThread::join() {
  if (!running)
    return;
  joinThread();
  running = false;
}

void* WorkerThread::runEntry(void* self) {
  WorkerThread* worker = static_cast<WorkerThread*>(self);
  worker->entry(worker->context);
  return nullptr;
}

#ifdef WORKERTHREAD_OWN_STACK

WorkerThread::WorkerThread() : entry(nullptr), context(nullptr), running(false), id(), stack(nullptr), stackSize(0) {}

// The default size of a new thread's stack, in whole pages, at least 64 of them.
static std::size_t defaultStackSize(std::size_t page) {
  std::size_t size = 8u << 20;
  pthread_attr_t defaults;
  if (pthread_attr_init(&defaults) == 0) {
    pthread_attr_getstacksize(&defaults, &size);
    pthread_attr_destroy(&defaults);
  }
  size = (size + page - 1) / page * page;
  return size < 64 * page ? 64 * page : size;
}

bool WorkerThread::startThread() {
  const long pageSize = sysconf(_SC_PAGESIZE);
  const std::size_t page = pageSize > 0 ? static_cast<std::size_t>(pageSize) : 4096;
  stackSize = defaultStackSize(page);
  void* mapped = mmap(nullptr, stackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED)
    return false;
  stack = mapped;
  pthread_attr_t attributes;
  bool started = mprotect(stack, page, PROT_NONE) == 0 && pthread_attr_init(&attributes) == 0;
  if (started) {
    started = pthread_attr_setstack(&attributes, stack, stackSize) == 0 &&
              pthread_create(&id, &attributes, &WorkerThread::runEntry, this) == 0;
    pthread_attr_destroy(&attributes);
  }
  if (!started) {
    munmap(stack, stackSize);
    stack = nullptr;
    return false;
  }
  return true;
}

void WorkerThread::joinThread() {
  pthread_join(id, nullptr);
  munmap(stack, stackSize);
  stack = nullptr;
}

#else

WorkerThread::WorkerThread() : entry(nullptr), context(nullptr), running(false), thread() {}

bool WorkerThread::startThread() {
  try {
    thread = std::thread(&WorkerThread::runEntry, this);
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void WorkerThread::joinThread() { thread.join(); }

#endif

#ifdef TEST_WORKERTHREAD
#include <iostream>

static void addOne(void* context) { ++*static_cast<int*>(context); }

int main() {
  int counts[4] = {0, 0, 0, 0};
  WorkerThread workers[4];
  for (int i = 0; i < 4; ++i)
    workers[i].start(&addOne, &counts[i]);
  for (int i = 0; i < 4; ++i)
    workers[i].join();
  std::cout << "\n  each of four threads counted " << counts[0] << counts[1] << counts[2] << counts[3] << "\n";
  return 0;
}
#endif
