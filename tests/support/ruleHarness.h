// Helpers for the unit tests: run source text through the tokenizer and
// semi-expressions the way the rule-check run does, and make the rules the
// way the rule catalogue makes them.
#ifndef RULE_HARNESS_H
#define RULE_HARNESS_H

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "PlainRunReport.h"
#include "RuleSequence.h"
#include "checkSource.h"
#include "parseSource.h"
#include "parser.h"
#include "ruleCatalog.h"
#include "semiexp.h"
#include "tokenizer.h"

// Removes the leading line ends of every semi-expression, as the rules that
// come before the later rules of the run do.
class LeadingNewlineTrimmer : public IRule {
public:
  bool doTest(ITokCollection* pTc) override {
    pTc->trimFront();
    return false;
  }
};

// The semi-expressions of source, each as its token list.
inline std::vector<std::vector<std::string>> semiExpressionsOf(const std::string& source,
                                                               bool comments = true) {
  Toker toker(source, false);
  toker.returnComments(comments);
  SemiExp se(&toker);
  se.makeCommentSemiExp(comments);
  std::vector<std::vector<std::string>> result;
  while (se.get()) {
    std::vector<std::string> toks;
    for (int i = 0; i < se.length(); ++i)
      toks.push_back(se[i]);
    result.push_back(toks);
  }
  return result;
}

// The plain report on standard output, where the rules made with
// consoleSetting report.
inline PlainRunReport& consoleReport() {
  static PlainRunReport console(std::cout, ruleDescriptions());
  return console;
}

// What the catalogue makes Rule with, handing its findings to sink.
template <class Rule>
RuleSetting settingOf(IFindingSink* sink, std::string_view bareName = std::string_view(),
                      bool readsOnlyReport = false) {
  RuleSetting setting;
  setting.bareName = bareName;
  setting.findings = RuleFindings(sink, catalogueIndexOf<Rule>());
  setting.readsOnlyReport = readsOnlyReport;
  return setting;
}

// The same, reporting on standard output as the rule's plain report.
template <class Rule>
RuleSetting consoleSetting(std::string_view bareName = std::string_view(), bool readsOnlyReport = false) {
  return settingOf<Rule>(&consoleReport(), bareName, readsOnlyReport);
}

// Offers rule every semi-expression of source (comments on, as in the run).
// With trimmed set, each semi-expression loses its leading line ends before
// the rule sees it.
inline void offerEverySemiExp(IRule& rule, const std::string& source, bool trimmed) {
  LeadingNewlineTrimmer trimmer;
  RuleSequence rules;
  if (trimmed)
    rules.add(&trimmer);
  rules.add(&rule);
  parseSource(source, false, rules);
}

// What a freshly made Rule prints over its lifetime when it is offered every
// semi-expression of source; settingArgs are the bare name and whether the
// caller reads only the report.
template <class Rule, class... Args>
std::string reportOf(const std::string& source, bool trimmed, Args&&... settingArgs) {
  testing::internal::CaptureStdout();
  try {
    Rule rule(consoleSetting<Rule>(std::forward<Args>(settingArgs)...));
    offerEverySemiExp(rule, source, trimmed);
  } catch (...) {
    testing::internal::GetCapturedStdout();
    throw;
  }
  return testing::internal::GetCapturedStdout();
}

// The plain report of source checked as the file bareName against the
// whole catalogue, as the two-argument rule check prints it.
inline std::string checkReportOf(const std::string& source, const std::string& bareName) {
  std::ostringstream out;
  PlainRunReport report(out, ruleDescriptions());
  SourceCheckSetting setting;
  setting.readsOnlyReport = true;
  checkSource(source, false, bareName, report, setting);
  return out.str();
}

// The id of a rule's catalogue row.
inline std::string ruleIdOf(int rule) { return ruleAt(rule).description.id; }

// Keeps every finding handed over, in order, and the ids of the rules whose
// reports ended, so that tests see the whole sequence.
class FindingCollector : public IFindingSink {
public:
  void report(Finding&& finding) override { findings.push_back(std::move(finding)); }
  void endRule(int rule) override { ends.push_back(ruleIdOf(rule)); }
  std::vector<Finding> findings;
  std::vector<std::string> ends;
};

// Makes a Rule with its setting, handing findings to sink, offers it every
// semi-expression of source, and destroys it, which hands its findings over.
template <class Rule, class... Args>
void runRuleInto(IFindingSink* sink, const std::string& source, bool trimmed, Args&&... settingArgs) {
  Rule rule(settingOf<Rule>(sink, std::forward<Args>(settingArgs)...));
  offerEverySemiExp(rule, source, trimmed);
}

// The findings a freshly made Rule hands to a sink over its lifetime.
template <class Rule, class... Args>
std::vector<Finding> findingsOf(const std::string& source, bool trimmed, Args&&... settingArgs) {
  FindingCollector collector;
  runRuleInto<Rule>(&collector, source, trimmed, std::forward<Args>(settingArgs)...);
  return collector.findings;
}

#endif
