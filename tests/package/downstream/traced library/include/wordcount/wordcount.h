// wordcount.h: counts the words of a text.
#ifndef WORDCOUNT_WORDCOUNT_H
#define WORDCOUNT_WORDCOUNT_H

#include <string>

namespace wordcount {

inline bool isWordCharacter(char c) {
  return c != ' ' && c != '\t' && c != '\n';
}

int countWords(const std::string& text);

}  // namespace wordcount

#endif
