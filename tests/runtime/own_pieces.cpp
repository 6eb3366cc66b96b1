// Runtime case: the program writes pieces of its own into the log through
// its tracer. They appear in place, formatted as an output stream formats
// them, and the growth of the log that they cause is not counted: the one
// block counted is the program's own string.
#include <string>

#include "tracer.h"
#include "OverloadNewAndDelete.h"

int main() {
  tracer t1("main");
  const std::string line(300, '=');
  t1 << "\n" << line << "\nvalue " << 42 << std::hex << " " << 255;
  return 0;
}
