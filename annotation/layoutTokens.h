// layoutTokens.h: the code tokens of one source text, by index, while only
//   a few blocks of them are held.
//
// Module Operations: layoutTokens(text) reads the text once, counting its
//   tokens and noting where each block of them starts (the scanner's
//   state there) and the directives it passes. A text of few tokens (64
//   blocks) is then held whole. Of a larger one, tokens[index] gives any
//   token from a held block, or from its block read again from its start,
//   in place of the block used longest ago. So a file of any size costs its
//   text and a fixed number of blocks, not a token object per token. A
//   token given is valid until the next one is asked for; its text is a
//   view of the source text, valid while that lives. blockBits (the log of
//   a block's size) and heldBlocks set the sizes: the tests make them
//   small, so that blocks change all the time.
// Build Process: part of the stylewarden_annotation library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef LAYOUTTOKENS_H
#define LAYOUTTOKENS_H

#include <cstddef>
#include <string>
#include <vector>

#include "layoutScanner.h"
#include "layoutToken.h"

class layoutTokens {
public:
  explicit layoutTokens(const std::string& text);
  layoutTokens(const std::string& text, unsigned blockBits, std::size_t heldBlocks);
  // The tokens are views of the text: it must outlive them.
  explicit layoutTokens(std::string&& text) = delete;
  layoutTokens(std::string&& text, unsigned blockBits, std::size_t heldBlocks) = delete;
  std::size_t size() const;
  const layoutToken& operator[](std::size_t index);
  const std::vector<layoutSpan>& directiveSpans() const;
  std::vector<std::size_t> branchStarts() const;

private:
  // A block in memory: its number, the tokens, and when it was last shown.
  struct heldBlock {
    std::size_t number;
    std::size_t lastShown;
    std::vector<layoutToken> tokens;
  };

  void readAll();
  void show(std::size_t index);
  std::size_t freeSlot();

  layoutScanner first;
  layoutScanner again;
  const unsigned blockBits;
  const std::size_t heldLimit;
  std::size_t count;
  std::vector<layoutToken> whole;
  std::vector<layoutScanState> blockStarts;
  std::vector<std::size_t> slotOfBlock;
  std::vector<heldBlock> slots;
  // The tokens at hand: shownCount of them from index shownFirst on.
  const layoutToken* shown;
  std::size_t shownFirst;
  std::size_t shownCount;
  std::size_t showings;
};

inline std::size_t layoutTokens::size() const { return count; }

// The walk asks for the tokens at hand many times over: one compare decides.
inline const layoutToken& layoutTokens::operator[](std::size_t index) {
  if (index - shownFirst >= shownCount)
    show(index);
  return shown[index - shownFirst];
}

#endif
