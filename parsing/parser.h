// parser.h: the rule engine that offers each semi-expression to its rules.
//
// Module Operations: a Parser holds an ordered list of IRule objects and
//   offers the current semi-expression to every one of them on parse; a rule
//   may run its IAction objects on a semi-expression it matches.
// Build Process: part of the stylewarden_core library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef PARSER_H
#define PARSER_H

#include <vector>

#include "ITokCollection.h"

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

private:
  std::vector<IAction*> actions;
};

class Parser {
public:
  Parser(ITokCollection* pTokCollection);
  void addRule(IRule* pRule);
  bool parse();

private:
  ITokCollection* pTokColl;
  std::vector<IRule*> rules;
};

#endif
