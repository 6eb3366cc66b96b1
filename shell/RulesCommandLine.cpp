// RulesCommandLine.cpp: the options of -Rules [options] <path>...
//
// Module Operations: options may stand anywhere after "-Rules"; --exclude
//   and --disable may be given more than once, --disable with a
//   comma-separated list of rule ids, --extensions and --headers with a
//   comma-separated list of extensions; the options with a value (--exclude,
//   --sarif-root, --sarif-category) need one that is not empty. --help and
//   --version win over everything else on the line. An option that names a
//   file needs a name; standard input ("-") serves one of --diff and
//   --files-from.
// Build Process: part of the stylewarden_shell library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "RulesCommandLine.h"

#include "SourceKinds.h"
#include "jobCount.h"
#include "platformFiles.h"
#include "ruleCatalog.h"

// Turns the arguments of a rule check into a filled options object, or into one error line. A
// caller asks isExtended whether the line belongs to this parser at all, then calls parse, and
// afterwards reads the request and the options, or the error when parse returned false. parse
// sends option-like arguments to readOption, which sets a field itself or passes the value on to a
// reader for that kind of value; other arguments become paths. Conflicts between options are
// judged only after the last argument, so the order on the line does not matter to them. The first
// failure ends the parse through fail, with the options read so far left in place. helpText stands
// apart from this and builds the usage text, with the rule ids taken from the catalogue.
static bool startsWith(const std::string& text, const std::string& prefix) {
  // compare cuts the length down to what the text has, so a text shorter than the prefix is simply
  // unequal and nothing throws.
  return text.compare(0, prefix.size(), prefix) == 0;
}

// The request starts as check, which readOption relies on to tell whether --help or --version has
// already been seen.
RulesCommandLine::RulesCommandLine() : request(CommandRequest::check), options(), error() {}

static bool isHelpOrVersion(const std::string& argument) { return argument == "--help" || argument == "--version"; }

// An option that asks for a run with no path beside it: the help, the
// version, or a list of paths (git ls-files | stylewarden -Rules
// --files-from=-). A folder of that name stays a folder.
static bool isOptionAlone(const std::string& argument) {
  // The file system is asked last, and only for an argument that already looks like one of these
  // options.
  return (isHelpOrVersion(argument) || startsWith(argument, "--files-from=")) && !PlatformFiles::isDirectory(argument);
}

// An existing file (not a folder) whose extension is of the default lists.
static bool namesSourceFile(const std::string& path) {
  if (path.empty() || PlatformFiles::isDirectory(path) || !PlatformFiles::isFile(path))
    return false;
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is taken as the
  // name: "a.cpp" stays "a.cpp", "src/a.cpp" gives "a.cpp".
  return SourceKinds().isSource(path.substr(path.rfind('/') + 1));
}

// Decides by the argument count first. A lone argument counts only as help or version; "-Rules"
// with two or more arguments after it always counts. With exactly one after it, "-Rules src" for a
// folder gives false, while "-Rules src/a.cpp" for an existing source and "-Rules --files-from=-"
// give true.
bool RulesCommandLine::isExtended(int argc, char* argv[]) {
  if (argc == 2)
    return isHelpOrVersion(argv[1]);
  // The count is tested before argv[1] is read, so a line without arguments never reaches the
  // comparison.
  if (argc < 3 || std::string(argv[1]) != "-Rules")
    return false;
  return argc > 3 || isOptionAlone(argv[2]) || namesSourceFile(argv[2]);
}

CommandRequest RulesCommandLine::getRequest() { return request; }

// The reference points into this object, and RuleCheckRun holds its options by reference too, so
// the parser has to outlive a run that was given them directly.
const RuleCheckOptions& RulesCommandLine::getOptions() { return options; }

// Empty until a parse fails.
std::string RulesCommandLine::getError() { return error; }

// Always returns false, so that a reader can record its message and give up in one return
// statement.
bool RulesCommandLine::fail(const std::string& message) {
  error = message;
  return false;
}

