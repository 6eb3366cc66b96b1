// main.cxx: prints how far it counted.
#include <iostream>

#include "count.hpp"

int main() {
  std::cout << "counted to " << countTo(3) << "\n";
  return 0;
}
