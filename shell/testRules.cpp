// testRules.cpp: the rule-check run over the sources of one folder.
//
// Module Operations: the plain report of one folder's files (RuleCheckRun
//   checks each against the rule catalogue; a folder that can't be listed
//   whole, or a file that runs out of memory, fails the run, and the failed
//   file prints none of its findings); the list helpers of the unit.
// Build Process: part of the stylewarden_shell library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "testRules.h"

#include <iostream>

#include "FileHandler.h"
#include "PlainRunReport.h"
#include "RuleCheckRun.h"
#include "ruleCatalog.h"
#include "ruleCheckOptions.h"

std::vector<std::string> mergeFiles(std::vector<std::string>& first, std::vector<std::string>& second) {
  std::vector<std::string> merged(first);
  merged.insert(merged.end(), second.begin(), second.end());
  return merged;
}

// The two-argument run: *.cpp and *.h files, their kind told by the last
// character of the name, no configuration file, and no report of the
// markers that allow nothing.
void testRules(std::string folder) {
  RuleCheckOptions options;
  options.settings.search = ConfigSearch::none;
  options.settings.classicKinds = true;
  options.settings.disabled.insert(suppressionRuleIndex());
  PlainRunReport report(std::cout, ruleDescriptions());
  RuleCheckRun run(options, report, ruleDescriptions());
  run.checkFolder(folder);
}

std::string getIncludedFileSpec(const std::string& line, int quoted) {
  char opening = quoted ? '"' : '<';
  char closing = quoted ? '"' : '>';
  std::size_t start = line.find(opening);
  if (start == std::string::npos)
    return "";
  std::size_t end = line.rfind(closing);
  if (end == std::string::npos || end < start)
    return "";
  if (end == start)
    return line.substr(start + 1);
  return line.substr(start + 1, end - start - 1);
}

void show(std::vector<std::string>& files, std::string& prefix) {
  FileHandler fh;
  for (const std::string& file : files)
    std::cout << "\n  " << prefix << fh.getFileName(file);
}

void showPaths(std::vector<std::string>& files, std::string& prefix) {
  for (const std::string& file : files)
    std::cout << "\n  " << prefix << file;
}

#ifdef TEST_TESTRULES
int main() {
  testRules(".");
  std::cout << "\n\n\n\n";
  return 0;
}
#endif
