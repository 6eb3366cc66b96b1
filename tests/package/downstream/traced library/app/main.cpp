// main.cpp: prints how many words each argument holds.
#include <iostream>
#include <string>

#include <wordcount/wordcount.h>

int main(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    const std::string text = argv[i];
    std::cout << text << ": " << wordcount::countWords(text) << '\n';
  }
  return 0;
}
