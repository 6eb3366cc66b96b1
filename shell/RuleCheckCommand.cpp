// RuleCheckCommand.cpp: formats, failures and statuses of the extended run.
//
// Module Operations: the plain report keeps its framing (banner, headings,
//   the closing four line ends) and prints a failure on standard output as
//   the two-argument run does; gcc and sarif keep standard output for the
//   diagnostics and print a failure as one line on standard error.
// Build Process: part of the stylewarden_core library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "RuleCheckCommand.h"

#include <exception>
#include <iostream>
#include <memory>

#include "GccRunReport.h"
#include "PlainRunReport.h"
#include "RuleCheckRun.h"
#include "RulesCommandLine.h"
#include "SarifRunReport.h"

static const char* const toolVersion = "0.1.0";
static const int statusCompleted = 0;
static const int statusFindings = 1;
static const int statusFailed = 2;

static std::unique_ptr<IRunReport> renderingFor(OutputFormat format) {
  if (format == OutputFormat::gcc)
    return std::unique_ptr<IRunReport>(new GccRunReport(std::cout));
  if (format == OutputFormat::sarif)
    return std::unique_ptr<IRunReport>(new SarifRunReport(std::cout, toolVersion));
  return std::unique_ptr<IRunReport>(new PlainRunReport(std::cout));
}

static int checkPaths(const RuleCheckOptions& options) {
  std::unique_ptr<IRunReport> rendering = renderingFor(options.format);
  const bool plain = options.format == OutputFormat::report;
  try {
    RuleCheckRun run(options, *rendering);
    for (const std::string& path : options.paths)
      run.checkPath(path);
    rendering->endRun();
    if (plain)
      std::cout << "\n\n\n\n";
    return options.failOnFindings && run.getFindingCount() > 0 ? statusFindings : statusCompleted;
  } catch (const std::exception& ex) {
    if (plain)
      std::cout << "\n\n  " << ex.what() << "\n\n\n\n";
    else
      std::cerr << "stylewarden: " << ex.what() << "\n";
    return statusFailed;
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
