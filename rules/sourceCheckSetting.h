// sourceCheckSetting.h: how checkSource checks one source.
//
// Module Operations: whether the caller reads only the report (as the rule
//   check does); whether the rules that need a word are offered only texts
//   that hold it, and the suppression rule only texts that hold its marker
//   (a fuzzer offers every text to all, to show that this changes nothing);
//   where the source's suppression comments are kept (none: they are not
//   read); the kind of the source when the run tells it from its lists of
//   extensions (none: the rules tell it by the name's last character); and
//   what is set up before and after the catalogue's rules (the
//   read-ahead note of a run, the checks of a fuzzer).
// Build Process: header only, part of the stylewarden_rules library.
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef SOURCECHECKSETTING_H
#define SOURCECHECKSETTING_H

#include <optional>

#include "FindingAllowances.h"
#include "IParseSetup.h"
#include "SourceKinds.h"

struct SourceCheckSetting {
  bool readsOnlyReport = false;
  bool gateOnWords = true;
  FindingAllowances* allowances = nullptr;
  std::optional<SourceKind> kind;
  IParseSetup* before = nullptr;
  IParseSetup* after = nullptr;
};

#endif
