// RuleCheckRun.h: the rule check over folders, trees and single files.
//
// Module Operations: checkPath takes a folder (its *.cpp files, then its *.h
//   files, in listing order; with the recursive option then each subfolder
//   whose name does not begin with ".", in listing order) or one *.cpp or *.h
//   file. Each file gets the seven rules, reporting through a
//   FileFindingFilter to the run's rendering, and the suppression comments
//   as an eighth rule. Paths are printed as given, joined with the names
//   below them; an exclude glob that matches such a path or a bare name
//   leaves the file or folder out. Failures throw, as the two-argument run.
// Build Process: part of the stylewarden_core library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef RULECHECKRUN_H
#define RULECHECKRUN_H

#include <cstddef>
#include <set>
#include <string>

#include "FileHandler.h"
#include "IRunReport.h"
#include "ruleCheckOptions.h"

class RuleCheckRun {
public:
  RuleCheckRun(const RuleCheckOptions& runOptions, IRunReport& runReport);
  void checkPath(const std::string& path);
  void checkFolder(const std::string& shownFolder);
  void checkFile(const std::string& shownPath, const std::string& fullPath);
  void checkFileWithRules(const std::string& shownPath, const std::string& fullPath);
  std::size_t getFindingCount();

private:
  bool isExcluded(const std::string& shownPath, const std::string& bareName);
  void checkSubfolders(const std::string& shownFolder, const std::string& fullFolder);
  void bannerOnce(const std::string& fullFolder);

  const RuleCheckOptions& options;
  IRunReport& rendering;
  FileHandler fh;
  std::size_t findingCount;
  std::set<std::string> foldersWalked;
  std::string lastBanner;
};

std::string joinShownPath(const std::string& shownFolder, const std::string& name);

#endif
