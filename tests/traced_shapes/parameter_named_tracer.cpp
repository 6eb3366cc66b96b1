// Shape: a traced function whose parameter is named tracer, and a local
// variable of that name: the tracing statement names the runtime's class
// by its full name, so neither hides it.
#include <cstdio>

static int scaled(int tracer) {
  return tracer * 2;
}

static int counted(int limit) {
  int tracer = 0;
  for (int step = 0; step < limit; ++step)
    tracer += step;
  return tracer;
}

int main() {
  std::printf("%d %d\n", scaled(21), counted(4));
  return scaled(1) + counted(3) == 5 ? 0 : 1;
}
