// RuleCheckCommand.h: runs an extended -Rules command line to its status.
//
// Module Operations: reads the command line (RulesCommandLine), prints the
//   help or the version, or checks every path in the chosen format and
//   returns the status: 0 completed, 1 findings under --fail-on-findings,
//   2 a usage error (one line on standard error) or a failure.
//   printReportFailure shows a failure as the plain report does.
// Build Process: part of the stylewarden_shell library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef RULECHECKCOMMAND_H
#define RULECHECKCOMMAND_H

#include <string>

int runRuleCheckCommand(int argc, char* argv[]);

// A failure in the plain report: its message on standard output as the
// report shows it, and on standard error, so that it is seen even where the
// report cannot be written.
void printReportFailure(const std::string& message);

#endif
