// SarifRunReport.h: the findings as one SARIF 2.1.0 log.
//
// Module Operations: one run of the tool "stylewarden" with the rules it
//   is given as its rule metadata, and one result per finding: the rule id and index,
//   level "warning", the message of the diagnostic line, and the file (as a
//   relative URI reference) with the line and column. One file's findings
//   are held at a time and written, sorted as the diagnostic lines, when the
//   file ends; endRun closes the log.
// Build Process: part of the stylewarden_reporting library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef SARIFRUNREPORT_H
#define SARIFRUNREPORT_H

#include <ostream>
#include <string>
#include <vector>

#include "IRunReport.h"
#include "ruleDescription.h"

class SarifRunReport : public IRunReport {
public:
  SarifRunReport(std::ostream& stream, const std::string& toolVersion, const RuleDescriptions& ruleTexts);
  virtual ~SarifRunReport();
  void report(Finding&& finding) override;
  void endFile() override;
  void endRun() override;

private:
  void writeHeader();
  void writeResult(const Finding& finding);

  std::ostream& out;
  std::string version;
  const RuleDescriptions& rules;
  std::vector<Finding> fileFindings;
  bool headerWritten;
  bool resultWritten;
};

#endif
