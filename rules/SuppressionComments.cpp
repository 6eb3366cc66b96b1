// SuppressionComments.cpp: reading the allow markers of comments.
//
// Module Operations: a comment ends its semi-expression in the rule-check
//   run, so only the last token is looked at; a semi-expression without a
//   comment costs one test. A marker counts when no identifier character or
//   "-" stands right before it and its id list is closed by ")".
// Build Process: part of the stylewarden_rules library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "SuppressionComments.h"

#include <algorithm>

#include "ruleCatalog.h"
#include "tokenView.h"

static const char* const lineMarker = "stylewarden-allow";
static const std::size_t lineMarkerSize = 17;
static const char* const fileSuffix = "-file(";
static const std::size_t fileSuffixSize = 6;

static bool isComment(const std::string& tok) {
  return tok.size() >= 2 && tok[0] == '/' && (tok[1] == '/' || tok[1] == '*');
}

static bool isWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

static std::string withoutBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos)
    return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

SuppressionComments::SuppressionComments(FindingAllowances& fileAllowances) : allowances(fileAllowances) {}

SuppressionComments::~SuppressionComments() {}

const char* SuppressionComments::markerText() { return lineMarker; }

bool SuppressionComments::doTest(ITokCollection* pTc) {
  TokenView se(pTc);
  const int length = se.length();
  if (length == 0)
    return false;
  // Most statements name no marker: the token is copied only when it does.
  if (se[length - 1].find(lineMarker) == std::string_view::npos)
    return false;
  const std::string last(se[length - 1]);
  if (!isComment(last))
    return false;
  const int firstLine = locateToken(pTc, length - 1).line;
  const int lastLine = firstLine + static_cast<int>(std::count(last.begin(), last.end(), '\n'));
  readMarkers(last, firstLine, tokenStandsAlone(pTc, length - 1) ? lastLine + 1 : lastLine);
  return true;
}

void SuppressionComments::readMarkers(const std::string& comment, int firstLine, int lastLine) {
  for (std::size_t at = comment.find(lineMarker); at != std::string::npos;
       at = comment.find(lineMarker, at + lineMarkerSize)) {
    if (at > 0 && isWordChar(comment[at - 1]))
      continue;
    const std::size_t after = at + lineMarkerSize;
    const bool wholeFile = comment.compare(after, fileSuffixSize, fileSuffix) == 0;
    const std::vector<int> rules = rulesAfter(comment, wholeFile ? after + fileSuffixSize - 1 : after);
    for (int rule : rules) {
      if (wholeFile)
        allowances.allowInFile(rule);
      for (int line = firstLine; !wholeFile && line <= lastLine; ++line)
        allowances.allowOnLine(rule, line);
    }
  }
}

// The catalogue's rules named in the list that opens with "(" at open and
// closes with ")"; none when there is no such list.
std::vector<int> SuppressionComments::rulesAfter(const std::string& comment, std::size_t open) {
  std::vector<int> rules;
  if (open >= comment.size() || comment[open] != '(')
    return rules;
  const std::size_t close = comment.find(')', open);
  if (close == std::string::npos)
    return rules;
  std::size_t start = open + 1;
  while (start <= close) {
    std::size_t comma = comment.find(',', start);
    if (comma == std::string::npos || comma > close)
      comma = close;
    const int rule = ruleIndexOf(withoutBlanks(comment.substr(start, comma - start)));
    if (rule >= 0)
      rules.push_back(rule);
    start = comma + 1;
  }
  return rules;
}

#ifdef TEST_SUPPRESSIONCOMMENTS
#include <iostream>

#include "RuleSequence.h"
#include "parseSource.h"

// Which lines of a small source allow the findings of the catalogue's first
// rule: a marker beside code covers its line, one alone on its line the next.
int main() {
  const std::string id = ruleAt(0).description.id;
  FindingAllowances allowed;
  SuppressionComments allow(allowed);
  RuleSequence rules;
  rules.add(&allow);
  parseSource("int a; // stylewarden-allow(" + id + ")\n// stylewarden-allow(" + id + ", another)\nint b;\nint c;\n",
              false, rules);
  for (int line = 1; line <= 4; ++line)
    std::cout << "\n  line " << line << (allowed.isAllowed(0, line) ? ": allowed" : ": checked");
  std::cout << "\n";
  return 0;
}
#endif
