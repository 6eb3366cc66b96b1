// split.h: the words of a text, beside the library's source.
#ifndef WORDCOUNT_SPLIT_H
#define WORDCOUNT_SPLIT_H

#include <string>
#include <vector>

#include "wordcount/wordcount.h"

namespace wordcount {

inline std::vector<std::string> splitWords(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text + " ") {
    if (isWordCharacter(c)) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

}  // namespace wordcount

#endif
