// GccRunReport.h: the findings as compiler-style diagnostic lines.
//
// Module Operations: one line per finding,
//   path:line:column: warning: <message> [<rule id>]
//   holding one file's findings at a time (HeldFindings) and printing them,
//   sorted by line and column (report order among equals), when the file
//   ends. The path and the message are escaped (escapeForLine). With
//   showSuppressed, a finding a comment or the baseline dropped is a note in
//   the same order:
//   path:line:column: note: suppressed (<how>): <message> [<rule id>]
// Build Process: part of the stylewarden_reporting library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef GCCRUNREPORT_H
#define GCCRUNREPORT_H

#include <ostream>
#include <string>

#include "HeldFindings.h"
#include "IRunReport.h"
#include "ruleDescription.h"

class GccRunReport : public IRunReport {
public:
  GccRunReport(std::ostream& stream, const RuleDescriptions& ruleTexts);
  virtual ~GccRunReport();
  void report(Finding&& finding) override;
  void reportSuppressed(Finding&& finding) override;
  void endFile() override;
  void showSuppressed();

private:
  std::ostream& out;
  const RuleDescriptions& rules;
  HeldFindings fileFindings;
  bool showsSuppressed;
};

std::string gccLineOf(const Finding& finding, const RuleDescription& rule);

#endif
