// Runtime case: as many traced calls as the first argument asks (default
// 0), for the held trace's memory. A static object made before the report
// object, and so destroyed after it, writes the program's peak resident
// memory (VmHWM, kB) on standard error once the trace is printed.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

class peakReader {
public:
  ~peakReader() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
      if (line.compare(0, 6, "VmHWM:") == 0)
        std::fprintf(stderr, "peak %ld\n", std::atol(line.c_str() + 6));
  }
};

static const peakReader reader;

#include "tracer.h"
#include "OverloadNewAndDelete.h"

static long leaf(long value) {
  tracer t1("leaf_with_a_name_of_some_length");
  return value + 1;
}

int main(int argc, char** argv) {
  tracer t1("main");
  const long calls = argc > 1 ? std::atol(argv[1]) : 0;
  long value = 0;
  for (long call = 0; call < calls; ++call)
    value = leaf(value);
  return value == calls ? 0 : 1;
}
