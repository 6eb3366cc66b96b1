// ruleCheckOptions.h: what an extended -Rules command line asks for.
//
// Module Operations: the output format, whether folders are walked with
//   their subfolders, whether findings fail the run, the rules whose findings
//   are dropped, the globs of paths to leave out, and the paths to check;
//   for the SARIF log, the folder its locations are relative to (empty: the
//   current folder) and the run's category (empty: none). The defaults are
//   those of the two-argument command line.
// Build Process: header only, part of the stylewarden_shell library.
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef RULECHECKOPTIONS_H
#define RULECHECKOPTIONS_H

#include <set>
#include <string>
#include <vector>

enum class OutputFormat { report, gcc, sarif };

struct RuleCheckOptions {
  OutputFormat format = OutputFormat::report;
  bool recursive = false;
  bool failOnFindings = false;
  // Files checked at a time; 0: one per processor.
  unsigned jobs = 0;
  // By index in the rule catalogue.
  std::set<int> disabled;
  std::vector<std::string> excludes;
  std::vector<std::string> paths;
  std::string sarifRoot;
  std::string sarifCategory;
};

#endif
