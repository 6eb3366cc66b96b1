// PlainRunReport.h: the console report of the rule-check run.
//
// Module Operations: the banner of each folder, the heading of each file,
//   and each rule's findings as its report, printed as they arrive.
// Build Process: part of the stylewarden_core library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef PLAINRUNREPORT_H
#define PLAINRUNREPORT_H

#include <ostream>
#include <string>

#include "IRunReport.h"
#include "ReportRenderer.h"

class PlainRunReport : public IRunReport {
public:
  PlainRunReport(std::ostream& stream);
  virtual ~PlainRunReport();
  void report(const Finding& finding) override;
  void endRule(const std::string& ruleId) override;
  void beginFolder(const std::string& fullFolder) override;
  void fileParsed(const std::string& bareName) override;
  void endFile() override;
  void endRun() override;

private:
  std::ostream& out;
  ReportRenderer findings;
};

#endif
