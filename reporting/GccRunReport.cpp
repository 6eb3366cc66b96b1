// GccRunReport.cpp: sorting and printing one file's diagnostic lines.
//
// Module Operations: the message is the rule's title and the entry
//   (messageOf); the sort keeps the report's order on one line.
// Build Process: part of the stylewarden_reporting library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "GccRunReport.h"

#include <utility>

#include "outputText.h"

std::string gccLineOf(const Finding& finding, const RuleDescription& rule) {
  const std::string kind = finding.state == FindingState::reported
                               ? std::string(": warning: ")
                               : std::string(": note: suppressed (") + stateText(finding.state) + "): ";
  return escapeForLine(finding.path) + ":" + std::to_string(finding.location.line) + ":" +
         std::to_string(finding.location.column) + kind + escapeForLine(messageOf(rule, finding.entry)) + " [" +
         rule.id + "]\n";
}

GccRunReport::GccRunReport(std::ostream& stream, const RuleDescriptions& ruleTexts)
    : out(stream), rules(ruleTexts), fileFindings(), showsSuppressed(false) {}

GccRunReport::~GccRunReport() {}

void GccRunReport::showSuppressed() { showsSuppressed = true; }

void GccRunReport::report(Finding&& finding) { fileFindings.keep(std::move(finding)); }

void GccRunReport::reportSuppressed(Finding&& finding) {
  if (showsSuppressed)
    fileFindings.keep(std::move(finding));
}

void GccRunReport::endFile() {
  fileFindings.sortByLocation();
  for (std::size_t i = 0; i < fileFindings.size(); ++i) {
    const Finding finding = fileFindings.at(i);
    out << gccLineOf(finding, rules[static_cast<std::size_t>(finding.rule)]);
  }
  out.flush();
  fileFindings.clear();
}

#ifdef TEST_GCCRUNREPORT
#include <iostream>

// Two findings of one file, handed over out of order, printed by line.
int main() {
  RuleDescriptions rules;
  RuleDescription globals = RuleDescription();
  globals.id = "an-id";
  globals.title = "A title";
  rules.push_back(globals);
  GccRunReport report(std::cout, rules);
  Finding later;
  later.path = "src/a.cpp";
  later.location.line = 7;
  later.location.column = 3;
  later.entry = "  static int total ;";
  report.report(std::move(later));
  Finding earlier;
  earlier.path = "src/a.cpp";
  earlier.location.line = 3;
  earlier.location.column = 1;
  earlier.entry = "  int count = 0 ;";
  report.report(std::move(earlier));
  report.endFile();
  return 0;
}
#endif
