// DiskReadNote.cpp: one note of a disk read, then the next setup.
//
// Module Operations: a source read from memory notes nothing: a run whose
//   files are in memory announces nothing and makes no system call more.
// Build Process: part of the stylewarden_shell library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "DiskReadNote.h"

DiskReadNote::DiskReadNote(ReadAhead& runWindow, std::size_t itemIndex, IParseSetup* nextSetup)
    : window(runWindow), index(itemIndex), next(nextSetup) {}

DiskReadNote::~DiskReadNote() {}

void DiskReadNote::setUp(Parser& parser, Toker& toker) {
  if (toker.wasReadFromDisk())
    window.noteFromDisk(index);
  if (next != nullptr)
    next->setUp(parser, toker);
}

#ifdef TEST_DISKREADNOTE
#include <iostream>

#include "parseSource.h"

// A text is not read from the disk: the window announces nothing for it.
int main() {
  ReadAhead window;
  DiskReadNote note(window, 3, nullptr);
  parseSource("int a;\n", false, note);
  std::size_t ahead = 0;
  std::cout << "\n  after a text, item 3 announces: " << (window.itemToAnnounce(3, ahead) ? "an item" : "nothing")
            << "\n";
  return 0;
}
#endif
