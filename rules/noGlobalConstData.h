// noGlobalConstData.h: reports global data that is not constant.
//
// Module Operations: doTest follows the nesting of braces and collects every
//   file-scope statement that ends in ";" and is none of the excused kinds
//   (preprocessor lines, function declarations and calls, constants, classes,
//   using directives, qualified definitions, typedefs, template
//   declarations); the lines of #if 0 groups are passed over. The destructor
//   hands over the collected statements under one heading.
// Build Process: part of the stylewarden_rules library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef NOGLOBALCONSTDATA_H
#define NOGLOBALCONSTDATA_H

#include <cstddef>
#include <string>
#include <vector>

#include "DisabledGroups.h"
#include "HeldStatements.h"
#include "parser.h"
#include "ruleSetting.h"

class noGlobalConstData : public IRule {
public:
  noGlobalConstData(const RuleSetting& setting);
  virtual ~noGlobalConstData();
  bool doTest(ITokCollection* pTc) override;

private:
  void checkFileScope(ITokCollection* pTc);
  // Every entry of the brace stack would be "{": only their number is kept.
  std::size_t braceStack;
  HeldStatements globalData;
  RuleFindings findings;
  DisabledGroups disabled;
};

#endif
