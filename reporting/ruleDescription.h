// ruleDescription.h: what the renderings know of a rule, as plain data.
//
// Module Operations: a rule's id, the class that checks it, the title of its
//   report, the four texts that lay out its plain report (opening before the
//   first entry, between entries, after each entry, closing after the last),
//   whether its one-line message is the entry alone, and a one-sentence
//   summary for machine-readable logs. The rule catalogue holds one per rule
//   and the shell hands the list to the renderings, which take a finding's
//   rule index as the place in it. messageOf makes the one-line message of
//   a finding.
// Build Process: part of the stylewarden_reporting library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef RULEDESCRIPTION_H
#define RULEDESCRIPTION_H

#include <string>
#include <vector>

struct RuleDescription {
  const char* id;
  const char* className;
  const char* title;
  const char* opening;
  const char* between;
  const char* afterEach;
  const char* closing;
  bool messageIsEntry;
  const char* summary;
};

typedef std::vector<RuleDescription> RuleDescriptions;

std::string messageOf(const RuleDescription& rule, const std::string& entry);

#endif
