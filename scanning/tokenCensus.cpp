// tokenCensus.cpp: the bits and hints of a TokenCensus.
//
// Module Operations: adding a token sets its slot and updates the hints;
//   only the hints search the token's text, and only when they must.
// Build Process: part of the stylewarden_core library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "tokenCensus.h"

#include <cstring>

TokenCensus::TokenCensus() : slots(), slashHint(false), classHint(false) {}

void TokenCensus::clear() {
  slots.fill(0);
  slashHint = false;
  classHint = false;
}

// Whether tok holds a "/". Most tokens are one character or identifiers:
// neither needs a search (a comment is caught by its first character).
bool TokenCensus::mayHoldSlash(const std::string& tok, bool cutByClass) {
  const char first = tok.data()[0];
  if (first == '/')
    return true;
  const bool identifierLike = (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z') || first == '_';
  if (tok.size() <= 1 || (cutByClass && identifierLike))
    return false;
  return std::memchr(tok.data(), '/', tok.size()) != nullptr;
}

void TokenCensus::add(const std::string& tok) {
  const std::size_t slot = slotOf(tok.data(), tok.size());
  slots[slot / 64] |= std::uint64_t(1) << (slot % 64);
  slashHint = slashHint || mayHoldSlash(tok, false);
  classHint = classHint || (tok.size() > 5 && holdsText(tok, "class"));
}

// Adds tokens as the Toker cut them, in one pass that keeps the bits local.
void TokenCensus::addCutTokens(const std::string* toks, std::size_t count) {
  std::array<std::uint64_t, 6> bits = slots;
  bool slash = slashHint;
  bool longClass = classHint;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& tok = toks[i];
    const std::size_t slot = slotOf(tok.data(), tok.size());
    bits[slot / 64] |= std::uint64_t(1) << (slot % 64);
    slash = slash || mayHoldSlash(tok, true);
    longClass = longClass || (tok.size() > 5 && holdsText(tok, "class"));
  }
  slots = bits;
  slashHint = slash;
  classHint = longClass;
}

// False only when no token can hold text: known for texts holding "/" and
// for "class"; any other text may be held.
bool TokenCensus::mayContain(const char* text, std::size_t size) const {
  if (std::memchr(text, '/', size) != nullptr)
    return slashHint;
  if (size == 5 && std::memcmp(text, "class", 5) == 0)
    return classHint || mayHold(text, size);
  return true;
}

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
