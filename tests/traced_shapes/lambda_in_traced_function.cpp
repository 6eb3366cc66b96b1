// Shape: lambdas inside a traced function, one stored in a variable (its
// body is traced too, with a tracer of another name, so -Wshadow stays
// quiet) and one passed as an argument; a lambda inside a lambda.
#include <algorithm>
#include <cstdio>
#include <vector>

static int sum(const std::vector<int>& values) {
  int total = 0;
  auto add = [&total](int value) {
    auto twice = [](int number) { return number * 2; };
    total += twice(value) / 2;
  };
  std::for_each(values.begin(), values.end(), add);
  std::for_each(values.begin(), values.end(), [&total](int value) { total += value; });
  return total;
}

int main() {
  std::vector<int> values;
  values.push_back(1);
  values.push_back(2);
  values.push_back(3);
  std::printf("%d\n", sum(values));
  return sum(values) == 12 ? 0 : 1;
}
