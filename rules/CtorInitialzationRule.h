// CtorInitialzationRule.h: reports constructors with parameters that have no
//   initialization list.
//
// Module Operations: every semi-expression loses its leading line ends; the
//   name after the first token holding "class", or after "struct", is kept
//   as a class name (not one inside a template's angle brackets, which is a
//   template parameter). A constructor is a known class name that begins a
//   declaration, or Name :: Name, followed by "(" and a parameter; it is
//   recorded when no ":" follows it (in the class, a ";" also dismisses it,
//   as a declaration; "= default" and "= delete" are no body). A parameter
//   list or a line that a comment cuts off is read on in the next
//   semi-expressions, and the record is withdrawn when a list follows after
//   all. The lines of #if 0 groups are passed over. The destructor hands over
//   the records.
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

#include "DisabledGroups.h"
#include "HeldStatements.h"
#include "parser.h"
#include "ruleSetting.h"
#include "tokenCensus.h"
#include "tokenView.h"

class CtorInitialzationRule : public IRule {
public:
  CtorInitialzationRule(const RuleSetting& setting);
  virtual ~CtorInitialzationRule();
  bool doTest(ITokCollection* pTc) override;
  bool storeClassName(ITokCollection* pTc);
  bool checkForCtorWithScopeResolution(ITokCollection* pTc);

private:
  // What the constructor recorded last still has to show: nothing, the rest
  // of its parameter list, or what follows the list (a comment cut it off).
  enum class Unread { nothing, parameters, afterParameters };

  bool keepsClassName(const TokenView& se);
  bool checkForCtorInClass(ITokCollection* pTc, const StatementScan& scan);
  bool scopedCtorLacksList(ITokCollection* pTc, const StatementScan& scan);
  bool recordUnlessNoBody(ITokCollection* pTc, int paren);
  void readOnAfterRecord(const TokenView& se);
  void withdrawLastRecord();
  void keepClassName(std::string_view name);
  bool isClassName(std::string_view tok) const;
  void recordMissingInitList(ITokCollection* pTc);

  std::unordered_set<std::string> classNames;
  // Views of the names in classNames, whose nodes never move.
  std::unordered_set<std::string_view> classNameViews;
  // Bit n set: some class name has n characters (names of 64 or more
  // characters are always looked up).
  std::uint64_t classNameSizes;
  // The census slots of the class names: a statement whose census shares
  // none of them names no known class.
  TokenCensus::SlotSet classNameSlots;
  HeldStatements missingInitLists;
  RuleFindings findings;
  DisabledGroups disabled;
  Unread unread;
  // The parentheses of the last record's parameter list still open.
  int openParens;
};

#endif
