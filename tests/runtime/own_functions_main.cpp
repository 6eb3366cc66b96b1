// Runtime case, first of two files: the program's own global operator new
// and delete, which count into counters of their own. This file tells the
// runtime so before including it; the other file includes the runtime as
// usual. The exit status says whether the program's functions served every
// allocation of both files, the array and sized forms included.
#include <cstdio>
#include <cstdlib>
#include <new>

#define STYLEWARDEN_OWN_ALLOCATION_FUNCTIONS
#include "tracer.h"
#include "OverloadNewAndDelete.h"

long ownNews = 0;
long ownDeletes = 0;

void* operator new(std::size_t size) {
  ++ownNews;
  void* const block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr)
    throw std::bad_alloc();
  return block;
}

void operator delete(void* block) noexcept {
  ++ownDeletes;
  std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
  ++ownDeletes;
  std::free(block);
}

int arraysElsewhere();

int main() {
  tracer t1("main");
  const long newsBefore = ownNews;
  const long deletesBefore = ownDeletes;
  int* number = new int(4);
  const int value = *number + arraysElsewhere();
  delete number;
  std::printf("%d %ld %ld\n", value, ownNews - newsBefore, ownDeletes - deletesBefore);
  return ownNews - newsBefore == 3 && ownDeletes - deletesBefore == 3 ? 0 : 1;
}
