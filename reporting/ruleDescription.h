// ruleDescription.h: what the renderings know of a rule, as plain data.
//
// Module Operations: a rule's id, the class that checks it, the title of its
//   report, the four texts that lay out its plain report (opening before the
//   first entry, between entries, after each entry, closing after the last),
//   whether its one-line message is the entry alone, a one-sentence
//   summary for machine-readable logs, and its help: a readable PascalCase
//   name, what it checks in full, why, how to satisfy it, an example of code
//   that does, and its tags (comma-separated). Code in the help texts stands
//   in backticks. The rule catalogue holds one per rule and the shell hands
//   the list to the renderings, which take a finding's rule index as the
//   place in it. messageOf makes the one-line message of a finding;
//   ruleHelpText and ruleHelpMarkdown the whole help of a rule, with how to
//   suppress its findings, as plain text and as Markdown; ruleTags the tags.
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
  const char* name;
  const char* checks;
  const char* reason;
  const char* remedy;
  const char* example;
  const char* tags;
};

typedef std::vector<RuleDescription> RuleDescriptions;

std::string messageOf(const RuleDescription& rule, const std::string& entry);
std::string ruleHelpText(const RuleDescription& rule);
std::string ruleHelpMarkdown(const RuleDescription& rule);
std::vector<std::string> ruleTags(const RuleDescription& rule);

#endif
