// Shape: an ordinary C++11 program under strict warnings: a class whose
// members and parameters carry the names a runtime uses too (name, level),
// a static object whose constructor and destructor are traced, an
// exception that leaves traced functions, and threads of C++11.
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>

class entry {
public:
  entry(const std::string& givenName, int givenLevel) : name(givenName), level(givenLevel) {}
  const std::string& label() const { return name; }
  int depth() const { return level; }

private:
  std::string name;
  int level;
};

class keeper {
public:
  keeper() : count(1) {}
  ~keeper() { std::printf("keeper %d\n", count); }

private:
  int count;
};

static const keeper kept;

static int fails(int level) {
  if (level > 2)
    throw std::runtime_error("too deep");
  return fails(level + 1);
}

static int work(int level) {
  const entry item("work", level);
  return item.depth() + static_cast<int>(item.label().size());
}

int main() {
  int caught = 0;
  try {
    fails(0);
  } catch (const std::runtime_error&) {
    caught = 1;
  }
  int result = 0;
  std::thread worker([&result]() { result = work(3); });
  worker.join();
  std::printf("%d %d\n", caught, result);
  return caught == 1 && result == 7 ? 0 : 1;
}
