// Helpers for the unit tests: run source text through the tokenizer and
// semi-expressions the way the rule-check run does.
#ifndef RULE_HARNESS_H
#define RULE_HARNESS_H

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "IFindingSink.h"
#include "parser.h"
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

// Offers rule every semi-expression of source (comments on, as in the run).
// With trimmed set, each semi-expression loses its leading line ends before
// the rule sees it.
inline void offerEverySemiExp(IRule& rule, const std::string& source, bool trimmed) {
  Toker toker(source, false);
  toker.returnComments(true);
  SemiExp se(&toker);
  se.makeCommentSemiExp(true);
  Parser parser(&se);
  LeadingNewlineTrimmer trimmer;
  if (trimmed)
    parser.addRule(&trimmer);
  parser.addRule(&rule);
  while (se.get())
    parser.parse();
}

// What a freshly made Rule prints over its lifetime when it is offered every
// semi-expression of source.
template <class Rule, class... Args>
std::string reportOf(const std::string& source, bool trimmed, Args&&... ruleArgs) {
  testing::internal::CaptureStdout();
  try {
    Rule rule(std::forward<Args>(ruleArgs)...);
    offerEverySemiExp(rule, source, trimmed);
  } catch (...) {
    testing::internal::GetCapturedStdout();
    throw;
  }
  return testing::internal::GetCapturedStdout();
}

// Keeps every finding handed over, in order, with the rule ends as
// findings of their own ("end:<id>") so that tests see the whole sequence.
class FindingCollector : public IFindingSink {
public:
  void report(const Finding& finding) override { findings.push_back(finding); }
  void endRule(const std::string& ruleId) override { ends.push_back(ruleId); }
  std::vector<Finding> findings;
  std::vector<std::string> ends;
};

// Makes a Rule with its constructor arguments followed by sink, offers it
// every semi-expression of source, and destroys it, which hands its
// findings over.
template <class Rule, class... Args>
void runRuleInto(IFindingSink* sink, const std::string& source, bool trimmed, Args&&... ruleArgs) {
  Rule rule(std::forward<Args>(ruleArgs)..., sink);
  offerEverySemiExp(rule, source, trimmed);
}

// The findings a freshly made Rule hands to a sink over its lifetime.
template <class Rule, class... Args>
std::vector<Finding> findingsOf(const std::string& source, bool trimmed, Args&&... ruleArgs) {
  FindingCollector collector;
  runRuleInto<Rule>(&collector, source, trimmed, std::forward<Args>(ruleArgs)...);
  return collector.findings;
}

#endif
