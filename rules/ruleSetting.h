// ruleSetting.h: what a coding-standard rule is made with.
//
// Module Operations: the bare name of the one file the rule serves (the
//   rules that care about the kind of file read it), the kind of the file
//   when the run tells it (otherwise the name's last character tells it:
//   kindOf), where the rule hands
//   its findings (RuleFindings: the sink and the rule's catalogue index),
//   where the file's suppression comments are kept (the suppression rule
//   fills them; none: they are not kept), and whether the caller reads only
//   the rule's report and never what
//   doTest returns, as the rule check does: a rule may then find the same
//   things by a faster way that decides later.
// Build Process: header only, part of the stylewarden_rules library.
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef RULESETTING_H
#define RULESETTING_H

#include <optional>
#include <string_view>

#include "FindingAllowances.h"
#include "RuleFindings.h"
#include "SourceKinds.h"

struct RuleSetting {
  std::string_view bareName;
  std::optional<SourceKind> kind;
  RuleFindings findings;
  FindingAllowances* allowances = nullptr;
  bool readsOnlyReport = false;
};

inline SourceKind kindOf(const RuleSetting& setting) {
  return setting.kind ? *setting.kind : kindByLastCharacter(setting.bareName);
}

#endif
