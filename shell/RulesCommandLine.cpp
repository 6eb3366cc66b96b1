// RulesCommandLine.cpp: the options of -Rules [options] <path>...
//
// Module Operations: options may stand anywhere after "-Rules"; --exclude
//   may be given more than once; --disable takes a comma-separated list of
//   rule ids; the options with a value (--exclude, --sarif-root,
//   --sarif-category) need one that is not empty. --help and --version win
//   over everything else on the line.
// Build Process: part of the stylewarden_shell library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "RulesCommandLine.h"

#include "jobCount.h"
#include "ruleCatalog.h"

static bool startsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

RulesCommandLine::RulesCommandLine() : request(CommandRequest::check), options(), error() {}

bool RulesCommandLine::isExtended(int argc, char* argv[]) {
  if (argc == 2) {
    const std::string only(argv[1]);
    return only == "--help" || only == "--version";
  }
  return argc > 3 && std::string(argv[1]) == "-Rules";
}

CommandRequest RulesCommandLine::getRequest() { return request; }

const RuleCheckOptions& RulesCommandLine::getOptions() { return options; }

std::string RulesCommandLine::getError() { return error; }

bool RulesCommandLine::fail(const std::string& message) {
  error = message;
  return false;
}

bool RulesCommandLine::parse(int argc, char* argv[]) {
  bool optionsEnded = false;
  const int first = argc == 2 ? 1 : 2;
  for (int i = first; i < argc; ++i) {
    const std::string arg(argv[i]);
    if (!optionsEnded && arg == "--")
      optionsEnded = true;
    else if (!optionsEnded && startsWith(arg, "--")) {
      if (!readOption(arg))
        return false;
    } else
      options.paths.push_back(arg);
  }
  if (request == CommandRequest::check && options.paths.empty())
    return fail("stylewarden: no folder or file to check");
  return true;
}

bool RulesCommandLine::readOption(const std::string& option) {
  if (option == "--help" || option == "--version") {
    if (request == CommandRequest::check)
      request = option == "--help" ? CommandRequest::help : CommandRequest::version;
    return true;
  }
  if (option == "--recursive")
    options.recursive = true;
  else if (option == "--fail-on-findings")
    options.failOnFindings = true;
  else if (startsWith(option, "--format="))
    return readFormat(option.substr(9));
  else if (startsWith(option, "--disable="))
    return readDisabled(option.substr(10));
  else if (startsWith(option, "--exclude=") && option.size() > 10)
    options.excludes.push_back(option.substr(10));
  else if (startsWith(option, "--jobs="))
    return readJobs(option.substr(7));
  else if (startsWith(option, "--sarif-root=") && option.size() > 13)
    options.sarifRoot = option.substr(13);
  else if (startsWith(option, "--sarif-category=") && option.size() > 17)
    options.sarifCategory = option.substr(17);
  else
    return fail("stylewarden: unknown option: " + option);
  return true;
}

bool RulesCommandLine::readFormat(const std::string& name) {
  if (name == "report")
    options.format = OutputFormat::report;
  else if (name == "gcc")
    options.format = OutputFormat::gcc;
  else if (name == "sarif")
    options.format = OutputFormat::sarif;
  else
    return fail("stylewarden: unknown format: " + name);
  return true;
}

bool RulesCommandLine::readJobs(const std::string& count) {
  if (!readJobCount(count, options.jobs))
    return fail(jobCountComplaint(count));
  return true;
}

bool RulesCommandLine::readDisabled(const std::string& list) {
  std::size_t start = 0;
  while (true) {
    std::size_t comma = list.find(',', start);
    const std::string id = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const int rule = ruleIndexOf(id);
    if (rule < 0)
      return fail("stylewarden: unknown rule id: " + id);
    options.disabled.insert(rule);
    if (comma == std::string::npos)
      return true;
    start = comma + 1;
  }
}

// The catalogue's rule ids, each after a blank.
static std::string ruleIdList() {
  std::string ids;
  for (int i = 0; i < ruleCount(); ++i)
    ids += std::string(" ") + ruleAt(i).description.id;
  return ids;
}

std::string helpText() {
  const std::string beforeIds =
         "usage: stylewarden -Rules <folder>\n"
         "       stylewarden -Rules [options] <path>...\n"
         "       stylewarden -Annotate <folder>\n"
         "       stylewarden -Annotate [--keep-layout] [--output <dir>] [--jobs=<n>] <folder>\n"
         "       stylewarden --help | --version\n"
         "\n"
         "A path is a folder (its *.cpp and *.h files) or a single *.cpp or *.h file.\n"
         "\n"
         "options of -Rules:\n"
         "  --recursive              check the subfolders too, skipping names that begin with \".\"\n"
         "  --format=report          the plain report (the default)\n"
         "  --format=gcc             one line per finding: path:line:column: warning: message [rule id]\n"
         "  --format=sarif           one SARIF 2.1.0 log\n"
         "  --fail-on-findings       exit with status 1 when there is a finding\n"
         "  --disable=<id>[,<id>...] report nothing for these rules\n"
         "  --exclude=<glob>         leave out files and folders whose path or name matches (repeatable)\n"
         "  --jobs=<n>               check n files at a time (default: one per processor); the output is the same\n"
         "  --sarif-root=<dir>       in the SARIF log, locations relative to dir (default: the current folder)\n"
         "  --sarif-category=<name>  in the SARIF log, the run's category for code scanning (automationDetails.id)\n"
         "  --help, --version        print this text or the version, and exit\n"
         "\n"
         "options of -Annotate:\n"
         "  --keep-layout            copies keep every byte of the original, with the runtime's lines added\n"
         "  --output <dir>           write the copies and scripts into dir instead of ../Quillbrook\n"
         "  --jobs=<n>               annotate n files at a time (default: one per processor); the copies are the same\n"
         "\n"
         "rule ids:";
  return beforeIds + ruleIdList() + "\n"
         "in a comment: stylewarden-allow(<id>[,<id>...]) on its line or, alone on its line, the next;\n"
         "              stylewarden-allow-file(<id>[,<id>...]) in the whole file\n"
         "\n"
         "exit status: 0 the run completed, 1 findings under --fail-on-findings, 2 a usage error or a failure\n";
}

#ifdef TEST_RULESCOMMANDLINE
#include <iostream>

// What "-Rules --format=gcc src" asks for.
int main() {
  char program[] = "stylewarden";
  char rulesSwitch[] = "-Rules";
  char format[] = "--format=gcc";
  char folder[] = "src";
  char* arguments[] = { program, rulesSwitch, format, folder };
  RulesCommandLine commandLine;
  bool parsed = RulesCommandLine::isExtended(4, arguments) && commandLine.parse(4, arguments);
  std::cout << "\n  parsed: " << parsed << "  paths: " << commandLine.getOptions().paths.size() << "\n";
  return 0;
}
#endif