// Adds to the options already held and never resets them, so each command line needs a fresh
// object.
bool RulesCommandLine::parse(int argc, char* argv[]) {
  // "-Rules <file>": the one argument is a path, whatever it begins with.
  if (argc == 3 && !isOptionAlone(argv[2])) {
    options.paths.push_back(argv[2]);
    return true;
  }
  bool optionsEnded = false;
  // With two arguments the only one to read is argv[1], as in "stylewarden --help"; otherwise
  // argv[1] is the switch and reading starts at 2.
  const int first = argc == 2 ? 1 : 2;
  for (int i = first; i < argc; ++i) {
    const std::string arg(argv[i]);
    // Only the first "--" is swallowed. After it everything is a path, even "--quiet", "-0" or a
    // second "--". Before it, an argument with a single dash other than "-0" is a path as well.
    if (!optionsEnded && arg == "--")
      optionsEnded = true;
    else if (!optionsEnded && (startsWith(arg, "--") || arg == "-0")) {
      if (!readOption(arg))
        return false;
    } else
      options.paths.push_back(arg);
  }
  // Help and version need no path, so the combination check is skipped for them.
  return request != CommandRequest::check || checkCombination();
}

// Runs once all arguments are in, since each rule here ties two fields together that may be set in
// either order.
bool RulesCommandLine::checkCombination() {
  if (options.paths.empty() && options.filesFrom.empty())
    return fail("stylewarden: no folder or file to check");
  if (options.nulSeparated && options.filesFrom.empty())
    return fail("stylewarden: -0 needs --files-from");
  if (options.diff == "-" && options.filesFrom == "-")
    return fail("stylewarden: standard input serves one of --diff and --files-from");
  // Works for both orders. With --config first the search goes from nearest to namedFile and then
  // to none; with --no-config first it is none and readFileOption leaves it so. Either way none
  // meets a file name here.
  if (options.settings.search == ConfigSearch::none && !options.settings.configFile.empty())
    return fail("stylewarden: --config and --no-config exclude each other");
  return true;
}

