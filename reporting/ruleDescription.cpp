// ruleDescription.cpp: the one-line message of a finding.
//
// Module Operations: the message is the title, ": " and the entry without
//   its outer blanks, or the entry alone where it already says it all.
// Build Process: part of the stylewarden_reporting library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "ruleDescription.h"

static std::string withoutOuterBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos)
    return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string messageOf(const RuleDescription& rule, const std::string& entry) {
  const std::string trimmed = withoutOuterBlanks(entry);
  if (rule.messageIsEntry)
    return trimmed;
  if (trimmed.empty())
    return rule.title;
  return std::string(rule.title) + ": " + trimmed;
}

#ifdef TEST_RULEDESCRIPTION
#include <iostream>

// The message of an entry under a titled rule and under one whose entry is
// its message.
int main() {
  RuleDescription titled = RuleDescription();
  titled.title = "Non Const Global Data found";
  RuleDescription entryAlone = titled;
  entryAlone.messageIsEntry = true;
  std::cout << "\n  " << messageOf(titled, "  int count = 0 ;") << "\n  " << messageOf(entryAlone, "  f and g  ")
            << "\n  " << messageOf(titled, "") << "\n";
  return 0;
}
#endif
