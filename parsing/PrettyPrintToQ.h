// PrettyPrintToQ.h: the action that queues a function's signature.
//
// Module Operations: doAction removes the leading line ends of the
//   semi-expression (an edit later actions see), then pushes "Pretty Stmt:"
//   and every token up to and including the first ")", each followed by a
//   blank, as one string onto the queue given at construction, which it does
//   not own. Without a ")" the string holds every token.
// Build Process: part of the stylewarden_parsing library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef PRETTYPRINTTOQ_H
#define PRETTYPRINTTOQ_H

#include <queue>
#include <string>

#include "parser.h"

class PrettyPrintToQ : public IAction {
public:
  PrettyPrintToQ(std::queue<std::string>* pResults);
  void doAction(ITokCollection* pTc) override;

private:
  std::queue<std::string>* pQueue;
};

#endif
