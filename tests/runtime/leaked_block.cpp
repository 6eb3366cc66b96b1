// Runtime case: one block is allocated and never freed, next to a balanced
// container: newCount exceeds deleteCount by one.
#include <iostream>
#include <vector>

#include "tracer.h"
#include "OverloadNewAndDelete.h"

int main() {
  tracer t1("main");
  {
    const std::vector<int> freed(4, 2);
    std::cout << freed.size() << "\n";
  }
  int* kept = new int(7);
  std::cout << *kept << "\n";
  return 0;
}
