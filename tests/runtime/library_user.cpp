// Runtime case: a traced program linking static_objects_library.cpp as a
// shared library. Its own allocations are balanced; the library's static
// objects are freed only after the report and must not make a leak.
#include <iostream>
#include <vector>

#include "tracer.h"
#include "OverloadNewAndDelete.h"

int libraryValue();

int main() {
  tracer t1("main");
  const std::vector<int> numbers(10, 2);
  std::cout << libraryValue() + static_cast<int>(numbers.size()) << "\n";
  return 0;
}
