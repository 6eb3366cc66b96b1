// DiskReadNote.h: the parse setup that tells a run's read-ahead window
//   which of its sources came from the disk.
//
// Module Operations: made for item index of a run; when the source is open,
//   setUp notes the item in the ReadAhead window if the tokenizer had to read
//   it from the disk, before anything is parsed, so the other workers start
//   announcing reads at once; then it hands on to the next setup, if any.
// Build Process: part of the stylewarden_shell library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef DISKREADNOTE_H
#define DISKREADNOTE_H

#include <cstddef>

#include "IParseSetup.h"
#include "ReadAhead.h"

class DiskReadNote : public IParseSetup {
public:
  DiskReadNote(ReadAhead& runWindow, std::size_t itemIndex, IParseSetup* nextSetup);
  virtual ~DiskReadNote();
  void setUp(Parser& parser, Toker& toker) override;

private:
  ReadAhead& window;
  std::size_t index;
  IParseSetup* next;
};

#endif
