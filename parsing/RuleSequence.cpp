// RuleSequence.cpp: the rules of a parse, in order.
//
// Module Operations: the list holds pointers only; it owns none of the rules.
// Build Process: part of the stylewarden_parsing library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "RuleSequence.h"

RuleSequence::RuleSequence() : rules() {}

RuleSequence::~RuleSequence() {}

void RuleSequence::add(IRule* rule) { rules.push_back(rule); }

void RuleSequence::setUp(Parser& parser, Toker& toker) {
  (void)toker;
  for (IRule* rule : rules)
    parser.addRule(rule);
}

#ifdef TEST_RULESEQUENCE
#include <iostream>

#include "parseSource.h"

// Two rules offered every semi-expression, in the order they were added.
class CountingRule : public IRule {
public:
  CountingRule(const char* ruleName) : name(ruleName), seen(0) {}
  bool doTest(ITokCollection* pTc) override {
    (void)pTc;
    ++seen;
    return false;
  }
  const char* name;
  int seen;
};

int main() {
  CountingRule first("first");
  CountingRule second("second");
  RuleSequence rules;
  rules.add(&first);
  rules.add(&second);
  parseSource("int a;\nint b;\n", false, rules);
  std::cout << "\n  " << first.name << " saw " << first.seen << ", " << second.name << " saw " << second.seen
            << "\n";
  return 0;
}
#endif
