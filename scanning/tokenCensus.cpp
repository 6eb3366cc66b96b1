// tokenCensus.cpp: the bits and hints of a TokenCensus.
//
// Module Operations: adding tokens sets their slots; the hints come from one
//   search of the text for each.
// Build Process: part of the stylewarden_scanning library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "tokenCensus.h"

#include <cstring>

TokenCensus::TokenCensus() : slots(), slashHint(false), classHint(false) {}

void TokenCensus::clear() {
  slots.fill(0);
  slashHint = false;
  classHint = false;
}

// One token, bits and hints: for tokens that come from anywhere.
void TokenCensus::add(const std::string& tok) {
  addTokenBit(tok.data(), tok.size());
  addTextHints(tok.data(), tok.size());
}

// The hints of every token cut from text, which holds them all. "class" is
// looked for by a plain loop over bytes without early exits, which the
// compiler turns into vector code: faster on a statement's few dozen bytes
// than a search stopping at each "c".
void TokenCensus::addTextHints(const char* text, std::size_t size) {
  typedef unsigned char Flag;
  Flag classText = 0;
  for (std::size_t i = 0; i + 4 < size; ++i)
    classText |= static_cast<Flag>(static_cast<Flag>(text[i] == 'c') & static_cast<Flag>(text[i + 1] == 'l') &
                                   static_cast<Flag>(text[i + 2] == 'a') & static_cast<Flag>(text[i + 3] == 's') &
                                   static_cast<Flag>(text[i + 4] == 's'));
  slashHint = slashHint || std::memchr(text, '/', size) != nullptr;
  classHint = classHint || classText != 0;
}

// False only when no token can hold text: known for texts holding "/" and
// for "class"; any other text may be held.
#ifdef TEST_TOKENCENSUS
#include <iostream>

int main() {
  TokenCensus census;
  census.add("virtual");
  census.add("(");
  census.add("// note");
  std::cout << "virtual: " << census.mayHold("virtual", 7) << ", (: " << census.mayHold("(", 1)
            << ", {: " << census.mayHold("{", 1) << ", holds /: " << census.mayContain("//", 2)
            << ", holds class: " << census.mayContain("class", 5) << "\n";
  return 0;
}
#endif
