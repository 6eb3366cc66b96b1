// PreprocStatement.h: the rule that recognises preprocessor statements.
//
// Module Operations: a semi-expression that holds a "#" token is a
//   preprocessor statement; the rule runs its actions on it and reports the
//   match.
// Build Process: part of the stylewarden_parsing library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef PREPROCSTATEMENT_H
#define PREPROCSTATEMENT_H

#include "parser.h"

class PreprocStatement : public IRule {
public:
  bool doTest(ITokCollection* pTc) override;
};

#endif
