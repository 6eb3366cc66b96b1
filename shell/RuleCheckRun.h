// RuleCheckRun.h: the rule check over folders, trees and single files.
//
// Module Operations: checkPath takes a folder (its implementation files,
//   then its headers, in listing order; with the recursive option then each
//   subfolder whose name does not begin with ".", in listing order) or one
//   source file; which names are sources, and of which kind, the settings
//   of the file's folder say (ConfigLookup: the configuration files and the
//   command line). Each file is checked against the rule catalogue
//   (checkSource), reporting through a FileFindingFilter to the run's
//   rendering, with its suppression comments read, against its baseline
//   and the diff when there are. Paths are printed as given, joined with
//   the names below them, and opened as given (the two-argument form's
//   folder is made absolute on its text); an exclusion glob of the settings leaves out a
//   file or folder it matches, given or walked (ExcludeGlob). With a diff,
//   a file it does not touch is not checked. Failures throw, as the
//   two-argument run; a configuration, baseline or diff that can't be used
//   throws its InputError before anything is printed. The tally counts the
//   files checked, those with findings and the findings by state;
//   takeWrittenLines gives the identities of the findings for a baseline.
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
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Baseline.h"
#include "ChangedLines.h"
#include "ConfigLookup.h"
#include "FileFindingFilter.h"
#include "FileHandler.h"
#include "IOrderedWork.h"
#include "IRunReport.h"
#include "MemoryReserve.h"
#include "ReadAhead.h"
#include "RecordedReport.h"
#include "platformFiles.h"
#include "ruleCheckOptions.h"
#include "runStep.h"

struct RunTally {
  std::size_t files = 0;
  std::size_t filesWithFindings = 0;
  FindingTally findings;
  bool baselineRead = false;
};

class RuleCheckRun : public IOrderedWork {
public:
  RuleCheckRun(const RuleCheckOptions& runOptions, IRunReport& runReport, const RuleDescriptions& ruleTexts);
  virtual ~RuleCheckRun();
  void checkPaths(const std::vector<std::string>& paths);
  void checkPath(const std::string& path);
  void checkFolder(const std::string& shownFolder);
  std::size_t getFindingCount();
  const RunTally& getTally() const;
  std::vector<std::string> takeWrittenLines();
  void doItem(std::size_t index, std::size_t slot) override;
  void deliverItem(std::size_t index, std::size_t slot) override;
  std::size_t itemWeight(std::size_t index) override;

private:
  bool isExcludedGiven(const std::string& fullPath, const std::string& shownPath);
  bool isExcludedWalked(const FolderSettings& settings, const std::string& fullPath, const std::string& shownPath);
  void readInputs();
  const Baseline* baselineOf(const FolderSettings& settings);
  void planFailure();
  void planPath(const std::string& path);
  void planFolder(const std::string& shownFolder, const std::string& fullFolder);
  void planSubfolders(const std::string& shownFolder, const FolderSettings& settings,
                      const std::vector<std::string>& folders);
  void planFile(const std::string& shownPath, const std::string& fullPath, const std::string& bareName,
                const FolderSettings& settings);
  void bannerOnce(const std::string& fullFolder);
  void carryOut();
  void carryOutInOrder();
  void adviseReadAhead(std::size_t taken);
  void takeStep(std::size_t index);
  void checkStep(std::size_t index, IRunReport& report, FindingTally& tally, std::vector<std::string>& lines);
  void checkStepWithRules(std::size_t index, IRunReport& report, FindingTally& tally,
                          std::vector<std::string>& lines);
  void countFile(const FindingTally& file);

  const RuleCheckOptions& options;
  IRunReport& rendering;
  const RuleDescriptions& rules;
  FileHandler fh;
  ConfigLookup lookup;
  // By absolute path; read while the walk plans, only read after.
  std::map<std::string, std::unique_ptr<Baseline>> baselines;
  std::map<const FolderSettings*, const Baseline*> baselineOfSettings;
  std::unique_ptr<ChangedLines> changed;
  std::string writtenFolder;
  std::vector<std::string> writtenLines;
  RunTally tally;
  std::set<FileIdentity> foldersWalked;
  std::string lastBanner;
  std::vector<RunStep> plan;
  // One record and count per slot of the worker pool; a record that
  // overflowed, or a file that ran out of memory beside the others, is
  // checked again in its turn, straight into the rendering.
  std::vector<RecordedReport> slotReports;
  std::vector<FindingTally> slotTallies;
  std::vector<std::vector<std::string>> slotLines;
  std::vector<char> slotRedo;
  ReadAhead readAhead;
  MemoryReserve reserve;
};

std::string joinShownPath(const std::string& shownFolder, const std::string& name);

#endif
