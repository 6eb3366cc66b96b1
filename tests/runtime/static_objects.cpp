// Runtime case: a static object defined after the include lines is made
// after the report object and destroyed before it, so the records of its
// construction and of its destruction both appear in the report, after the
// entry record of "global".
#include <iostream>

#include "tracer.h"
#include "OverloadNewAndDelete.h"

class holder {
public:
  holder() {
    tracer t1("holder");
  }
  ~holder() {
    tracer t1("holder");
    std::cout << "holder destroyed\n";
  }
};

static const holder keeper;

int main() {
  tracer t1("main");
  std::cout << "main ran\n";
  return 0;
}