// The numbers passed on are the length of the option's name with its "=", for example 9 for
// "--config="; a renamed option needs its number changed too. Repeated --exclude and --disable add
// up, while for the other options with a value the last one holds.
bool RulesCommandLine::readOption(const std::string& option) {
  if (option == "--help" || option == "--version") {
    // The first of --help and --version on the line decides; a later one changes nothing.
    if (request == CommandRequest::check)
      request = option == "--help" ? CommandRequest::help : CommandRequest::version;
    return true;
  }
  // --exclude, --sarif-root and --sarif-category also test the size, so with nothing after the "="
  // they match no branch and end at the unknown option message.
  if (option == "--recursive")
    options.recursive = true;
  else if (option == "--fail-on-findings")
    options.failOnFindings = true;
  else if (option == "--show-suppressed")
    options.showSuppressed = true;
  else if (option == "--quiet")
    options.quiet = true;
  else if (option == "-0")
    options.nulSeparated = true;
  else if (option == "--no-config")
    options.settings.search = ConfigSearch::none;
  else if (startsWith(option, "--config="))
    return readFileOption(option, 9, options.settings.configFile);
  else if (startsWith(option, "--baseline="))
    return readFileOption(option, 11, options.settings.baseline);
  else if (startsWith(option, "--write-baseline="))
    return readFileOption(option, 17, options.writeBaseline);
  else if (startsWith(option, "--diff="))
    return readFileOption(option, 7, options.diff);
  else if (startsWith(option, "--files-from="))
    return readFileOption(option, 13, options.filesFrom);
  else if (startsWith(option, "--extensions=") || startsWith(option, "--headers="))
    return readExtensions(option, option.find('=') + 1);
  else if (startsWith(option, "--format="))
    return readFormat(option.substr(9));
  else if (startsWith(option, "--disable="))
    return readDisabled(option.substr(10));
  else if (startsWith(option, "--exclude=") && option.size() > 10)
    options.settings.excludes.push_back(option.substr(10));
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

// The file an option names; a named configuration also turns the search
// for others off.
bool RulesCommandLine::readFileOption(const std::string& option, std::size_t nameSize, std::string& file) {
  // The name is stored before it is tested, so after a failure the field is empty.
  file = option.substr(nameSize);
  if (file.empty())
    return fail("stylewarden: " + option.substr(0, nameSize - 1) + " needs a file name");
  // The address tells whether the target is the configuration file, as the other file options
  // share this method. A search already set to none is kept, which is what lets checkCombination
  // see the conflict with --no-config.
  if (&file == &options.settings.configFile && options.settings.search == ConfigSearch::nearest)
    options.settings.search = ConfigSearch::namedFile;
  return true;
}

// Here nameSize is the position just after the "=": 13 for "--extensions=", 10 for "--headers=".
// The list is read into a local first, so a list that is refused leaves the settings as they were.
bool RulesCommandLine::readExtensions(const std::string& option, std::size_t nameSize) {
  std::vector<std::string> extensions;
  if (!SourceKinds::readList(option.substr(nameSize), extensions))
    return fail("stylewarden: " + option.substr(0, nameSize - 1) + " needs extensions such as cc,cxx: " +
                option.substr(nameSize));
  // The new list replaces the one held before; it does not extend it.
  if (startsWith(option, "--extensions="))
    options.settings.extensions = extensions;
  else
    options.settings.headers = extensions;
  return true;
}

bool RulesCommandLine::readJobs(const std::string& count) {
  if (!readJobCount(count, options.jobs))
    return fail(jobCountComplaint(count));
  return true;
}

// Takes one id per turn up to the next comma. For "a,b" the first turn reads "a" and moves start
// to 2, the second finds no comma, reads "b" and returns. An unknown id fails the whole option,
// though the ids before it are already in the set.
bool RulesCommandLine::readDisabled(const std::string& list) {
  std::size_t start = 0;
  while (true) {
    std::size_t comma = list.find(',', start);
    // After a trailing comma start equals the list's size, which substr still accepts; the empty
    // text is then looked up like any other id.
    const std::string id = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const int rule = ruleIndexOf(id);
    if (rule < 0)
      return fail("stylewarden: unknown rule id: " + id);
    // The settings hold the rule's index in the catalogue, not its id text.
    options.settings.disabled.insert(rule);
    if (comma == std::string::npos)
      return true;
    start = comma + 1;
  }
}

// The catalogue's rule ids, each after a blank.
static std::string ruleIdList() {
  // Read from the catalogue on each call, so a rule added there shows up in the help without an
  // edit here.
  std::string ids;
  for (int i = 0; i < ruleCount(); ++i)
    ids += std::string(" ") + ruleAt(i).description.id;
  return ids;
}

std::string helpText() {
  // Option names and defaults are written out by hand, so a change in readOption has to be
  // repeated here. The text stops right after "rule ids:" because ruleIdList puts a blank before
  // each id.
  const std::string beforeIds =
         "usage: stylewarden -Rules <folder>\n"
         "       stylewarden -Rules [options] <path>...\n"
         "       stylewarden -Annotate <folder>\n"
         "       stylewarden -Annotate [--keep-layout] [--recursive] [--output <dir>] [--jobs=<n>]\n"
         "                             [--extensions=<list>] [--headers=<list>] <folder>...\n"
         "       stylewarden --runtime-include\n"
         "       stylewarden --help | --version\n"
         "\n"
         "A path is a folder (its sources) or a single source. -Rules <folder> reads *.cpp and *.h files\n"
         "and nothing else; every other form reads the extensions of --extensions and --headers.\n"
         "\n"
         "options of -Rules:\n"
         "  --recursive              check the subfolders too, skipping names that begin with \".\"\n"
         "  --format=report          the plain report (the default)\n"
         "  --format=gcc             one line per finding: path:line:column: warning: message [rule id]\n"
         "  --format=sarif           one SARIF 2.1.0 log\n"
         "  --fail-on-findings       exit with status 1 when there is a finding\n"
         "  --disable=<id>[,<id>...] report nothing for these rules\n"
         "  --exclude=<glob>         leave out files and folders whose path, or a trailing part of it, matches\n"
         "                           (repeatable; \"third_party\" and \"third_party/**\" both leave that folder out)\n"
         "  --extensions=<list>      implementation files (default cpp,cc,cxx,c++,cp)\n"
         "  --headers=<list>         headers (default h,hh,hpp,hxx,h++,inl,ipp,tpp)\n"
         "  --config=<file>          take the settings of this file alone\n"
         "  --no-config              read no .stylewarden.toml (by default the nearest one above each file applies)\n"
         "  --baseline=<file>        report only findings that are not in this baseline\n"
         "  --write-baseline=<file>  write the findings of this run as a baseline\n"
         "  --diff=<file>|-          report only findings on the lines a unified diff adds or changes\n"
         "  --files-from=<file>|-    check the paths listed in the file, one a line\n"
         "  -0                       the list of --files-from is separated by NUL bytes\n"
         "  --show-suppressed        also list what comments and the baseline suppressed\n"
         "  --quiet                  leave out the summary line on standard error\n"
         "  --jobs=<n>               check n files at a time (default: one per processor); the output is the same\n"
         "  --sarif-root=<dir>       in the SARIF log, locations relative to dir (default: the current folder)\n"
         "  --sarif-category=<name>  in the SARIF log, the run's category for code scanning (automationDetails.id)\n"
         "  --help, --version        print this text or the version, and exit\n"
         "\n"
         "options of -Annotate:\n"
         "  --keep-layout            copies keep every byte of the original, with the runtime's lines added\n"
         "  --recursive              the subfolders too, skipping names that begin with \".\" (with --keep-layout)\n"
         "  --output <dir>           write the copies and scripts into dir, made with its parents, not ../Quillbrook\n"
         "  --jobs=<n>               annotate n files at a time (default: one per processor); the copies are the same\n"
         "  --extensions=<list>, --headers=<list>  the sources copied, as for -Rules\n"
         "Several folders (with --keep-layout) keep their paths below the deepest folder that holds them all.\n"
         "--runtime-include prints the folder to give with -I to a build of --keep-layout copies.\n"
         "\n"
         "rule ids:";
  return beforeIds + ruleIdList() + "\n"
         "in a comment: stylewarden-allow(<id>[,<id>...]) on its line or, alone on its line, the next;\n"
         "              stylewarden-allow-file(<id>[,<id>...]) in the whole file;\n"
         "              stylewarden-allow-begin(<id>...) to stylewarden-allow-end(<id>...) the lines between\n"
         "\n"
         ".stylewarden.toml keys: root, disable, enable, exclude, extensions, headers, baseline\n"
         "\n"
         "exit status: 0 the run completed, 1 findings under --fail-on-findings, 2 a usage error or a failure\n";
}

#ifdef TEST_RULESCOMMANDLINE
#include <iostream>

// What "-Rules --format=gcc src" asks for.
int main() {
  // The arguments are writable arrays because argv is an array of char*, to which a string literal
  // does not convert.
  char program[] = "stylewarden";
  char rulesSwitch[] = "-Rules";
  char format[] = "--format=gcc";
  char folder[] = "src";
  char* arguments[] = { program, rulesSwitch, format, folder };
  RulesCommandLine commandLine;
  // Four arguments after a leading "-Rules" pass isExtended by count alone; parse then takes the
  // format at index 2 and the path at index 3, so the output shows parsed 1 and paths 1.
  bool parsed = RulesCommandLine::isExtended(4, arguments) && commandLine.parse(4, arguments);
  std::cout << "\n  parsed: " << parsed << "  paths: " << commandLine.getOptions().paths.size() << "\n";
  return 0;
}
#endif
