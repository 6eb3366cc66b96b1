// Runtime case: calls nested up to four deep, a piece of the program's own
// text, a name that needs escaping in JSON, and one allocation. Run with
// the trace settings by formats.sh; without them, the whole trace at exit.
#include "tracer.h"
#include "OverloadNewAndDelete.h"

static void leaf() {
  tracer t1("leaf");
}

static void middle() {
  tracer t1("middle");
  leaf();
}

static void outer() {
  tracer t1("outer");
  middle();
  leaf();
}

int main() {
  tracer t1("main");
  outer();
  leaf();
  t1 << "\nnote " << 7;
  {
    tracer quoted("say \"hi\"\\");
  }
  int* number = new int(1);
  delete number;
  return 0;
}
