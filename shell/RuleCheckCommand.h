// RuleCheckCommand.h: an extended -Rules command line, read and run.
//
// Module Operations: read takes the command line (RulesCommandLine) and
//   answers what needs no check itself: the help, the version, or a usage
//   error (one line on standard error), giving the status. run checks every
//   path in the chosen format and gives exitCompleted, or exitFindings for
//   findings under --fail-on-findings; a failure leaves it as an exception
//   for main. showsFailuresAsReport says how: the plain report shows a
//   failure as the two-argument run does; gcc and sarif keep standard output
//   for the diagnostics and show it as one line on standard error. A run
//   that completes ends with the summary line on standard error (unless
//   --quiet): summaryLine.
// Build Process: part of the stylewarden_shell library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef RULECHECKCOMMAND_H
#define RULECHECKCOMMAND_H

#include <string>

#include "RuleCheckRun.h"
#include "RulesCommandLine.h"

class RuleCheckCommand {
public:
  RuleCheckCommand();
  bool read(int argc, char* argv[], int& status);
  bool showsFailuresAsReport();
  int run();

private:
  RulesCommandLine commandLine;
};

std::string summaryLine(const RunTally& tally);

#endif
