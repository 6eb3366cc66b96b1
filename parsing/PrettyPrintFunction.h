// PrettyPrintFunction.h: the action that shows a function's signature on
//   the console.
//
// Module Operations: doAction removes the leading line ends of the
//   semi-expression (an edit later actions see), then writes "Pretty Stmt:"
//   and every token up to and including the first ")", each followed by a
//   blank. Without a ")" it writes every token. signatureOf gives that
//   text to the queue action as well.
// Build Process: part of the stylewarden_parsing library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef PRETTYPRINTFUNCTION_H
#define PRETTYPRINTFUNCTION_H

#include <string>

#include "parser.h"

class PrettyPrintFunction : public IAction {
public:
  void doAction(ITokCollection* pTc) override;
  static std::string signatureOf(ITokCollection* pTc);
};

#endif
