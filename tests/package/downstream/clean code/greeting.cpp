// greeting.cpp: a greeting for a name.
//
// Module Operations: greeting returns "Hello, " followed by the name.
// Build Process: part of the greeting library.
// Language: C++17   Platform: any   Application: downstream fixture

#include "greeting.h"

std::string greeting(const std::string& name) {
  return "Hello, " + name;
}

#ifdef TEST_GREETING
#include <iostream>

int main() {
  std::cout << greeting("world") << "\n";
}
#endif
