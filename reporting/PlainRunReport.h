// PlainRunReport.h: the console report of the rule-check run.
//
// Module Operations: the banner of each folder, the heading of each file,
//   and each finding as it arrives, laid out as its rule's report (the
//   rule's RuleDescription): the opening before the first entry, the text
//   between entries, the closing once the rule ends. A rule whose findings
//   were all dropped prints nothing. With showSuppressed, the findings a
//   comment or the baseline dropped are listed once the file ends, by line:
//   "\n---->Suppressed findings:\n\t", then one per line,
//   "<line>:<column>: <message> [<rule id>] (<how>)", then "\n".
// Build Process: part of the stylewarden_reporting library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef PLAINRUNREPORT_H
#define PLAINRUNREPORT_H

#include <ostream>
#include <string>

#include "HeldFindings.h"
#include "IRunReport.h"
#include "ruleDescription.h"

class PlainRunReport : public IRunReport {
public:
  PlainRunReport(std::ostream& stream, const RuleDescriptions& ruleTexts);
  virtual ~PlainRunReport();
  void report(Finding&& finding) override;
  void endRule(int rule) override;
  void fileParsed(const std::string& bareName) override;
  void beginFolder(const std::string& fullFolder) override;
  void reportSuppressed(Finding&& finding) override;
  void endFile() override;
  void showSuppressed();

private:
  std::ostream& out;
  const RuleDescriptions& rules;
  int entriesOfRule;
  bool showsSuppressed;
  HeldFindings suppressed;
};

#endif
