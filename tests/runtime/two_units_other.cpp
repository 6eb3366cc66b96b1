// Runtime case, second of two source files that both include the runtime.
#include "tracer.h"
#include "OverloadNewAndDelete.h"

#include "two_units.h"

int* makeNumber(int value) {
  tracer t1("makeNumber");
  return new int(value);
}

void releaseNumber(int* number) {
  tracer t1("releaseNumber");
  delete number;
}
