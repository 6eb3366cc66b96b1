// RuleCheckCommand.cpp: formats and statuses of the extended run.
//
// Module Operations: the plain report keeps its framing (banner, headings,
//   the closing four line ends); gcc and sarif print only the findings. The
//   run's rendering gets the rule catalogue's descriptions; the SARIF log
//   also the tool's names and home, and the source root: --sarif-root made
//   absolute on its text, or the current folder. The paths of --files-from
//   follow those of the command line. Once the run is done, the baseline
//   asked for is written, then the summary line goes to standard error:
//   "stylewarden: <n> findings in <m> of <k> files", and in parentheses the
//   findings comments suppressed (when there are), and, when a baseline was
//   read, the findings it held and its entries no finding met (fixed).
//   The rendering hears of a failure before main reports it (a SARIF log
//   still ends whole).
// Build Process: part of the stylewarden_shell library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "RuleCheckCommand.h"

#include <exception>
#include <iostream>
#include <memory>
#include <new>
#include <string>

#include "Baseline.h"
#include "GccRunReport.h"
#include "InputError.h"
#include "PlainRunReport.h"
#include "RuleCheckRun.h"
#include "SarifRunReport.h"
#include "exitStatus.h"
#include "inputText.h"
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
  if (options.format == OutputFormat::gcc) {
    std::unique_ptr<GccRunReport> gcc(new GccRunReport(std::cout, ruleDescriptions()));
    if (options.showSuppressed)
      gcc->showSuppressed();
    return gcc;
  }
  if (options.format == OutputFormat::sarif) {
    std::unique_ptr<SarifRunReport> sarif(new SarifRunReport(std::cout, sarifSettingOf(options), ruleDescriptions()));
    if (options.showSuppressed)
      sarif->showSuppressed();
    return sarif;
  }
  std::unique_ptr<PlainRunReport> plain(new PlainRunReport(std::cout, ruleDescriptions()));
  if (options.showSuppressed)
    plain->showSuppressed();
  return plain;
}

// The paths of a list, one a line or separated by NUL bytes; empty names
// are skipped.
static std::vector<std::string> pathsListedIn(const std::string& list, bool nulSeparated) {
  std::string text;
  if (!readInputText(list, text))
    throw InputError("can't read the list of paths " + list);
  const char separator = nulSeparated ? '\0' : '\n';
  std::vector<std::string> paths;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(separator, start);
    if (end == std::string::npos)
      end = text.size();
    if (end > start)
      paths.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return paths;
}

static std::string counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string summaryLine(const RunTally& tally) {
  std::string line = "stylewarden: " + counted(tally.findings.reported, "finding", "findings") + " in " +
                     std::to_string(tally.filesWithFindings) + " of " + counted(tally.files, "file", "files");
  std::string counts;
  if (tally.findings.suppressed > 0)
    counts = std::to_string(tally.findings.suppressed) + " suppressed";
  if (tally.baselineRead)
    counts += (counts.empty() ? "" : ", ") + std::to_string(tally.findings.baselined) + " baselined, " +
              std::to_string(tally.findings.fixed) + " fixed";
  return counts.empty() ? line : line + " (" + counts + ")";
}

// The failure still leaves the rest to main; a rendering that can't close
// its output now leaves it as it stands.
static void endFailedRun(IRunReport& rendering, const std::string& failure) {
  try {
    rendering.endFailedRun(failure);
  } catch (const std::exception&) {
  }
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
  std::vector<std::string> paths = options.paths;
  if (!options.filesFrom.empty()) {
    const std::vector<std::string> listed = pathsListedIn(options.filesFrom, options.nulSeparated);
    paths.insert(paths.end(), listed.begin(), listed.end());
  }
  std::unique_ptr<IRunReport> rendering = renderingFor(options);
  RuleCheckRun run(options, *rendering, ruleDescriptions());
  try {
    run.checkPaths(paths);
  } catch (const InputError&) {
    // A usage error: nothing is printed, in any format.
    throw;
  } catch (const std::bad_alloc&) {
    endFailedRun(*rendering, "out of memory");
    throw;
  } catch (const std::exception& failure) {
    endFailedRun(*rendering, failure.what());
    throw;
  }
  rendering->endRun();
  if (options.format == OutputFormat::report)
    std::cout << "\n\n\n\n";
  if (!options.writeBaseline.empty())
    Baseline::write(options.writeBaseline, run.takeWrittenLines());
  std::cout.flush();
  if (!options.quiet)
    std::cerr << summaryLine(run.getTally()) << "\n";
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
