// minimum standard: c++17
// Lambdas stored in variables that are not const, whose calls a static
// assertion, a constexpr variable or a template argument needs.
#include <array>

auto add = [](int a, int b) { return a + b; };
static_assert(add(1, 2) == 3, "add is constexpr");

auto twice = [](int x) { return 2 * x; };
constexpr int four = twice(2);

auto size = [] { return 3; };
std::array<int, size()> slots = {};

// A lambda inside one that a constant expression calls must stay constexpr too.
auto outer = [](int x) {
  auto inner = [](int y) { return y + 1; };
  return inner(x);
};
static_assert(outer(1) == 2, "both are constexpr");

int local() {
  auto cube = [](int x) { return x * x * x; };
  static_assert(cube(2) == 8, "cube is constexpr");
  return cube(1);
}

int main() { return add(four, static_cast<int>(slots.size())) + local() - 6; }
