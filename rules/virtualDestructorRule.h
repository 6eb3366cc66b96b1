// virtualDestructorRule.h: reports classes that declare a virtual function
//   but no virtual destructor.
//
// Module Operations: doTest keeps a stack of the scopes it recognises from
//   token patterns (class or struct, enum, function body, control statement,
//   the braces of an initializer in a class body); a class entry is marked
//   when a virtual destructor or a virtual function is seen while it is
//   innermost and is judged at the "}" that closes it. Only "virtual" marks:
//   a member that only overrides has its virtual function from a base, which
//   is judged itself. A class with bases is found wanting only when each base is a
//   class of the file, closed earlier, with no virtual destructor of its own
//   or inherited: a base from elsewhere may have one. The lines of #if 0
//   groups are passed over. The names of the classes found wanting are
//   handed over by the destructor.
// Build Process: part of the stylewarden_rules library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef VIRTUALDESTRUCTORRULE_H
#define VIRTUALDESTRUCTORRULE_H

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
  // What the bases of a class tell of its destructor: it has none, or each
  // is a class of the file without a virtual destructor, or some base may
  // have one (it comes from elsewhere, or has one).
  enum class Bases { none, withoutVirtualDtor, mayHaveVirtualDtor };
  // The name a class entry defines (not the name it is reported under) and
  // what its bases tell.
  struct ClassHead {
    std::string definedName;
    Bases bases;
  };

  bool opensFunction(const StatementScan& scan);
  bool opensScope(ITokCollection* pTc, const TokenView& se, const StatementScan& scan);
  void openClass(ITokCollection* pTc, const TokenView& se, const StatementScan& scan, int keywordAt);
  ClassHead readClassHead(const TokenView& se, int keywordAt) const;
  Bases judgeBases(const TokenView& se, int from, int to) const;
  bool opensInitializer(const TokenView& se, const StatementScan& scan);
  bool marksScope(ITokCollection* pTc, const StatementScan& scan);
  bool markVirtual(const TokenView& se, int at, bool opensBody);
  bool innermostLacksVirtualDtor() const;
  void noteClosedClass();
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
  // The head of each entry of scopeStack (empty for other kinds than class).
  std::deque<ClassHead> scopeHeads;
  // The classes closed so far, by defined name: true when none of that name
  // has a virtual destructor, its own or inherited (as far as the file tells).
  std::unordered_map<std::string, bool> closedClasses;
  DisabledGroups disabled;
};

#endif
