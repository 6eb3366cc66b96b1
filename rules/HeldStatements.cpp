// HeldStatements.cpp: statements held as stretches, handed over in order.
//
// Module Operations: the records live in a deque, which grows without
//   moving them and frees its blocks as they are handed over, so the
//   memory of the records and of the findings made from them is never held
//   twice. A record is whole once pushed: memory that runs out while one is
//   made leaves none behind.
// Build Process: part of the stylewarden_rules library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "HeldStatements.h"

#include <utility>

#include "tokenView.h"

HeldStatements::HeldStatements() : held(), texts(), source() {}

void HeldStatements::keep(ITokCollection* pTc) {
  Held statement;
  statement.at = locateToken(pTc, firstShownToken(pTc));
  if (!shownStretchOf(pTc, statement.shown) || (source && sourceTextOf(pTc) != source)) {
    statement.shown = ShownStretch();
    statement.shown.begin = static_cast<std::uint32_t>(texts.size());
    texts.push_back(pTc->show());
  } else if (!source) {
    source = sourceTextOf(pTc);
  }
  held.push_back(statement);
}

void HeldStatements::withdrawLast() {
  if (held.empty())
    return;
  if (!held.back().shown.isStretch())
    texts.pop_back();
  held.pop_back();
}

void HeldStatements::reportAll(const RuleFindings& findings) {
  while (!held.empty()) {
    const Held statement = held.front();
    held.pop_front();
    if (statement.shown.isStretch())
      findings.report(statement.at, statement.shown, source);
    else
      findings.report(statement.at, std::move(texts[statement.shown.begin]));
  }
  std::deque<std::string>().swap(texts);
  findings.end();
}

std::size_t HeldStatements::size() const { return held.size(); }

#ifdef TEST_HELDSTATEMENTS
#include <iostream>

#include "FindingList.h"
#include "parseSource.h"
#include "parser.h"

// Every statement of a small source, held and handed over.
class KeepEvery : public IRule, public IParseSetup {
public:
  bool doTest(ITokCollection* pTc) override {
    statements.keep(pTc);
    return false;
  }
  void setUp(Parser& parser, Toker& toker) override {
    (void)toker;
    parser.addRule(this);
  }
  HeldStatements statements;
};

int main() {
  FindingList found;
  KeepEvery every;
  parseSource("int count = 0;\nint twice(int n) { return 2 * n; }\n", false, every);
  every.statements.reportAll(RuleFindings(&found, 0));
  for (const Finding& finding : found.all())
    std::cout << "\n  " << finding.location.line << ":" << finding.location.column << finding.entry;
  std::cout << "\n";
  return 0;
}
#endif
