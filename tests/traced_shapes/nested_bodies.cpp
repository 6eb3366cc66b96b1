// Traced bodies inside traced bodies: lambdas in a function and in a
// lambda, a local class's member, a lambda at namespace scope.
auto scale = [](int x) { return [x](int y) { return x * y; }(2); };

int count() {
  auto add = [](int a, int b) {
    auto inner = [a](int c) { return a + c; };
    return inner(b);
  };
  struct Local {
    int get() const {
      auto one = [] { return 1; };
      return one();
    }
  };
  return add(1, 2) + Local().get();
}

int main() { return count() + scale(1) - 4; }
