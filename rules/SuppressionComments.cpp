// SuppressionComments.cpp: reading the allow markers of comments.
//
// Module Operations: a comment ends its semi-expression in the rule-check
//   run, so only the last token is looked at; a semi-expression without a
//   comment costs one test. A marker counts when no identifier character or
//   "-" stands right before it and its id list is closed by ")"; a marker
//   without such a list is no marker. The problems are handed over once the
//   file ends, by line, the blocks left open last.
// Build Process: part of the stylewarden_rules library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "SuppressionComments.h"

#include <algorithm>
#include <new>

#include "ruleCatalog.h"
#include "tokenView.h"

static const char* const lineMarker = "stylewarden-allow";
static const std::size_t lineMarkerSize = 17;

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

// The names of the list that opens with "(" at open and closes with ")" at
// close, each without its blanks.
static std::vector<std::string> namesIn(const std::string& comment, std::size_t open, std::size_t close) {
  std::vector<std::string> names;
  std::size_t start = open + 1;
  while (start <= close) {
    std::size_t comma = comment.find(',', start);
    if (comma == std::string::npos || comma > close)
      comma = close;
    names.push_back(withoutBlanks(comment.substr(start, comma - start)));
    start = comma + 1;
  }
  return names;
}

static bool locatedBefore(const std::pair<TokenLocation, std::string>& left,
                          const std::pair<TokenLocation, std::string>& right) {
  if (left.first.line != right.first.line)
    return left.first.line < right.first.line;
  return left.first.column < right.first.column;
}

SuppressionComments::SuppressionComments(const RuleSetting& setting)
    : allowances(setting.allowances), findings(setting.findings), openBlocks(), problems() {}

SuppressionComments::~SuppressionComments() {
  try {
    reportProblems();
    findings.end();
  } catch (const std::bad_alloc&) {
    findings.lost();
  }
}

const char* SuppressionComments::markerText() { return lineMarker; }

void SuppressionComments::noteProblem(TokenLocation at, const std::string& entry) {
  problems.push_back(std::make_pair(at, entry));
}

void SuppressionComments::reportProblems() {
  std::stable_sort(problems.begin(), problems.end(), locatedBefore);
  std::vector<std::pair<TokenLocation, std::string>> unclosed;
  for (const auto& rule : openBlocks)
    for (const OpenBlock& block : rule.second)
      unclosed.push_back(std::make_pair(block.at, block.marker + " has no stylewarden-allow-end for " +
                                                      ruleAt(rule.first).description.id));
  std::stable_sort(unclosed.begin(), unclosed.end(), locatedBefore);
  problems.insert(problems.end(), unclosed.begin(), unclosed.end());
  for (const auto& problem : problems)
    findings.report(problem.first, problem.second);
  problems.clear();
}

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
  readMarkers(pTc, last, firstLine, tokenStandsAlone(pTc, length - 1) ? lastLine + 1 : lastLine);
  return true;
}

// A marker of a line allows the lines the comment spans, firstLine to
// lastLine.
void SuppressionComments::readMarkers(ITokCollection* pTc, const std::string& comment, int firstLine, int lastLine) {
  for (std::size_t at = comment.find(lineMarker); at != std::string::npos;
       at = comment.find(lineMarker, at + lineMarkerSize))
    if (at == 0 || !isWordChar(comment[at - 1]))
      readMarker(pTc, comment, at, std::make_pair(firstLine, lastLine));
}

// The marker at offset at of the comment: its suffix, then its list. False
// when it is no marker at all (no list after it).
bool SuppressionComments::readMarker(ITokCollection* pTc, const std::string& comment, std::size_t at,
                                     std::pair<int, int> lines) {
  std::size_t open = at + lineMarkerSize;
  std::string suffix;
  if (open < comment.size() && comment[open] == '-')
    while (++open < comment.size() && isWordChar(comment[open]))
      suffix += comment[open];
  if (open >= comment.size() || comment[open] != '(')
    return false;
  const std::size_t close = comment.find(')', open);
  if (close == std::string::npos)
    return false;
  const std::string marker = comment.substr(at, close - at + 1);
  const TokenLocation where = locateOffset(pTc, tokenOffset(pTc, pTc->length() - 1) + at);
  MarkerKind kind = MarkerKind::line;
  if (suffix == "file")
    kind = MarkerKind::file;
  else if (suffix == "begin")
    kind = MarkerKind::begin;
  else if (suffix == "end")
    kind = MarkerKind::end;
  else if (!suffix.empty() || comment[at + lineMarkerSize] == '-') {
    noteProblem(where, marker + " is no marker: stylewarden-allow takes -file, -begin or -end");
    return true;
  }
  for (const std::string& name : namesIn(comment, open, close)) {
    const int rule = ruleIndexOf(name);
    if (rule < 0)
      noteProblem(where, marker + " names no rule \"" + name + "\"");
    else
      applyMarker(kind, rule, where, marker, lines);
  }
  return true;
}

void SuppressionComments::applyMarker(MarkerKind kind, int rule, TokenLocation at, const std::string& marker,
                                      std::pair<int, int> lines) {
  if (kind == MarkerKind::begin) {
    OpenBlock block;
    block.at = at;
    block.marker = marker;
    openBlocks[rule].push_back(block);
    return;
  }
  if (kind == MarkerKind::end) {
    std::vector<OpenBlock>& open = openBlocks[rule];
    if (open.empty()) {
      noteProblem(at, marker + " closes no stylewarden-allow-begin for " + ruleAt(rule).description.id);
      openBlocks.erase(rule);
      return;
    }
    if (allowances != nullptr)
      allowances->allowInLines(rule, open.back().at.line, at.line);
    open.pop_back();
    if (open.empty())
      openBlocks.erase(rule);
    return;
  }
  if (allowances == nullptr)
    return;
  if (kind == MarkerKind::file)
    allowances->allowInFile(rule);
  for (int line = lines.first; kind == MarkerKind::line && line <= lines.second; ++line)
    allowances->allowOnLine(rule, line);
}

#ifdef TEST_SUPPRESSIONCOMMENTS
#include <iostream>

#include "FindingList.h"
#include "RuleSequence.h"
#include "parseSource.h"

// Which lines of a small source allow the findings of the catalogue's first
// rule: a marker beside code covers its line, one alone on its line the
// next; a misspelled id is itself a finding.
int main() {
  const std::string id = ruleAt(0).description.id;
  FindingAllowances allowed;
  FindingList problems;
  {
    RuleSetting setting;
    setting.allowances = &allowed;
    setting.findings = RuleFindings(&problems, suppressionRuleIndex());
    SuppressionComments allow(setting);
    RuleSequence rules;
    rules.add(&allow);
    parseSource("int a; // stylewarden-allow(" + id + ")\n// stylewarden-allow(" + id + ", another)\nint b;\nint c;\n",
                false, rules);
  }
  for (int line = 1; line <= 4; ++line)
    std::cout << "\n  line " << line << (allowed.isAllowed(0, line) ? ": allowed" : ": checked");
  for (const Finding& problem : problems.all())
    std::cout << "\n  " << problem.location.line << ":" << problem.location.column << " " << problem.entry;
  std::cout << "\n";
  return 0;
}
#endif
