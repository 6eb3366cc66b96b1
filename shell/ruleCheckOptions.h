// ruleCheckOptions.h: what an extended -Rules command line asks for.
//
// Module Operations: the output format, whether folders are walked with
//   their subfolders, whether findings fail the run, the number of workers,
//   the settings the command line gives beside the configuration files
//   (CommandLineSettings: how configuration files are found, the lists of
//   extensions, the rules whose findings are dropped, the globs of paths to
//   leave out, the baseline to read), the baseline to write, the diff whose
//   added lines alone are reported, the file that lists more paths (one a
//   line, or separated by NUL bytes), whether the findings that comments
//   and the baseline drop are shown, whether the summary line is left out,
//   and the paths to check; for the SARIF log, the folder its locations are
//   relative to (empty: the current folder) and the run's category (empty:
//   none). The defaults are those of the two-argument
//   command line but for the kinds of source and the configuration files,
//   which that command line turns off.
// Build Process: header only, part of the stylewarden_shell library.
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef RULECHECKOPTIONS_H
#define RULECHECKOPTIONS_H

#include <string>
#include <vector>

#include "ConfigLookup.h"

enum class OutputFormat { report, gcc, sarif };

struct RuleCheckOptions {
  OutputFormat format = OutputFormat::report;
  bool recursive = false;
  bool failOnFindings = false;
  // Files checked at a time; 0: one per processor.
  unsigned jobs = 0;
  CommandLineSettings settings;
  std::string writeBaseline;
  std::string diff;
  std::string filesFrom;
  bool nulSeparated = false;
  bool showSuppressed = false;
  bool quiet = false;
  std::vector<std::string> paths;
  std::string sarifRoot;
  std::string sarifCategory;
};

#endif
