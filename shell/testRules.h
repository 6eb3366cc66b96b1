// testRules.h: the rule-check run of stylewarden and its list helpers.
//
// Module Operations: testRules checks every *.cpp and then every *.h file
//   of a folder against the seven rules and prints a banner, a heading per
//   file and the rules' findings. mergeFiles joins two path lists;
//   getIncludedFileSpec, show and showPaths serve clients of the unit.
// Build Process: part of the stylewarden_shell library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef TESTRULES_H
#define TESTRULES_H

#include <string>
#include <vector>

void testRules(std::string folder);
std::vector<std::string> mergeFiles(std::vector<std::string>& first, std::vector<std::string>& second);
std::string getIncludedFileSpec(const std::string& line, int quoted);
void show(std::vector<std::string>& files, std::string& prefix);
void showPaths(std::vector<std::string>& files, std::string& prefix);

#endif
