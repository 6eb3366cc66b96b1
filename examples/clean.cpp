// clean.cpp: a small unit that keeps every rule.
//
// Module Operations: Greeter builds a greeting for a name.
// Build Process: g++ -DTEST_CLEAN clean.cpp
// Maintenance History: first version.
// Language: C++17   Platform: any   Application: example

#include <iostream>
#include <string>

class Greeter {
public:
  Greeter(const std::string& name) : greeting("Hello, " + name) {}
  virtual ~Greeter() {}
  virtual std::string text() const { return greeting; }

private:
  std::string greeting;
};

#ifdef TEST_CLEAN
int main() {
  Greeter greeter("world");
  std::cout << greeter.text() << "\n";
  return 0;
}
#endif
