// Runtime case for the stack a traced frame costs: a recursion as deep as
// the first argument (default 1000), built at -O2. It prints the bytes of
// stack per level of the recursion. stack.sh builds it with the runtime and
// with its tracing lines taken out.
#include <cstdio>
#include <cstdlib>

#include "tracer.h"
#include "OverloadNewAndDelete.h"

static char* deepest = nullptr;

__attribute__((noinline)) static long descend(long depth) {
  tracer t1("descend");
  char here = 0;
  if (depth == 0) {
    deepest = &here;
    return 0;
  }
  const long below = descend(depth - 1);
  return below + (here == 0 ? 1 : 0);
}

int main(int argc, char** argv) {
  tracer t1("main");
  const long depth = argc > 1 ? std::atol(argv[1]) : 1000;
  char top = 0;
  const long levels = descend(depth);
  std::fprintf(stderr, "levels %ld bytes per level %ld\n", levels, static_cast<long>(&top - deepest) / depth);
  return 0;
}
