// ReadAhead.cpp: the window of announced reads behind the last disk read.
//
// Module Operations: one worker checks a file in about the time the disk
//   takes to read a few; the next round of the workers takes the files lead
//   places on, so those are the ones to have read meanwhile. Past span
//   items without a disk read, the files are taken to be in memory again.
// Build Process: part of the stylewarden_workers library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "ReadAhead.h"

static const std::size_t span = 32;

ReadAhead::ReadAhead() : lastFromDisk(0), lead(1) {}

void ReadAhead::setLead(std::size_t itemsAhead) { lead = itemsAhead == 0 ? 1 : itemsAhead; }

void ReadAhead::noteFromDisk(std::size_t index) { lastFromDisk.store(index + 1, std::memory_order_relaxed); }

bool ReadAhead::itemToAnnounce(std::size_t taken, std::size_t& ahead) const {
  const std::size_t last = lastFromDisk.load(std::memory_order_relaxed);
  if (last == 0 || taken + lead >= last + span)
    return false;
  ahead = taken + lead;
  return true;
}

#ifdef TEST_READAHEAD
#include <iostream>

int main() {
  ReadAhead window;
  window.setLead(4);
  std::size_t ahead = 0;
  std::cout << "\n  from memory, item 3 announces: " << (window.itemToAnnounce(3, ahead) ? "yes" : "nothing");
  window.noteFromDisk(2);
  if (window.itemToAnnounce(3, ahead))
    std::cout << "\n  after a disk read, item 3 announces item " << ahead;
  std::cout << "\n  item 40 announces: " << (window.itemToAnnounce(40, ahead) ? "yes" : "nothing") << "\n";
  return 0;
}
#endif
