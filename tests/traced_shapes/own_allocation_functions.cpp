// waits on the runtime: the runtime header must leave a program's own
// allocation functions alone when STYLEWARDEN_OWN_ALLOCATION_FUNCTIONS is
// defined.
// A program with its own global allocation functions.
#include <cstdlib>
#include <new>

static int allocations = 0;

void* operator new(std::size_t size) {
  ++allocations;
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr)
    throw std::bad_alloc();
  return block;
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

int main() {
  int* value = new int(3);
  const int result = *value;
  delete value;
  return allocations > 0 ? result : 0;
}
