// minimum standard: c++17
// A lambda in a default member initializer runs in a constructor that may
// be constant-evaluated.
struct Settings {
  int level = [] { return 2; }();
  int limit = [](int n) { return n * 10; }(3);
};

constexpr Settings defaults{};
static_assert(defaults.level == 2 && defaults.limit == 30, "constant initialization");

int main() {
  Settings settings;
  return settings.level + defaults.limit - 30;
}
