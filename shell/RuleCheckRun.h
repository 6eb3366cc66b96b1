// RuleCheckRun.h: the rule check over folders, trees and single files.
//
// Module Operations: checkPath takes a folder (its *.cpp files, then its *.h
//   files, in listing order; with the recursive option then each subfolder
//   whose name does not begin with ".", in listing order) or one *.cpp or *.h
//   file. Each file is checked against the rule catalogue (checkSource),
//   reporting through a FileFindingFilter to the run's rendering, with its
//   suppression comments read. Paths are printed as given, joined with the names
//   below them; an exclude glob that matches such a path or a bare name
//   leaves the file or folder out. Failures throw, as the two-argument run.
//   checkPaths first walks every path into a list of steps (banners, files,
//   the failure that ends the walk), then checks the files on the option's
//   number of workers and renders each in the list's order: the output and
//   the failures are those of one file after the other.
// Build Process: part of the stylewarden_shell library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef RULECHECKRUN_H
#define RULECHECKRUN_H

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "FileHandler.h"
#include "IOrderedWork.h"
#include "IRunReport.h"
#include "MemoryReserve.h"
#include "ReadAhead.h"
#include "RecordedReport.h"
#include "ruleCheckOptions.h"
#include "runStep.h"

class RuleCheckRun : public IOrderedWork {
public:
  RuleCheckRun(const RuleCheckOptions& runOptions, IRunReport& runReport);
  virtual ~RuleCheckRun();
  void checkPaths(const std::vector<std::string>& paths);
  void checkPath(const std::string& path);
  void checkFolder(const std::string& shownFolder);
  std::size_t getFindingCount();
  void doItem(std::size_t index, std::size_t slot) override;
  void deliverItem(std::size_t index, std::size_t slot) override;
  std::size_t itemWeight(std::size_t index) override;

private:
  bool isExcluded(const std::string& shownPath, const std::string& bareName);
  void planFailure();
  void planPath(const std::string& path);
  void planFolder(const std::string& shownFolder);
  void planSubfolders(const std::string& shownFolder, const std::vector<std::string>& folders);
  void planFile(const std::string& shownPath, const std::string& fullPath, const std::string& bareName);
  void bannerOnce(const std::string& fullFolder);
  void carryOut();
  void carryOutInOrder();
  void adviseReadAhead(std::size_t taken);
  void takeStep(std::size_t index);
  void checkStep(std::size_t index, IRunReport& report, std::size_t& kept);
  void checkStepWithRules(std::size_t index, IRunReport& report, std::size_t& kept);

  const RuleCheckOptions& options;
  IRunReport& rendering;
  FileHandler fh;
  std::size_t findingCount;
  std::set<std::string> foldersWalked;
  std::string lastBanner;
  std::vector<RunStep> plan;
  // One record and count per slot of the worker pool; a record that
  // overflowed, or a file that ran out of memory beside the others, is
  // checked again in its turn, straight into the rendering.
  std::vector<RecordedReport> slotReports;
  std::vector<std::size_t> slotCounts;
  std::vector<char> slotRedo;
  ReadAhead readAhead;
  MemoryReserve reserve;
};

std::string joinShownPath(const std::string& shownFolder, const std::string& name);

#endif
