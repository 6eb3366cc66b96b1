// main.cpp: entry point of stylewarden.
//
// Module Operations: reads the command line, starts the rule-check run for
//   "-Rules <folder>" or the annotation run for "-Annotate <folder>", hands
//   the extended rule-check command lines to runRuleCheckCommand, and is
//   the one place where an escaping error becomes a message and an exit
//   status: 0 for a completed run, 2 for a run that failed (its report
//   could not be written included) or a command line that starts no run.
// Build Process: the stylewarden executable (CMakeLists.txt).
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include <exception>
#include <iostream>
#include <string>

#include "CmdLineHandler.h"
#include "RuleCheckCommand.h"
#include "RulesCommandLine.h"
#include "annotateFiles.h"
#include "testRules.h"

static const int exitCompleted = 0;
static const int exitRunFailed = 2;
static const int exitNoRun = 2;

static int runOnce(int argc, char* argv[]) {
  if (RulesCommandLine::isExtended(argc, argv))
    return runRuleCheckCommand(argc, argv);
  try {
    CmdLineHandler ProcCmd;
    if (!ProcCmd.procCmdArg(argc, argv)) {
      std::cout << "\n\n\n\n" << std::flush;
      std::cerr << "usage: stylewarden -Rules [options] <path>... | -Annotate <folder> | --help\n";
      return exitNoRun;
    }
    if (ProcCmd.getIsRules())
      testRules(ProcCmd.getFileGivenForRules());
    if (ProcCmd.getIsAnnotate())
      annotateFiles(ProcCmd.getFilePathToAnnotate());
    std::cout << "\n\n\n\n";
    return exitCompleted;
  } catch (const std::exception& ex) {
    std::cout << "\n\n  " << ex.what() << "\n\n\n\n";
    return exitRunFailed;
  }
}

// The report is the run's result: a run whose output could not be written
// (a full disk, a closed pipe) has failed, whatever it found.
static int runCommandLine(int argc, char* argv[]) {
  int status = runOnce(argc, argv);
  std::cout.flush();
  if (std::cout || status == exitRunFailed)
    return status;
  std::cerr << "can't write standard output\n";
  return exitRunFailed;
}

#ifdef TEST_MAIN
int main() {
  char program[] = "stylewarden";
  char rulesSwitch[] = "-Rules";
  char folder[] = ".";
  char* arguments[] = { program, rulesSwitch, folder };
  return runCommandLine(3, arguments);
}
#else
int main(int argc, char* argv[]) {
  return runCommandLine(argc, argv);
}
#endif
