// Runtime case: main calls f, f calls g, then main calls g. Nesting shows
// only in the order of the records; the runtime's own work is not counted.
#include "tracer.h"
#include "OverloadNewAndDelete.h"

static void g() {
  tracer t1("g");
}

static void f() {
  tracer t1("f");
  g();
}

int main() {
  tracer t1("main");
  f();
  g();
  return 0;
}
