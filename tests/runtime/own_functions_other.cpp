// Runtime case, second of two files: includes the runtime without a word
// about the program's own allocation functions, and allocates through the
// array form and frees through the sized form.
#include "tracer.h"
#include "OverloadNewAndDelete.h"

struct pair {
  int first;
  int second;
};

int arraysElsewhere() {
  tracer t1("arraysElsewhere");
  int* row = new int[8]();
  row[7] = 3;
  pair* single = new pair();
  single->first = row[7];
  const int result = single->first;
  delete single;
  delete[] row;
  return result;
}
