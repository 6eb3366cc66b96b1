// Runtime case: null pointers passed to the deallocation functions count as
// deallocations, so deleteCount is the larger and the verdict is a leak.
// The functions are called directly: a delete expression on a null pointer
// need not call them at all.
#include "tracer.h"
#include "OverloadNewAndDelete.h"

int main() {
  tracer t1("main");
  ::operator delete(nullptr);
  ::operator delete[](nullptr);
  return 0;
}
