// RuleCheckCommand.cpp: formats and statuses of the extended run.
//
// Module Operations: the plain report keeps its framing (banner, headings,
//   the closing four line ends); gcc and sarif print only the findings. The
//   run's rendering gets the rule catalogue's descriptions; the SARIF log
//   also the tool's names and home, and the source root: --sarif-root made
//   absolute on its text, or the current folder.
// Build Process: part of the stylewarden_shell library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "RuleCheckCommand.h"

#include <iostream>
#include <memory>
#include <string>

#include "GccRunReport.h"
#include "PlainRunReport.h"
#include "RuleCheckRun.h"
#include "SarifRunReport.h"
#include "exitStatus.h"
#include "platformFiles.h"
#include "ruleCatalog.h"

static const char* const toolVersion = "0.1.0";
// Where the project's sources, releases and documentation are published.
static const char* const toolHome = "https://c-seed-56c20827.example/stylewarden/stylewarden";

static SarifLogSetting sarifSettingOf(const RuleCheckOptions& options) {
  SarifLogSetting setting;
  setting.toolVersion = toolVersion;
  setting.toolFullName = std::string("Stylewarden ") + toolVersion + ", C++ coding-standard checker";
  setting.informationUri = toolHome;
  setting.currentFolder = PlatformFiles::currentDirectory();
  setting.sourceRoot =
      options.sarifRoot.empty() ? setting.currentFolder : PlatformFiles::fullPathName(options.sarifRoot);
  setting.category = options.sarifCategory;
  return setting;
}

static std::unique_ptr<IRunReport> renderingFor(const RuleCheckOptions& options) {
  if (options.format == OutputFormat::gcc)
    return std::unique_ptr<IRunReport>(new GccRunReport(std::cout, ruleDescriptions()));
  if (options.format == OutputFormat::sarif)
    return std::unique_ptr<IRunReport>(new SarifRunReport(std::cout, sarifSettingOf(options), ruleDescriptions()));
  return std::unique_ptr<IRunReport>(new PlainRunReport(std::cout, ruleDescriptions()));
}

static bool namesEmptyPath(const RuleCheckOptions& options) {
  for (const std::string& path : options.paths)
    if (path.empty())
      return true;
  return false;
}

RuleCheckCommand::RuleCheckCommand() : commandLine() {}

bool RuleCheckCommand::read(int argc, char* argv[], int& status) {
  status = exitFailed;
  if (!commandLine.parse(argc, argv)) {
    std::cerr << commandLine.getError() << "\n";
    return false;
  }
  status = exitCompleted;
  if (commandLine.getRequest() == CommandRequest::help) {
    std::cout << helpText();
    return false;
  }
  if (commandLine.getRequest() == CommandRequest::version) {
    std::cout << "stylewarden " << toolVersion << "\n";
    return false;
  }
  if (namesEmptyPath(commandLine.getOptions())) {
    std::cerr << "stylewarden: the folder name is empty\n";
    status = exitFailed;
    return false;
  }
  return true;
}

bool RuleCheckCommand::showsFailuresAsReport() { return commandLine.getOptions().format == OutputFormat::report; }

int RuleCheckCommand::run() {
  const RuleCheckOptions& options = commandLine.getOptions();
  std::unique_ptr<IRunReport> rendering = renderingFor(options);
  RuleCheckRun run(options, *rendering);
  run.checkPaths(options.paths);
  rendering->endRun();
  if (options.format == OutputFormat::report)
    std::cout << "\n\n\n\n";
  return options.failOnFindings && run.getFindingCount() > 0 ? exitFindings : exitCompleted;
}

#ifdef TEST_RULECHECKCOMMAND
// Checks the folder it runs in, one diagnostic line per finding.
int main() {
  char program[] = "stylewarden";
  char rulesSwitch[] = "-Rules";
  char format[] = "--format=gcc";
  char folder[] = ".";
  char* arguments[] = { program, rulesSwitch, format, folder };
  RuleCheckCommand command;
  int status = exitFailed;
  if (command.read(4, arguments, status))
    command.run();
  return 0;
}
#endif
