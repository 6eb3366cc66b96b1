// ruleCatalog.h: the ids, texts and report layout of the seven rules.
//
// Module Operations: one RuleInfo per rule, in a fixed order: its id, the
//   class that checks it, the title of its report, the four texts that lay
//   out its plain report (opening before the first entry, between entries,
//   after each entry, closing after the last), whether its one-line message
//   is the entry alone, and a one-sentence summary for machine-readable logs.
// Build Process: part of the stylewarden_core library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef RULECATALOG_H
#define RULECATALOG_H

#include <string>

struct RuleInfo {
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

int ruleCount();
const RuleInfo& ruleInfoAt(int index);
int ruleIndexOf(const std::string& id);
std::string messageOf(const RuleInfo& info, const std::string& entry);

#endif
