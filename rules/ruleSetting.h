// ruleSetting.h: what a coding-standard rule is made with.
//
// Module Operations: the bare name of the one file the rule serves (the
//   rules that care about the kind of file read it), where the rule hands
//   its findings (RuleFindings: the sink and the rule's catalogue index),
//   and whether the caller reads only the rule's report and never what
//   doTest returns, as the rule check does: a rule may then find the same
//   things by a faster way that decides later.
// Build Process: header only, part of the stylewarden_rules library.
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef RULESETTING_H
#define RULESETTING_H

#include <string_view>

#include "RuleFindings.h"

struct RuleSetting {
  std::string_view bareName;
  RuleFindings findings;
  bool readsOnlyReport = false;
};

#endif
