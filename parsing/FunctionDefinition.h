// FunctionDefinition.h: the rule that recognises the head of a function
//   definition.
//
// Module Operations: a semi-expression that ends in "{" and holds a "(" that
//   is not its first token is a function definition, unless the word in
//   front of the first "(" is a control keyword (for, while, switch, if,
//   catch). The rule runs its actions on a match.
// Build Process: part of the stylewarden_parsing library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef FUNCTIONDEFINITION_H
#define FUNCTIONDEFINITION_H

#include <string>

#include "parser.h"

class FunctionDefinition : public IRule {
public:
  FunctionDefinition();
  bool doTest(ITokCollection* pTc) override;
  bool isSpecialKeyWord(const std::string& tok);

private:
  // Reserved: false after construction; no operation reads it.
  [[maybe_unused]] bool reserved;
};

#endif
