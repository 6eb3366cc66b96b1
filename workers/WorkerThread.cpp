// WorkerThread.cpp: starting and joining a thread on a stack of its own.
//
// Module Operations: the stack is small (512 KB, or the system's default
//   for a new thread when that is smaller, plus the static thread-local
//   storage the C library keeps in it), in whole pages; its lowest page is
//   left unreadable, as the C library's guard page would be.
// Build Process: part of the stylewarden_workers library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "WorkerThread.h"

#ifdef WORKERTHREAD_OWN_STACK
#include <sys/mman.h>
#include <unistd.h>
#ifdef __linux__
#include <link.h>
#endif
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

// What a worker's stack may need: nothing the workers run recurses (the
// deepest nesting is counted, not recursed into), and the largest frame
// holds a 64 KB buffer; 256 KB was enough for every input built to hurt.
// Twice that leaves room for a sanitizer's larger frames. Every worker
// reserves it, so under a limit on the address space the system's default
// (8 MB) let 48 of 64 workers start and left nothing for their files.
static const std::size_t workerStackBytes = 512 * 1024;

#ifdef __linux__
static int addTlsBlock(struct dl_phdr_info* info, std::size_t, void* total) {
  for (int i = 0; i < info->dlpi_phnum; ++i)
    if (info->dlpi_phdr[i].p_type == PT_TLS)
      *static_cast<std::size_t*>(total) += info->dlpi_phdr[i].p_memsz + info->dlpi_phdr[i].p_align;
  return 0;
}
#endif

// The C library keeps a thread's static thread-local storage at the top of
// a stack it is given: the TLS blocks of the program and of its libraries
// (a few hundred bytes, 770 KB under ThreadSanitizer) come on top of what
// the worker's calls need.
static std::size_t staticTlsBytes() {
  std::size_t total = 0;
#ifdef __linux__
  dl_iterate_phdr(&addTlsBlock, &total);
#endif
  return total;
}

// The stack of a worker, in whole pages: workerStackBytes, or the system's
// default for a new thread when that is smaller, at least 64 pages, and the
// static TLS above it.
static std::size_t workerStackSize(std::size_t page) {
  std::size_t size = workerStackBytes;
  pthread_attr_t defaults;
  if (pthread_attr_init(&defaults) == 0) {
    std::size_t systemDefault = size;
    if (pthread_attr_getstacksize(&defaults, &systemDefault) == 0 && systemDefault < size)
      size = systemDefault;
    pthread_attr_destroy(&defaults);
  }
  size = size < 64 * page ? 64 * page : size;
  size += staticTlsBytes();
  return (size + page - 1) / page * page;
}

bool WorkerThread::startThread() {
  const long pageSize = sysconf(_SC_PAGESIZE);
  const std::size_t page = pageSize > 0 ? static_cast<std::size_t>(pageSize) : 4096;
  stackSize = workerStackSize(page);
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
