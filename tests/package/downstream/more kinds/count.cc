// count.cc: counts to a number, one call at a time.
#include "count.hpp"

int countTo(int last) {
  if (last <= 0)
    return 0;
  return 1 + countTo(last - 1);
}
