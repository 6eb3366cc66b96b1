// PrintPreproc.h: the action that shows a preprocessor statement on the
//   console.
//
// Module Operations: doAction writes "Preproc Stmt:" and the display text of
//   the semi-expression to standard output.
// Build Process: part of the stylewarden_parsing library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef PRINTPREPROC_H
#define PRINTPREPROC_H

#include "parser.h"

class PrintPreproc : public IAction {
public:
  void doAction(ITokCollection* pTc) override;
};

#endif
