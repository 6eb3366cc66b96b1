// SuppressionComments.h: the findings a file's comments allow.
//
// Module Operations: a rule of the rule-check run, offered each
//   semi-expression after the coding-standard rules, that fills the file's
//   FindingAllowances. A comment holding stylewarden-allow(<id>[,<id>...])
//   allows those rules' findings on the lines it spans; a comment with
//   nothing but blanks beside it also covers the line after it.
//   stylewarden-allow-file(<id>...) allows them in the whole file. The ids
//   are looked up in the rule catalogue; one it does not hold allows
//   nothing. Only comment tokens count, so the same text in a string literal
//   or in code allows nothing; markerText is the text every marker holds, so
//   a file without it needs no suppression rule.
// Build Process: part of the stylewarden_rules library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef SUPPRESSIONCOMMENTS_H
#define SUPPRESSIONCOMMENTS_H

#include <string>
#include <vector>

#include "FindingAllowances.h"
#include "parser.h"

class SuppressionComments : public IRule {
public:
  SuppressionComments(FindingAllowances& fileAllowances);
  virtual ~SuppressionComments();
  bool doTest(ITokCollection* pTc) override;
  static const char* markerText();

private:
  void readMarkers(const std::string& comment, int firstLine, int lastLine);
  std::vector<int> rulesAfter(const std::string& comment, std::size_t open);

  FindingAllowances& allowances;
};

#endif
