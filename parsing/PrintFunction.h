// PrintFunction.h: the action that shows a function definition's head on
//   the console.
//
// Module Operations: doAction writes "FuncDef Stmt:" and the display text of
//   the semi-expression to standard output.
// Build Process: part of the stylewarden_parsing library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef PRINTFUNCTION_H
#define PRINTFUNCTION_H

#include "parser.h"

class PrintFunction : public IAction {
public:
  void doAction(ITokCollection* pTc) override;
};

#endif
