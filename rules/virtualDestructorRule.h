// virtualDestructorRule.h: reports classes that declare a virtual function
//   but no virtual destructor.
//
// Module Operations: doTest keeps a stack of the scopes it recognises from
//   token patterns (class, enum or struct, function body, control statement);
//   a class entry is marked when a virtual destructor or a virtual function
//   is seen while it is innermost and is judged at the "}" that closes it.
//   The names of the classes found wanting are printed by the destructor.
// Build Process: part of the stylewarden_rules library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef VIRTUALDESTRUCTORRULE_H
#define VIRTUALDESTRUCTORRULE_H

#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "parser.h"
#include "ruleSetting.h"
#include "tokenView.h"

// Flags of a scope entry: first, a virtual destructor was seen; second, a
// virtual function was seen.
using VfunDetails = std::pair<bool, bool>;

class virtualDestructorRule : public IRule {
public:
  virtualDestructorRule(const RuleSetting& setting);
  virtual ~virtualDestructorRule();
  bool doTest(ITokCollection* pTc) override;
  bool checkViolation(ITokCollection* pTc);
  bool doTestFunction(ITokCollection* pTc);
  bool isSpecialKeyWord(std::string_view tok);

private:
  bool opensFunction(const StatementScan& scan);
  bool marksScope(ITokCollection* pTc, const StatementScan& scan);
  bool markVirtual(const TokenView& se, int at, bool opensBody);
  void pushScope(std::string_view name);
  void popScope();
  bool innermostIsOtherScope();

  // Every entry of the brace stack would be "{": only their number is kept.
  std::size_t braceStack;
  std::vector<std::string> missingVirtualDtor;
  std::deque<std::pair<std::string, VfunDetails>> scopeStack;
  // Where in the file's text each entry of scopeStack opened (known for
  // class entries only), and where each class of missingVirtualDtor did.
  std::deque<std::size_t> scopeOpenedAt;
  std::vector<TokenLocation> missingVirtualDtorAt;
  RuleFindings findings;
};

#endif
