// Shape: the program's own global threadNumber() and other names an
// instrumentation runtime might like to use (callDepth, runtimeGuard,
// traceLog, leakReporter): the runtime's names are all in its namespace.
#include <cstdio>
#include <string>

long threadNumber() {
  return 7;
}

static int callDepth = 3;

struct runtimeGuard {
  int level;
};

static std::string traceLog() {
  return "log";
}

class leakReporter {
public:
  int leaks() const { return 0; }
};

int main() {
  const runtimeGuard guard = {2};
  const leakReporter reporter;
  std::printf("%ld %d %d %s\n", threadNumber(), callDepth, guard.level, traceLog().c_str());
  return threadNumber() + callDepth + guard.level + reporter.leaks() == 12 ? 0 : 1;
}
