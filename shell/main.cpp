// main.cpp: entry point of stylewarden.
//
// Module Operations: reads the command line, starts the rule-check run for
//   "-Rules <folder>" or the annotation run for "-Annotate [--keep-layout]
//   [--output <dir>] [--jobs=<n>] <folder>", hands the extended rule-check
//   command lines to runRuleCheckCommand, and is the one place where an
//   escaping error becomes a message and an exit status: 0 for a completed
//   run, 2 for a run that failed (its report could not be written included)
//   or a command line that starts no run (an empty folder name included). A
//   failure's message is copied to standard error.
// Build Process: the stylewarden executable (CMakeLists.txt).
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include <exception>
#include <iostream>
#include <new>
#include <string>

#include "CmdLineHandler.h"
#include "RuleCheckCommand.h"
#include "RulesCommandLine.h"
#include "annotateCommand.h"
#include "annotateFiles.h"
#include "testRules.h"

static const int exitCompleted = 0;
static const int exitRunFailed = 2;
static const int exitNoRun = 2;

static const char* const usageText =
    "usage: stylewarden -Rules [options] <path>... | -Annotate [--keep-layout] [--output <dir>] [--jobs=<n>] <folder> | --help\n";

static bool namesEmptyFolder(CmdLineHandler& ProcCmd) {
  if (ProcCmd.getIsRules())
    return ProcCmd.getFileGivenForRules().empty();
  return ProcCmd.getFilePathToAnnotate().empty();
}

// "-Annotate" with options; false when the command line is not of that form.
static bool annotateWithOptions(int argc, char* argv[], int& status) {
  annotateCommand command;
  if (!command.parse(argc, argv))
    return false;
  if (!command.getError().empty()) {
    std::cerr << command.getError() << "\n";
    status = exitNoRun;
    return true;
  }
  if (command.getFolder().empty()) {
    printReportFailure("the folder name is empty");
    std::cerr << usageText;
    status = exitNoRun;
    return true;
  }
  annotateFilesInto(command.getFolder(), command.getOutputFolder(), command.getKeepLayout(), command.getJobs());
  std::cout << "\n\n\n\n";
  status = exitCompleted;
  return true;
}

static int runOnce(int argc, char* argv[]) {
  if (RulesCommandLine::isExtended(argc, argv))
    return runRuleCheckCommand(argc, argv);
  try {
    int status = exitCompleted;
    if (annotateWithOptions(argc, argv, status))
      return status;
    CmdLineHandler ProcCmd;
    if (!ProcCmd.procCmdArg(argc, argv)) {
      std::cout << "\n\n\n\n" << std::flush;
      std::cerr << usageText;
      return exitNoRun;
    }
    if (namesEmptyFolder(ProcCmd)) {
      printReportFailure("the folder name is empty");
      std::cerr << usageText;
      return exitNoRun;
    }
    if (ProcCmd.getIsRules())
      testRules(ProcCmd.getFileGivenForRules());
    if (ProcCmd.getIsAnnotate())
      annotateFiles(ProcCmd.getFilePathToAnnotate());
    std::cout << "\n\n\n\n";
    return exitCompleted;
  } catch (const std::bad_alloc&) {
    printReportFailure("out of memory");
    return exitRunFailed;
  } catch (const std::exception& ex) {
    printReportFailure(ex.what());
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
