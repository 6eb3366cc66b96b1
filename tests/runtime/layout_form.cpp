// Runtime case: the runtime as the layout-keeping copies include it, by its
// namespaced names only, in a program whose own names an older runtime
// took (a global link and threadNumber, a parameter named tracer) and with
// a lambda traced inside a traced function under a tracer of another name.
// strict.sh builds it with every compiler and standard under strict flags.
#include <stylewarden/tracer.h>
#include <stylewarden/OverloadNewAndDelete.h>

#include <cstdio>

int link = 2;

long threadNumber() {::stylewarden::tracer stylewarden__tracer("threadNumber");
  return 3;
}

static int scaled(int tracer) {::stylewarden::tracer stylewarden__tracer("scaled");
  auto add = [tracer](int value) {::stylewarden::tracer stylewarden__tracer2("lambda");
    return value + tracer;
  };
  return add(tracer);
}

int main() {::stylewarden::tracer stylewarden__tracer("main");
  const int sum = scaled(link);
  std::printf("%d\n", sum + static_cast<int>(threadNumber()));
  return 0;
}
