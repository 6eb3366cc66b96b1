// ReadAhead.h: when the files of a run come from the disk, which one to ask
//   the system to start reading next.
//
// Module Operations: the items of a run are taken in order; noteFromDisk
//   marks one whose file had to come from the disk rather than from memory.
//   itemToAnnounce(taken, ahead) gives the item lead places after the one
//   just taken, to announce, when it is at most 32 places after the last
//   item read from the disk; a run whose files come from memory announces
//   nothing, as each announcement costs system calls of its own. Safe to
//   call from several workers at once.
// Build Process: part of the stylewarden_workers library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef READAHEAD_H
#define READAHEAD_H

#include <atomic>
#include <cstddef>

class ReadAhead {
public:
  ReadAhead();
  ReadAhead(const ReadAhead& other) = delete;
  ReadAhead& operator=(const ReadAhead& other) = delete;
  void setLead(std::size_t itemsAhead);
  void noteFromDisk(std::size_t index);
  bool itemToAnnounce(std::size_t taken, std::size_t& ahead) const;

private:
  // One past the last item read from the disk; 0 while none was.
  std::atomic<std::size_t> lastFromDisk;
  std::size_t lead;
};

#endif
