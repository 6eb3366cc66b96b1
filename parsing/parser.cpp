// parser.cpp: rule and action lists of the parsing framework.
//
// Module Operations: parse offers the collection to every rule in the order
//   added, with no early stop; doActions runs a rule's actions in order.
//   Neither list owns what it points to. The scan of the semi-expression is
//   forgotten before the first rule asks for it and lent to one rule at a time.
// Build Process: part of the stylewarden_parsing library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "parser.h"

#include <exception>

IRule::IRule() : actions(), lentScan(nullptr), ownScan() {}

IRule::~IRule() {}

void IRule::addAction(IAction* pAction) { actions.push_back(pAction); }

void IRule::doActions(ITokCollection* pTc) {
  for (std::size_t i = 0; i < actions.size(); ++i)
    actions[i]->doAction(pTc);
}

Parser::Parser(ITokCollection* pTokCollection) : pTokColl(pTokCollection), rules(), scan() {}

void Parser::addRule(IRule* pRule) { rules.push_back(pRule); }

// A rule that fails gives the scan back before the failure goes on.
bool Parser::parse() {
  scan.forget();
  bool matched = false;
  for (std::size_t i = 0; i < rules.size(); ++i) {
    IRule* rule = rules[i];
    rule->lendScan(&scan);
    try {
      if (rule->doTest(pTokColl))
        matched = true;
    } catch (const std::exception&) {
      rule->lendScan(nullptr);
      throw;
    }
    rule->lendScan(nullptr);
  }
  return matched;
}

#ifdef TEST_PARSER
#include <iostream>

#include "semiexp.h"

class ShowRule : public IRule {
public:
  bool doTest(ITokCollection* pTc) override {
    std::cout << "\n  rule sees:" << pTc->show();
    return true;
  }
};

int main() {
  Toker toker("int x;\nvoid f(int a) {\n}\n", false);
  SemiExp se(&toker);
  Parser parser(&se);
  ShowRule rule;
  parser.addRule(&rule);
  while (se.get())
    parser.parse();
  std::cout << "\n";
  return 0;
}
#endif
