// Runtime case: every allocation is matched by a deallocation before the
// end: standard containers, new and delete, new[] and delete[], and tracer
// names longer than the string's inline buffer (which cost no block: the
// tracer keeps the literal). Equal counts, no leak.
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "tracer.h"
#include "OverloadNewAndDelete.h"

struct point {
  int x;
  int y;
};

static int containers() {
  tracer t1("containers_with_a_name_of_forty_chars___");
  const std::vector<int> numbers(8, 1);  // 1 block
  const std::string text(40, 'x');  // 1 block
  std::map<std::string, int> table;  // 2 nodes
  table["a"] = 1;
  table["b"] = 2;
  return static_cast<int>(numbers.size() + text.size() + table.size());
}

static int expressions() {
  tracer t1("expressions_with_a_name_of_forty_chars__");
  point* single = new point();  // 1 block
  single->x = 3;
  int* row = new int[5]();  // 1 block
  row[4] = 4;
  const int result = single->x + row[4];
  delete single;
  delete[] row;
  return result;
}

int main() {
  tracer t1("main");
  std::cout << containers() << " " << expressions() << "\n";
  return 0;
}
