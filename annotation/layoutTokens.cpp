// layoutTokens.cpp: blocks of tokens read on demand.
//
// Module Operations: the first reading keeps the scanner's state at the
//   start of every block; a block read again resumes there, so it comes out
//   as it did the first time. A block of 1024 tokens and 64 of them held
//   make 2 MB at most, whatever the size of the file; a whole text is held
//   up to the same size.
// Build Process: part of the stylewarden_annotation library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "layoutTokens.h"

#include <utility>

namespace {

const unsigned defaultBlockBits = 10;
const std::size_t defaultHeldBlocks = 64;
const std::size_t noSlot = static_cast<std::size_t>(-1);

}  // namespace

layoutTokens::layoutTokens(const std::string& text) : layoutTokens(text, defaultBlockBits, defaultHeldBlocks) {}

layoutTokens::layoutTokens(const std::string& text, unsigned blockBits, std::size_t heldBlocks)
    : first(text), again(text), blockBits(blockBits), heldLimit(heldBlocks > 0 ? heldBlocks : 1), count(0), whole(),
      blockStarts(), slotOfBlock(), slots(), shown(nullptr), shownFirst(0), shownCount(0), showings(0) {
  readAll();
}

const std::vector<layoutSpan>& layoutTokens::directiveSpans() const { return first.directiveSpans(); }

std::vector<std::size_t> layoutTokens::branchStarts() const { return first.branchStarts(); }

// The tokens are kept as they are read, until they are more than the held
// blocks could hold: then blocks are read on demand.
void layoutTokens::readAll() {
  const std::size_t blockSize = static_cast<std::size_t>(1) << blockBits;
  const std::size_t wholeLimit = heldLimit * blockSize;
  std::vector<layoutToken> piece;
  bool holdsWhole = true;
  for (std::size_t read = blockSize; read == blockSize;) {
    const layoutScanState start = first.state();
    // Straight into the whole while a block more fits, so that it never
    // grows past the limit.
    const bool direct = holdsWhole && whole.size() + blockSize <= wholeLimit;
    std::vector<layoutToken>& into = direct ? whole : piece;
    piece.clear();
    const std::size_t before = into.size();
    first.scanSome(blockSize, into);
    read = into.size() - before;
    if (read == 0)
      break;
    count += read;
    blockStarts.push_back(start);
    holdsWhole = holdsWhole && count <= wholeLimit;
    if (holdsWhole && !direct)
      whole.insert(whole.end(), piece.begin(), piece.end());
  }
  if (!holdsWhole) {
    std::vector<layoutToken>().swap(whole);
    slotOfBlock.assign(blockStarts.size(), noSlot);
    return;
  }
  shown = whole.data();
  shownCount = count;
}

// The block of index, read again in place of the one shown longest ago
// when it is not held.
void layoutTokens::show(std::size_t index) {
  const std::size_t block = index >> blockBits;
  std::size_t slot = slotOfBlock[block];
  if (slot == noSlot) {
    slot = freeSlot();
    again.resume(blockStarts[block]);
    slots[slot].tokens.clear();
    again.scanSome(static_cast<std::size_t>(1) << blockBits, slots[slot].tokens);
    slots[slot].number = block;
    slotOfBlock[block] = slot;
  }
  slots[slot].lastShown = ++showings;
  shown = slots[slot].tokens.data();
  shownFirst = block << blockBits;
  shownCount = slots[slot].tokens.size();
}

std::size_t layoutTokens::freeSlot() {
  if (slots.size() < heldLimit) {
    slots.push_back(heldBlock());
    return slots.size() - 1;
  }
  std::size_t oldest = 0;
  for (std::size_t slot = 1; slot < slots.size(); ++slot) {
    if (slots[slot].lastShown < slots[oldest].lastShown)
      oldest = slot;
  }
  slotOfBlock[slots[oldest].number] = noSlot;
  return oldest;
}

#ifdef TEST_LAYOUTTOKENS
#include <iostream>

// Blocks of two tokens, two held: the tokens come out right in any order.
int main() {
  const std::string source = "int twice(int n) {\n  return 2 * n; // twice\n}\n";
  layoutTokens tokens(source, 1, 2);
  for (std::size_t index = tokens.size(); index > 0; --index)
    std::cout << tokens[index - 1].begin << ": " << tokens[index - 1].text << "\n";
  return 0;
}
#endif
