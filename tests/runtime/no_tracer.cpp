// Runtime case: a program without any tracer. Its own output comes first;
// the report's log still starts with the entry record of "global" and never
// shows its exit record.
#include <iostream>

#include "tracer.h"
#include "OverloadNewAndDelete.h"

int main() {
  std::cout << "program output\n";
  return 0;
}
