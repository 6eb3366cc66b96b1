// IOrderedWork.h: work on numbered items, done on any thread and delivered
//   in order, as OrderedWorkPool drives it.
//
// Module Operations: doItem works on item index and keeps what it made in
//   its slot (slots are reused: the item in a slot has been delivered before
//   the slot gets another); deliverItem hands the item of that slot on, in
//   item order, one at a time (on any thread). An exception from doItem ends the
//   run once the item's slot has been delivered. itemWeight estimates what an
//   item costs (a file's size), so that the last items can be taken heaviest
//   first and the workers finish together.
// Build Process: header only, part of the stylewarden_workers library.
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef IORDEREDWORK_H
#define IORDEREDWORK_H

#include <cstddef>

class IOrderedWork {
public:
  virtual ~IOrderedWork() {}
  virtual void doItem(std::size_t index, std::size_t slot) = 0;
  virtual void deliverItem(std::size_t index, std::size_t slot) = 0;
  virtual std::size_t itemWeight(std::size_t index) = 0;
};

#endif
