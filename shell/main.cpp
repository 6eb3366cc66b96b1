// main.cpp: entry point of stylewarden.
//
// Module Operations: reads the command line, starts the rule-check run for
//   "-Rules <folder>" or the annotation run for "-Annotate [options]
//   <folder>...", prints the runtime's include directory for
//   "--runtime-include", and hands the extended rule-check command lines to
//   RuleCheckCommand. The command lines answer
//   their usage errors themselves, with exitFailed; main is the one place
//   where an error that escapes a run becomes a message and an exit status:
//   exitFailed, its message on standard output as the plain report shows it
//   and on standard error (one line on standard error alone for the gcc and
//   sarif formats). An input file that can't be used (InputError: a
//   configuration, a baseline, a diff, a list of paths) is a usage error:
//   its one line on standard error alone, in every format. A run whose
//   report could not be written has failed too.
// Build Process: the stylewarden executable (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include <exception>
#include <iostream>
#include <new>
#include <string>

#include "AnnotationSources.h"
#include "CmdLineHandler.h"
#include "InputError.h"
#include "RuleCheckCommand.h"
#include "RulesCommandLine.h"
#include "annotateCommand.h"
#include "annotateFiles.h"
#include "exitStatus.h"
#include "heapTuning.h"
#include "runtimeInclude.h"
#include "testRules.h"

static const char* const usageText =
    "usage: stylewarden -Rules [options] <path>... | -Annotate [options] <folder>... | --runtime-include | --help\n";

// A failure as the plain report shows it: on standard output, and on
// standard error, so that it is seen even where the report cannot be written.
static void printReportFailure(const std::string& message) {
  std::cout << "\n\n  " << message << "\n\n\n\n";
  std::cerr << message << "\n";
}

static int emptyFolderName() {
  printReportFailure("the folder name is empty");
  std::cerr << usageText;
  return exitFailed;
}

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
    status = exitFailed;
    return true;
  }
  const annotationRequest& request = command.getRequest();
  for (const std::string& folder : request.folders)
    if (folder.empty()) {
      status = emptyFolderName();
      return true;
    }
  const std::string overlap = AnnotationSources::overlapComplaint(request.folders, request.recursive);
  if (!overlap.empty()) {
    std::cerr << overlap << "\n";
    status = exitFailed;
    return true;
  }
  annotateFilesInto(request);
  std::cout << "\n\n\n\n";
  status = exitCompleted;
  return true;
}

// The include directory that the copies of --keep-layout need, for a build
// to take with -I.
static int printRuntimeInclude() {
  const std::string folder = runtimeIncludeFolder();
  if (folder.empty()) {
    std::cerr << "stylewarden: the runtime headers are not installed beside this program\n";
    return exitFailed;
  }
  std::cout << folder << "\n";
  return exitCompleted;
}

static int runRuleCheckCommand(int argc, char* argv[], bool& failuresAsReport) {
  RuleCheckCommand command;
  int status = exitFailed;
  if (!command.read(argc, argv, status))
    return status;
  failuresAsReport = command.showsFailuresAsReport();
  return command.run();
}

// The two-argument form calls its run directly: a traced build nests the
// run's calls that much less deep.
static int runOnce(int argc, char* argv[], bool& failuresAsReport) {
  if (argc == 2 && std::string(argv[1]) == "--runtime-include")
    return printRuntimeInclude();
  if (RulesCommandLine::isExtended(argc, argv))
    return runRuleCheckCommand(argc, argv, failuresAsReport);
  int status = exitCompleted;
  if (annotateWithOptions(argc, argv, status))
    return status;
  CmdLineHandler ProcCmd;
  if (!ProcCmd.procCmdArg(argc, argv)) {
    std::cout << "\n\n\n\n" << std::flush;
    std::cerr << usageText;
    return exitFailed;
  }
  if (namesEmptyFolder(ProcCmd))
    return emptyFolderName();
  if (ProcCmd.getIsRules())
    testRules(ProcCmd.getFileGivenForRules());
  if (ProcCmd.getIsAnnotate())
    annotateFiles(ProcCmd.getFilePathToAnnotate());
  std::cout << "\n\n\n\n";
  return exitCompleted;
}

static int failed(bool asReport, const std::string& message) {
  if (asReport)
    printReportFailure(message);
  else
    std::cerr << "stylewarden: " << message << "\n";
  return exitFailed;
}

// The report is the run's result: a run whose output could not be written
// (a full disk, a closed pipe) has failed, whatever it found.
static int runCommandLine(int argc, char* argv[]) {
  // Before any thread starts: the heaps of every thread a run makes (its
  // workers, the readers of the layout copies' macros) fit a limit on the
  // address space.
  fitThreadHeapsInAddressSpace();
  bool failuresAsReport = true;
  int status = exitFailed;
  try {
    status = runOnce(argc, argv, failuresAsReport);
  } catch (const InputError& error) {
    std::cerr << error.what() << "\n";
    status = exitFailed;
  } catch (const std::bad_alloc&) {
    status = failed(failuresAsReport, "out of memory");
  } catch (const std::exception& ex) {
    status = failed(failuresAsReport, ex.what());
  }
  std::cout.flush();
  if (std::cout || status == exitFailed)
    return status;
  std::cerr << "can't write standard output\n";
  return exitFailed;
}

#ifdef TEST_MAIN
// Checks the folder it runs in as "-Rules ." does, whatever the outcome.
int main() {
  char program[] = "stylewarden";
  char rulesSwitch[] = "-Rules";
  char folder[] = ".";
  char* arguments[] = { program, rulesSwitch, folder };
  runCommandLine(3, arguments);
  return 0;
}
#else
int main(int argc, char* argv[]) {
  return runCommandLine(argc, argv);
}
#endif
