// SuppressionComments.h: the findings a file's comments allow, and the
//   markers that allow nothing they seem to.
//
// Module Operations: a rule of the rule-check run, offered each
//   semi-expression after the coding-standard rules, that fills the file's
//   FindingAllowances (when the setting has them). A comment holding the
//   marker stylewarden-allow with a list of rule ids in parentheses allows
//   those rules' findings on the lines it spans; a comment with nothing but
//   blanks beside it also covers the line after it. The marker with -file
//   allows them in the whole file; with -begin it opens a block for each
//   id, and with -end it closes the last open block of each id: the lines
//   from the one marker's line to the other's are allowed. The ids are
//   looked up in the rule catalogue. What allows nothing is reported as a
//   finding of its own rule (unknown-suppression) at the marker: an id the
//   catalogue does not hold, a marker of another suffix ("-fil("), a
//   -begin that no -end closes, an -end that closes nothing. Only comment
//   tokens count, so the same text in a string literal or in code allows
//   nothing; markerText is the text every marker holds, so a file without it
//   needs no suppression rule.
// Build Process: part of the stylewarden_rules library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef SUPPRESSIONCOMMENTS_H
#define SUPPRESSIONCOMMENTS_H

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "FindingAllowances.h"
#include "parser.h"
#include "ruleSetting.h"

class SuppressionComments : public IRule {
public:
  SuppressionComments(const RuleSetting& setting);
  virtual ~SuppressionComments();
  bool doTest(ITokCollection* pTc) override;
  static const char* markerText();

private:
  enum class MarkerKind { line, file, begin, end };
  struct OpenBlock {
    TokenLocation at;
    std::string marker;
  };
  void readMarkers(ITokCollection* pTc, const std::string& comment, int firstLine, int lastLine);
  bool readMarker(ITokCollection* pTc, const std::string& comment, std::size_t at, std::pair<int, int> lines);
  void applyMarker(MarkerKind kind, int rule, TokenLocation at, const std::string& marker, std::pair<int, int> lines);
  void noteProblem(TokenLocation at, const std::string& entry);
  void reportProblems();

  FindingAllowances* allowances;
  RuleFindings findings;
  std::map<int, std::vector<OpenBlock>> openBlocks;
  std::vector<std::pair<TokenLocation, std::string>> problems;
};

#endif
