// Shape: a program with its own global operator new and delete, which
// count into a counter of their own. Traced, it still builds (the runtime
// defines no second set in this file) and its functions stay in use: the
// exit status says whether they served the program's allocations.
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

static long ownNews = 0;
static long ownDeletes = 0;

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

static std::size_t build() {
  std::vector<std::string> words;
  words.push_back(std::string(40, 'a'));
  words.push_back(std::string(40, 'b'));
  return words.size();
}

int main() {
  const long before = ownNews;
  const std::size_t made = build();
  int* number = new int(5);
  const int value = *number;
  delete number;
  std::printf("%zu %d\n", made, value);
  return ownNews - before >= 4 && ownDeletes >= 4 ? 0 : 1;
}
