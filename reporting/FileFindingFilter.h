// FileFindingFilter.h: the sink the rules of one file report to.
//
// Module Operations: stamps each finding with the file's path as printed,
//   then, in this order: drops the findings of disabled rules; numbers each
//   finding among those of its rule with the same entry (its occurrence,
//   when a baseline is read or written: FindingFilterSetting); hands the
//   ones the file's comments allow, and then those the baseline holds, to
//   the rendering as suppressed (reportSuppressed, with their state); keeps
//   the identity of each finding not allowed by a comment for a baseline
//   to be written; and, with a diff, drops the findings off its added
//   lines (a file-level finding counts only in a file the diff adds).
//   What is left is counted and passed on (report). The tally counts the
//   file's findings so, and the baseline's entries of the file that no
//   finding met (fixed), leaving out rules that are disabled here. It is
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
#include <unordered_map>
#include <vector>

#include "Baseline.h"
#include "ChangedLines.h"
#include "FindingAllowances.h"
#include "IRunReport.h"
#include "ruleDescription.h"

// What one file's findings are measured against; every pointer may be
// null (no baseline, no diff, no baseline to write).
struct FindingFilterSetting {
  const std::set<int>* disabled = nullptr;
  const RuleDescriptions* rules = nullptr;
  // The file's entries in the baseline read, and whether one is read.
  bool baselineRead = false;
  const BaselineFileEntries* baselined = nullptr;
  // The file's lines changed by the diff, and whether a diff is read.
  bool diffRead = false;
  const FileChanges* changes = nullptr;
  // The file's path relative to the folder of the baseline to write, and
  // where its identity lines go.
  std::string writtenPath;
  std::vector<std::string>* writtenLines = nullptr;
  // Number the occurrences even without a baseline, for a rendering that
  // shows each finding's identity (a SARIF fingerprint).
  bool numbersOccurrences = false;
};

struct FindingTally {
  std::size_t reported = 0;
  std::size_t suppressed = 0;
  std::size_t baselined = 0;
  std::size_t fixed = 0;
  void add(const FindingTally& other);
};

class FileFindingFilter : public IFindingSink {
public:
  FileFindingFilter(const std::string& displayPath, const FindingAllowances& allowed,
                    const FindingFilterSetting& filterSetting, IRunReport& runReport, FindingTally& fileTally);
  virtual ~FileFindingFilter();
  void report(Finding&& finding) override;
  void endRule(int rule) override;
  void fileParsed(const std::string& bareName) override;
  void findingsLost() override;
  bool lostFindings() const;
  void finish();

private:
  bool needsIdentity() const;
  bool isBaselined(const std::string& key);
  bool liesOnChangedLine(const Finding& finding) const;
  void countFixed();

  std::string path;
  const FindingAllowances& allowances;
  const FindingFilterSetting& setting;
  IRunReport& rendering;
  FindingTally& tally;
  // Per hash of the rule id and the normalised entry, the findings met so
  // far: 40 bytes per distinct entry where the text itself took 110 (a
  // file of a million distinct globals). Two entries of one file with the
  // same 64-bit hash would share their numbers.
  std::unordered_map<unsigned long long, int> occurrences;
  std::size_t baselineMet;
  bool lost;
  bool finished;
};

#endif
