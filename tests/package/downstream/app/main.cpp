// main.cpp: greets the names on its command line, or the world.
#include <iostream>
#include <vector>

#include "greeting.h"
#include "punctuation.hpp"

namespace {

struct Greeter {
  // Inside the braces, name means the parameter, which hides the member being initialised.
  explicit Greeter(std::string name) : name{std::move(name)} {}
  std::string text() const { return exclaimed(greeting(name)); }
  std::string name;
};

}  // namespace

int main(int argc, char* argv[]) {
  std::vector<Greeter> greeters;
  for (int i = 1; i < argc; ++i)
    greeters.emplace_back(argv[i]);
  if (greeters.empty())
    greeters.emplace_back("world");
  auto print = [](const Greeter& greeter) { std::cout << greeter.text() << '\n'; };
  for (const Greeter& greeter : greeters)
    print(greeter);
  // The exit status is the number of greetings printed, never 0 for a few names: no arguments give
  // 1, two names give 2.
  return static_cast<int>(greeters.size());
}
