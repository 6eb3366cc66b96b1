// parser.h: the rule engine that offers each semi-expression to its rules.
//
// Module Operations: a Parser holds an ordered list of IRule objects and
//   offers the current semi-expression to every one of them on parse; a rule
//   may run its IAction objects on a semi-expression it matches. The Parser
//   scans each semi-expression once for the tokens the rules look for
//   (StatementScan) and lends that scan to each rule while it tests.
// Build Process: part of the stylewarden_parsing library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef PARSER_H
#define PARSER_H

#include <vector>

#include "ITokCollection.h"
#include "statementScan.h"

class IAction {
public:
  virtual ~IAction() {}
  virtual void doAction(ITokCollection* pTc) = 0;
};

class IRule {
public:
  IRule();
  virtual ~IRule();
  void addAction(IAction* pAction);
  void doActions(ITokCollection* pTc);
  virtual bool doTest(ITokCollection* pTc) = 0;
  void lendScan(StatementScan* pScan);

protected:
  const StatementScan& scanOf(ITokCollection* pTc);

private:
  std::vector<IAction*> actions;
  // The Parser's scan while it offers a semi-expression, else null; a rule
  // tested without a Parser scans for itself on every request.
  StatementScan* lentScan;
  StatementScan ownScan;
};

inline void IRule::lendScan(StatementScan* pScan) { lentScan = pScan; }

// The scan of the collection as it is now.
inline const StatementScan& IRule::scanOf(ITokCollection* pTc) {
  if (lentScan == nullptr) {
    ownScan.forget();
    ownScan.refresh(pTc);
    return ownScan;
  }
  lentScan->refresh(pTc);
  return *lentScan;
}

class Parser {
public:
  Parser(ITokCollection* pTokCollection);
  void addRule(IRule* pRule);
  bool parse();

private:
  ITokCollection* pTokColl;
  std::vector<IRule*> rules;
  StatementScan scan;
};

#endif
