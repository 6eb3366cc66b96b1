// ruleDemonstration.h: what one rule finds in a small source, as text, for
//   the demonstrations at the end of the rules' files.
//
// Module Operations: findingsShown makes the rule for a file of the given
//   bare name, offers it every semi-expression of the source, ends it, and
//   gives back one line per finding it handed over: its line, its column
//   and its entry. The rule's report texts are the catalogue's business, so
//   a rule's own file shows its findings as data.
// Build Process: header only, part of the stylewarden_rules library.
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef RULEDEMONSTRATION_H
#define RULEDEMONSTRATION_H

#include <string>

#include "FindingList.h"
#include "RuleSequence.h"
#include "parseSource.h"
#include "ruleSetting.h"

template <class Rule>
std::string findingsShown(const std::string& bareName, const std::string& source) {
  FindingList found;
  {
    RuleSetting setting;
    setting.bareName = bareName;
    setting.findings = RuleFindings(&found, 0);
    Rule rule(setting);
    RuleSequence offered;
    offered.add(&rule);
    parseSource(source, false, offered);
  }
  std::string shown;
  for (const Finding& finding : found.all())
    shown += "\n    " + std::to_string(finding.location.line) + ":" + std::to_string(finding.location.column) + " " +
             finding.entry;
  return shown.empty() ? std::string("\n    nothing found") : shown;
}

#endif
