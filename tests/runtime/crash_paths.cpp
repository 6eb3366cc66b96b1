// Runtime case: the ways a program ends without reaching the report. The
// first argument chooses: segv (a write through a null pointer), bus (the
// signal raised), abort, throw (an uncaught exception), quick_exit (status
// 3), exit_thread (exit(4) from a second thread), or nothing (a normal end).
// Four calls of finished end before; main, middle and end (and the second
// thread's exiter) are open when the program ends. crash.sh builds it once
// with the runtime and once with its tracing lines taken out.
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

#include "tracer.h"
#include "OverloadNewAndDelete.h"

static void finished(int depth) {
  tracer t1("finished");
  if (depth > 0)
    finished(depth - 1);
}

static void exiter() {
  tracer t1("exiter");
  std::exit(4);
}

static void end(const std::string& how) {
  tracer t1("end");
  if (how == "segv") {
    volatile int* nowhere = nullptr;
    *nowhere = 1;
  }
  if (how == "bus")
    std::raise(SIGBUS);
  if (how == "abort")
    std::abort();
  if (how == "throw")
    throw std::runtime_error("nobody catches this");
  if (how == "quick_exit")
    std::quick_exit(3);
  if (how == "exit_thread")
    std::thread(exiter).join();
}

static void middle(const std::string& how) {
  tracer t1("middle");
  finished(3);
  end(how);
}

int main(int argc, char** argv) {
  tracer t1("main");
  middle(argc > 1 ? argv[1] : "");
  return 0;
}
