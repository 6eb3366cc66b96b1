// GccRunReport.h: the findings as compiler-style diagnostic lines.
//
// Module Operations: one line per finding,
//   path:line:column: warning: <message> [<rule id>]
//   holding one file's findings at a time and printing them, sorted by line
//   and column (report order among equals), when the file ends. Control
//   characters in the path and the message are escaped.
// Build Process: part of the stylewarden_core library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef GCCRUNREPORT_H
#define GCCRUNREPORT_H

#include <ostream>
#include <string>
#include <vector>

#include "IRunReport.h"

class GccRunReport : public IRunReport {
public:
  GccRunReport(std::ostream& stream);
  virtual ~GccRunReport();
  void report(const Finding& finding) override;
  void endRule(const std::string& ruleId) override;
  void beginFolder(const std::string& fullFolder) override;
  void fileParsed(const std::string& bareName) override;
  void endFile() override;
  void endRun() override;

private:
  std::ostream& out;
  std::vector<Finding> fileFindings;
};

std::string gccLineOf(const Finding& finding);
void sortByLocation(std::vector<Finding>& findings);

#endif
