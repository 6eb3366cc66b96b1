// Runtime case: a program that allocates nothing of its own, with traced
// functions whose names are longer than any string's inline buffer,
// called 1000 times each. counts.sh compares its counts with those of the
// same program without its tracing statements.
#include "tracer.h"
#include "OverloadNewAndDelete.h"

static int a_function_with_a_long_name(int value) {
  tracer t1("a_function_with_a_long_name");
  return value + 1;
}

static int another_function_with_a_name_longer_than_fifteen(int value) {
  tracer t1("another_function_with_a_name_longer_than_fifteen");
  return a_function_with_a_long_name(value) * 2 % 1000;
}

int main() {
  tracer t1("main");
  int value = 0;
  for (int call = 0; call < 1000; ++call)
    value = another_function_with_a_name_longer_than_fifteen(value);
  return value == 0 ? 1 : 0;
}
