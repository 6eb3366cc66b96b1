// tokenCensus.h: which tokens a semi-expression may hold, answered at once.
//
// Module Operations: SemiExp adds every token it collects to a TokenCensus.
//   The census keeps a bit for every one-character token, a hashed bit for
//   every longer one (by size, first and last character), and two hints: a
//   token holds "/" (comment openers), a token holds "class". A clear bit
//   proves absence; a set bit only means "search to be sure". Taking tokens
//   out never makes a clear bit wrong, so only additions need recording.
//   Tokens cut from a text are substrings of it: addTokenBit records their
//   bits, and addTextHints takes the hints from the text they were cut from,
//   which one library search answers; the two always go together. addHints
//   sets hints its caller has found already (SemiExp searches the whole
//   text once and keeps the next hit between statements).
// Build Process: part of the stylewarden_scanning library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef TOKENCENSUS_H
#define TOKENCENSUS_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "tokenText.h"

class TokenCensus {
public:
  TokenCensus();
  void clear();
  void add(const std::string& tok);
  void addTokenBit(const char* text, std::size_t size);
  void addCharBit(unsigned char c);
  void addLongTokenBit(const char* text, std::size_t size);
  void addTextHints(const char* text, std::size_t size);
  void addHints(bool slash, bool classText);
  bool mayHold(const char* text, std::size_t size) const;
  bool mayContain(const char* text, std::size_t size) const;
  // The slots of a set of texts, for a caller that asks about all at once.
  typedef std::array<std::uint64_t, 6> SlotSet;
  static void addSlotOf(SlotSet& set, const char* text, std::size_t size);
  bool mayHoldAnyOf(const SlotSet& set) const;

private:
  static std::size_t slotOf(const char* text, std::size_t size);

  std::array<std::uint64_t, 6> slots;
  bool slashHint;
  bool classHint;
};

// Slots 0-255 are the one-character tokens by their byte; 256-383 hash the
// longer ones. An empty token shares the slot of the byte 0 (data()[0] is
// its NUL). Inline, so that a search for a literal folds to one bit test.
inline std::size_t TokenCensus::slotOf(const char* text, std::size_t size) {
  const std::size_t first = static_cast<unsigned char>(text[0]);
  const std::size_t last = static_cast<unsigned char>(text[size > 0 ? size - 1 : 0]);
  const std::size_t hashed = 256 + ((size * 31 + first * 7 + last) % 128);
  return size <= 1 ? first : hashed;
}

// False only when no token equal to text can be present.
inline void TokenCensus::addHints(bool slash, bool classText) {
  slashHint = slashHint || slash;
  classHint = classHint || classText;
}

// Inline so that a search for a literal folds to the one hint it asks for.
inline bool TokenCensus::mayContain(const char* text, std::size_t size) const {
  if (std::memchr(text, '/', size) != nullptr)
    return slashHint;
  if (size == 5 && std::memcmp(text, "class", 5) == 0)
    return classHint;
  return true;
}

inline bool TokenCensus::mayHold(const char* text, std::size_t size) const {
  const std::size_t slot = slotOf(text, size);
  return (slots[slot / 64] >> (slot % 64) & 1) != 0;
}

inline void TokenCensus::addSlotOf(SlotSet& set, const char* text, std::size_t size) {
  const std::size_t slot = slotOf(text, size);
  set[slot / 64] |= std::uint64_t(1) << (slot % 64);
}

// False only when no token can equal any text of the set.
inline bool TokenCensus::mayHoldAnyOf(const SlotSet& set) const {
  std::uint64_t shared = 0;
  for (std::size_t i = 0; i < set.size(); ++i)
    shared |= slots[i] & set[i];
  return shared != 0;
}

// The bit of one token cut from a text (its hints come from that text).
inline void TokenCensus::addTokenBit(const char* text, std::size_t size) {
  const std::size_t slot = slotOf(text, size);
  slots[slot / 64] |= std::uint64_t(1) << (slot % 64);
}

// The bit of a one-character token c, as addTokenBit would set it.
inline void TokenCensus::addCharBit(unsigned char c) { slots[c / 64] |= std::uint64_t(1) << (c % 64); }

// The bit of a token of two characters or more, as addTokenBit would set it.
inline void TokenCensus::addLongTokenBit(const char* text, std::size_t size) {
  const std::size_t first = static_cast<unsigned char>(text[0]);
  const std::size_t last = static_cast<unsigned char>(text[size - 1]);
  const std::size_t slot = 256 + ((size * 31 + first * 7 + last) % 128);
  slots[slot / 64] |= std::uint64_t(1) << (slot % 64);
}

#endif
