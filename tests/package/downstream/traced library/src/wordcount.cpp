// wordcount.cpp: the library's one function.
#include "wordcount/wordcount.h"

#include "split.h"

namespace wordcount {

int countWords(const std::string& text) {
  return static_cast<int>(splitWords(text).size());
}

}  // namespace wordcount
