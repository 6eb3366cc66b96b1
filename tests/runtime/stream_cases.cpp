// Runtime case for the streamed trace; the first argument chooses:
//   fork   a call before fork, one in the child, one in the parent after
//          the child ended; the parent prints the child's pid.
//   flush  ten calls, then a pause of 400 ms, then the program reads its
//          own trace file and prints "flushed" when the ten calls are in it.
//   utf8   a piece and a name that are not UTF-8.
//   (none) two calls.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "tracer.h"
#include "OverloadNewAndDelete.h"

static void work(const char* name) {
  tracer t1(name);
}

static void tick() {
  tracer t1("tick");
}

static int forked() {
  work("before");
  const pid_t child = fork();
  if (child == 0) {
    work("child");
    return 0;
  }
  int status = 0;
  waitpid(child, &status, 0);
  work("parent");
  std::printf("child %d\n", static_cast<int>(child));
  return 0;
}

static int flushed() {
  for (int call = 0; call < 10; ++call)
    tick();
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  std::ifstream trace(std::getenv("STYLEWARDEN_TRACE"));
  const std::string text((std::istreambuf_iterator<char>(trace)), std::istreambuf_iterator<char>());
  std::size_t ticks = 0;
  for (std::size_t at = text.find("ending: tick"); at != std::string::npos; at = text.find("ending: tick", at + 1))
    ++ticks;
  std::printf(ticks == 10 ? "flushed\n" : "not flushed\n");
  return 0;
}

static int notUtf8() {
  tracer t2("na\xffme \xe2\x82\xac");
  t2 << "caf\xe9 \xed\xa0\x80 \xc0\xaf \xf0\x9f\x98\x80 \x01";
  return 0;
}

int main(int argc, char** argv) {
  tracer t1("main");
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "fork")
    return forked();
  if (mode == "flush")
    return flushed();
  if (mode == "utf8")
    return notUtf8();
  work("one");
  work("two");
  return 0;
}
