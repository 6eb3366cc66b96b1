// ifDefTestStubRule.h: reports an implementation file that lacks a test stub.
//
// Module Operations: ifDefTestStubRule looks for a main semi-expression that
//   comes after an #ifdef line naming TEST and before a later #endif line;
//   the stub counts as found on that #endif. Only implementation files
//   are checked (names ending in p or P, or the kind the run tells). The destructor prints the message
//   when no stub was found.
// Build Process: part of the stylewarden_rules library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef IFDEFTESTSTUBRULE_H
#define IFDEFTESTSTUBRULE_H

#include <string>

#include "parser.h"
#include "ruleSetting.h"

class ifDefTestStubRule : public IRule {
public:
  ifDefTestStubRule(const RuleSetting& setting);
  virtual ~ifDefTestStubRule();
  bool doTest(ITokCollection* pTc) override;

private:
  void doAction();
  bool isImplementation();

  bool mainFound;
  bool testFound;
  bool endifFound;
  bool satisfied;
  bool tested;
  int semiCount;
  int mainAt;
  int ifdefAt;
  int endifAt;
  std::string fileName;
  SourceKind kind;
  RuleFindings findings;
};

#endif
