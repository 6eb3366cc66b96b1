// GccRunReport.cpp: sorting and printing one file's diagnostic lines.
//
// Module Operations: the message is the rule's title and the entry
//   (ruleCatalog.h); a stable sort keeps the report's order on one line.
// Build Process: part of the stylewarden_core library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "GccRunReport.h"

#include <algorithm>
#include <iostream>

#include "outputText.h"
#include "ruleCatalog.h"

static bool locatedBefore(const Finding& left, const Finding& right) {
  if (left.location.line != right.location.line)
    return left.location.line < right.location.line;
  return left.location.column < right.location.column;
}

void sortByLocation(std::vector<Finding>& findings) {
  std::stable_sort(findings.begin(), findings.end(), locatedBefore);
}

std::string gccLineOf(const Finding& finding) {
  const RuleInfo& info = ruleInfoAt(ruleIndexOf(finding.ruleId));
  return escapeControls(finding.path) + ":" + std::to_string(finding.location.line) + ":" +
         std::to_string(finding.location.column) + ": warning: " + escapeControls(messageOf(info, finding.entry)) +
         " [" + finding.ruleId + "]\n";
}

GccRunReport::GccRunReport(std::ostream& stream) : out(stream), fileFindings() {}

GccRunReport::~GccRunReport() {}

void GccRunReport::report(const Finding& finding) { fileFindings.push_back(finding); }

void GccRunReport::endRule(const std::string& ruleId) { (void)ruleId; }

void GccRunReport::beginFolder(const std::string& fullFolder) { (void)fullFolder; }

void GccRunReport::fileParsed(const std::string& bareName) { (void)bareName; }

void GccRunReport::endFile() {
  sortByLocation(fileFindings);
  for (const Finding& finding : fileFindings)
    out << gccLineOf(finding);
  out.flush();
  fileFindings.clear();
}

void GccRunReport::endRun() {}

#ifdef TEST_GCCRUNREPORT
int main() {
  GccRunReport report(std::cout);
  Finding finding;
  finding.ruleId = "global-data";
  finding.path = "src/a.cpp";
  finding.location.line = 3;
  finding.location.column = 1;
  finding.entry = "  int count = 0 ;";
  report.report(finding);
  report.endFile();
  return 0;
}
#endif
