// RulesCommandLine.h: reads the extended command line of the rule check.
//
// Module Operations: isExtended tells the command lines read here from the
//   two-argument ones (which CmdLineHandler reads): "-Rules" followed by
//   two or more arguments; "-Rules" followed by "--help", "--version",
//   "--files-from=<list>" (unless a folder has that name), or the name of
//   an existing file with an extension of the default lists (a folder, or
//   a name that is neither, stays the two-argument form); or
//   "--help" or "--version" alone. parse reads -Rules [options] <path>...
//   into RuleCheckOptions; an argument beginning with "--", and "-0", is
//   an option until a lone "--", everything else a path. On a bad option it
//   returns false and getError names it.
// Build Process: part of the stylewarden_shell library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef RULESCOMMANDLINE_H
#define RULESCOMMANDLINE_H

#include <string>

#include "ruleCheckOptions.h"

enum class CommandRequest { check, help, version };

class RulesCommandLine {
public:
  RulesCommandLine();
  static bool isExtended(int argc, char* argv[]);
  bool parse(int argc, char* argv[]);
  CommandRequest getRequest();
  const RuleCheckOptions& getOptions();
  std::string getError();

private:
  bool readOption(const std::string& option);
  bool readFormat(const std::string& name);
  bool readDisabled(const std::string& list);
  bool readJobs(const std::string& count);
  bool readExtensions(const std::string& option, std::size_t nameSize);
  bool readFileOption(const std::string& option, std::size_t nameSize, std::string& file);
  bool checkCombination();
  bool fail(const std::string& message);

  CommandRequest request;
  RuleCheckOptions options;
  std::string error;
};

std::string helpText();

#endif
