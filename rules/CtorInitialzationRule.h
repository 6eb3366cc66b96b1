// CtorInitialzationRule.h: reports constructors with parameters that have no
//   initialization list.
//
// Module Operations: every semi-expression loses its leading line ends; the
//   token after the first token holding "class" is kept as a class name. A
//   constructor is a known class name, or Name :: Name, followed by "(" and a
//   parameter; it is recorded when no ":" follows it (in the class, a ";"
//   also dismisses it, as a declaration). The destructor prints the records.
// Build Process: part of the stylewarden_rules library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef CTORINITIALZATIONRULE_H
#define CTORINITIALZATIONRULE_H

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "parser.h"
#include "ruleSetting.h"
#include "tokenCensus.h"

class CtorInitialzationRule : public IRule {
public:
  CtorInitialzationRule(const RuleSetting& setting);
  virtual ~CtorInitialzationRule();
  bool doTest(ITokCollection* pTc) override;
  bool storeClassName(ITokCollection* pTc);
  bool checkForCtorWithScopeResolution(ITokCollection* pTc);

private:
  bool checkForCtorInClass(ITokCollection* pTc, const StatementScan& scan);
  bool scopedCtorLacksList(ITokCollection* pTc, const StatementScan& scan);
  void keepClassName(std::string_view name);
  bool isClassName(std::string_view tok) const;
  void recordMissingInitList(ITokCollection* pTc);

  std::unordered_set<std::string> classNames;
  // Bit n set: some class name has n characters (names of 64 or more
  // characters are always looked up).
  std::uint64_t classNameSizes;
  // The census slots of the class names: a statement whose census shares
  // none of them names no known class.
  TokenCensus::SlotSet classNameSlots;
  std::vector<std::string> missingInitLists;
  std::vector<TokenLocation> missingInitListsAt;
  RuleFindings findings;
};

#endif
