// VirtualOverloadRule.h: reports classes that overload a virtual function.
//
// Module Operations: doTest keeps a stack of the scopes it recognises from
//   token patterns and records every virtual member-function declaration or
//   definition (virtual, override or final) seen directly in a class or
//   struct body, with the class name and the function name (only virtual
//   ones can pair). The braces of an initializer in a class body open a
//   scope of their own; the lines of #if 0 groups are passed over. The
//   destructor pairs the
//   records and prints one line per pair of virtual records that share a
//   function name and come from one class body: classes are told apart by
//   body, not by name, so two same-named classes never pair.
// Build Process: part of the stylewarden_rules library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef VIRTUALOVERLOADRULE_H
#define VIRTUALOVERLOADRULE_H

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "DisabledGroups.h"
#include "parser.h"
#include "ruleSetting.h"
#include "tokenView.h"

// A member function: its name, and whether its semi-expression holds
// "virtual" (always, for the records kept).
using funDetails = std::pair<std::string, bool>;
// A member function with the name of its class.
using ClassFunDetails = std::pair<std::string, funDetails>;

class VirtualOverloadRule : public IRule {
public:
  VirtualOverloadRule(const RuleSetting& setting);
  virtual ~VirtualOverloadRule();
  bool doTest(ITokCollection* pTc) override;
  bool doTestFunction(ITokCollection* pTc);
  bool isSpecialKeyWord(std::string_view tok);

private:
  bool namesFunction(const StatementScan& scan);
  bool opensScope(const TokenView& se, const StatementScan& scan);
  bool opensInitializer(const TokenView& se, const StatementScan& scan);
  bool innermostIs(const char* kind) const;
  bool recordMemberFunction(ITokCollection* pTc, const StatementScan& scan);
  void recordVirtualFunction(ITokCollection* pTc, const StatementScan& scan);
  void pushScope(const char* kind, std::string_view name);
  void popScope();
  void reportOverloads();

  std::vector<ClassFunDetails> classFunctions;
  // Every entry of the brace stack would be "{": only their number is kept.
  std::size_t braceStack;
  // The kind of each entry, one of four fixed words, kept as a pointer to it;
  // the name of an entry is read only for a class, so only the open class
  // entries keep theirs, innermost last.
  std::deque<const char*> scopeStack;
  std::vector<std::string> openClassNames;
  // The class body of each scope entry: a number given
  // to each class entry as it is pushed, 0 for the other kinds.
  std::vector<std::size_t> scopeBodies;
  std::size_t classBodiesOpened;
  // Where each record of classFunctions starts: known for a record that is
  // the later one of a pair, line 0 for the others, whose place no finding
  // names. The group of each record (its class body and function name), the
  // records of each group, and the group of each body and name, which is
  // let go before the report.
  std::vector<TokenLocation> classFunctionsAt;
  std::vector<std::size_t> recordGroups;
  std::vector<std::size_t> groupSizes;
  std::unordered_map<std::string, std::size_t> groupOfKey;
  RuleFindings findings;
  DisabledGroups disabled;
};

#endif
