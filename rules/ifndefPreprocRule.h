// ifndefPreprocRule.h: reports a header that lacks an include guard.
//
// Module Operations: ifndefPreprocRule looks for an #ifndef X (or
//   "#if !defined(X)") semi-expression followed directly by a "#define X"
//   one, or for a "#pragma once" line. Only headers are checked (names
//   ending in h or H, or the kind the run tells). The destructor prints the
//   message when no guard was found.
// Build Process: part of the stylewarden_rules library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef IFNDEFPREPROCRULE_H
#define IFNDEFPREPROCRULE_H

#include <string>

#include "parser.h"
#include "ruleSetting.h"

class ifndefPreprocRule : public IRule {
public:
  ifndefPreprocRule(const RuleSetting& setting);
  virtual ~ifndefPreprocRule();
  bool doTest(ITokCollection* pTc) override;

private:
  void doAction();
  bool isHeader();

  bool ifndefFound;
  bool satisfied;
  bool defineFound;
  bool tested;
  int defineAt;
  int ifndefAt;
  int semiCount;
  std::string fileName;
  // The name the latest #ifndef line tests.
  std::string guardName;
  SourceKind kind;
  RuleFindings findings;
};

#endif
