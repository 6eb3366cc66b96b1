// FindingList.h: a sink that keeps every finding it is handed, in order.
//
// Module Operations: report keeps the finding; all gives them back, in the
//   order they came. What a rule found can so be read as data, without a
//   rendering (the rules' demonstrations use it).
// Build Process: part of the stylewarden_reporting library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef FINDINGLIST_H
#define FINDINGLIST_H

#include <vector>

#include "IFindingSink.h"

class FindingList : public IFindingSink {
public:
  FindingList();
  virtual ~FindingList();
  void report(Finding&& finding) override;
  const std::vector<Finding>& all() const;

private:
  std::vector<Finding> findings;
};

#endif
