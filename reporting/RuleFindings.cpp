// RuleFindings.cpp: building and handing over one rule's findings.
//
// Module Operations: the entry is moved into the finding, and the finding
//   into the sink.
// Build Process: part of the stylewarden_reporting library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "RuleFindings.h"

#include <utility>

RuleFindings::RuleFindings() : sink(nullptr), rule(0) {}

RuleFindings::RuleFindings(IFindingSink* findingSink, int ruleIndex) : sink(findingSink), rule(ruleIndex) {}

void RuleFindings::report(TokenLocation at, std::string entry) const {
  Finding finding;
  finding.rule = rule;
  finding.location = at;
  finding.entry = std::move(entry);
  sink->report(std::move(finding));
}

void RuleFindings::report(TokenLocation at, const ShownStretch& shown,
                          const std::shared_ptr<const SourceText>& text) const {
  Finding finding;
  finding.rule = rule;
  finding.location = at;
  finding.shown = shown;
  finding.text = text;
  sink->report(std::move(finding));
}

void RuleFindings::end() const { sink->endRule(rule); }

void RuleFindings::lost() const { sink->findingsLost(); }

#ifdef TEST_RULEFINDINGS
#include <iostream>

#include "FindingList.h"

// Two findings of rule 3, as a rule hands them over.
int main() {
  FindingList list;
  RuleFindings findings(&list, 3);
  findings.report(fileStart(), "  int count = 0 ;");
  TokenLocation later = fileStart();
  later.line = 4;
  findings.report(later, "  static int total ;");
  findings.end();
  for (const Finding& finding : list.all())
    std::cout << "\n  rule " << finding.rule << " at " << finding.location.line << ":" << finding.location.column
              << finding.entry;
  std::cout << "\n";
  return 0;
}
#endif
