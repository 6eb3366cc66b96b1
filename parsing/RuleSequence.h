// RuleSequence.h: a parse setup that adds a fixed list of rules.
//
// Module Operations: add appends a rule; setUp adds every rule to the
//   parser in the order added. The rules stay the caller's.
// Build Process: part of the stylewarden_parsing library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef RULESEQUENCE_H
#define RULESEQUENCE_H

#include <vector>

#include "IParseSetup.h"

class RuleSequence : public IParseSetup {
public:
  RuleSequence();
  virtual ~RuleSequence();
  void add(IRule* rule);
  void setUp(Parser& parser, Toker& toker) override;

private:
  std::vector<IRule*> rules;
};

#endif
