// RuleCheckCommand.cpp: formats, failures and statuses of the extended run.
//
// Module Operations: the plain report keeps its framing (banner, headings,
//   the closing four line ends) and prints a failure on standard output as
//   the two-argument run does; gcc and sarif keep standard output for the
//   diagnostics and print a failure as one line on standard error.
// Build Process: part of the stylewarden_shell library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "RuleCheckCommand.h"

#include <exception>
#include <iostream>
#include <memory>
#include <new>
#include <string>

#include "GccRunReport.h"
#include "PlainRunReport.h"
#include "RuleCheckRun.h"
#include "RulesCommandLine.h"
#include "SarifRunReport.h"
#include "ruleCatalog.h"

static const char* const toolVersion = "0.1.0";
static const int statusCompleted = 0;
static const int statusFindings = 1;
static const int statusFailed = 2;

static std::unique_ptr<IRunReport> renderingFor(OutputFormat format) {
  if (format == OutputFormat::gcc)
    return std::unique_ptr<IRunReport>(new GccRunReport(std::cout, ruleDescriptions()));
  if (format == OutputFormat::sarif)
    return std::unique_ptr<IRunReport>(new SarifRunReport(std::cout, toolVersion, ruleDescriptions()));
  return std::unique_ptr<IRunReport>(new PlainRunReport(std::cout, ruleDescriptions()));
}

void printReportFailure(const std::string& message) {
  std::cout << "\n\n  " << message << "\n\n\n\n";
  std::cerr << message << "\n";
}

// The plain report shows a failure as the two-argument form does; the other
// formats keep standard output for diagnostics alone.
static int reportFailure(bool plain, const std::string& message) {
  if (plain)
    printReportFailure(message);
  else
    std::cerr << "stylewarden: " << message << "\n";
  return statusFailed;
}

static bool namesEmptyPath(const RuleCheckOptions& options) {
  for (const std::string& path : options.paths)
    if (path.empty())
      return true;
  return false;
}

static int checkPaths(const RuleCheckOptions& options) {
  std::unique_ptr<IRunReport> rendering = renderingFor(options.format);
  const bool plain = options.format == OutputFormat::report;
  try {
    RuleCheckRun run(options, *rendering);
    run.checkPaths(options.paths);
    rendering->endRun();
    if (plain)
      std::cout << "\n\n\n\n";
    return options.failOnFindings && run.getFindingCount() > 0 ? statusFindings : statusCompleted;
  } catch (const std::bad_alloc&) {
    return reportFailure(plain, "out of memory");
  } catch (const std::exception& ex) {
    return reportFailure(plain, ex.what());
  }
}

int runRuleCheckCommand(int argc, char* argv[]) {
  RulesCommandLine commandLine;
  if (!commandLine.parse(argc, argv)) {
    std::cerr << commandLine.getError() << "\n";
    return statusFailed;
  }
  if (commandLine.getRequest() == CommandRequest::help) {
    std::cout << helpText();
    return statusCompleted;
  }
  if (commandLine.getRequest() == CommandRequest::version) {
    std::cout << "stylewarden " << toolVersion << "\n";
    return statusCompleted;
  }
  if (namesEmptyPath(commandLine.getOptions())) {
    std::cerr << "stylewarden: the folder name is empty\n";
    return statusFailed;
  }
  return checkPaths(commandLine.getOptions());
}

#ifdef TEST_RULECHECKCOMMAND
int main() {
  char program[] = "stylewarden";
  char rulesSwitch[] = "-Rules";
  char format[] = "--format=gcc";
  char folder[] = ".";
  char* arguments[] = { program, rulesSwitch, format, folder };
  int status = runRuleCheckCommand(4, arguments);
  std::cout << "\n  status: " << status << "\n";
  return status == statusFailed ? 1 : 0;
}
#endif
