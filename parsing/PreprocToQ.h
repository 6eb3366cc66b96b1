// PreprocToQ.h: the action that queues a preprocessor statement.
//
// Module Operations: doAction pushes "Preproc Stmt:" followed by the display
//   text of the semi-expression onto the queue given at construction, which
//   it does not own.
// Build Process: part of the stylewarden_parsing library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef PREPROCTOQ_H
#define PREPROCTOQ_H

#include <queue>
#include <string>

#include "parser.h"

class PreprocToQ : public IAction {
public:
  PreprocToQ(std::queue<std::string>* pResults);
  void doAction(ITokCollection* pTc) override;

private:
  std::queue<std::string>* pQueue;
};

#endif
