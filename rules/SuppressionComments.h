// SuppressionComments.h: the findings a file's comments allow.
//
// Module Operations: a rule of the rule-check run, offered each
//   semi-expression after the seven coding-standard rules. A comment holding
//   stylewarden-allow(<id>[,<id>...]) allows those rules' findings on the
//   lines it spans; a comment with nothing but blanks beside it also covers
//   the line after it. stylewarden-allow-file(<id>...) allows them in the
//   whole file. Only comment tokens count, so the same text in a string
//   literal or in code allows nothing. isSuppressed answers for a finding.
// Build Process: part of the stylewarden_core library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef SUPPRESSIONCOMMENTS_H
#define SUPPRESSIONCOMMENTS_H

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "parser.h"

class SuppressionComments : public IRule {
public:
  SuppressionComments();
  virtual ~SuppressionComments();
  bool doTest(ITokCollection* pTc) override;
  bool isSuppressed(const std::string& ruleId, int line) const;

private:
  void readMarkers(const std::string& comment, int firstLine, int lastLine);
  std::vector<std::string> idsAfter(const std::string& comment, std::size_t open);

  std::set<std::pair<std::string, int>> allowedLines;
  std::set<std::string> allowedInFile;
};

#endif
