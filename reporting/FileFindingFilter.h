// FileFindingFilter.h: the sink the rules of one file report to.
//
// Module Operations: stamps each finding with the file's path as printed,
//   drops the findings of disabled rules and those the file's comments
//   allow, counts the rest and passes them on to the run's rendering. It is
//   made before the file's rules and ends after them: its destructor ends
//   the file in the rendering, also when the file's check failed midway.
//   A file whose findings were lost (memory ran out) passes nothing more
//   on, for findings without their heading would read as another's.
// Build Process: part of the stylewarden_reporting library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef FILEFINDINGFILTER_H
#define FILEFINDINGFILTER_H

#include <cstddef>
#include <set>
#include <string>

#include "FindingAllowances.h"
#include "IRunReport.h"

class FileFindingFilter : public IFindingSink {
public:
  FileFindingFilter(const std::string& displayPath, const FindingAllowances& allowed,
                    const std::set<int>& disabledRules, IRunReport& runReport, std::size_t& keptCount);
  virtual ~FileFindingFilter();
  void report(Finding&& finding) override;
  void endRule(int rule) override;
  void fileParsed(const std::string& bareName) override;
  void findingsLost() override;
  bool lostFindings() const;
  void finish();

private:
  std::string path;
  const FindingAllowances& allowances;
  const std::set<int>& disabled;
  IRunReport& rendering;
  std::size_t& kept;
  bool lost;
  bool finished;
};

#endif
