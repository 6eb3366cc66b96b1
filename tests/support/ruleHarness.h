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

// What a freshly made Rule prints over its lifetime when it is offered every
// semi-expression of source (comments on, as in the run). With trimmed set,
// each semi-expression loses its leading line ends before the rule sees it.
template <class Rule, class... Args>
std::string reportOf(const std::string& source, bool trimmed, Args&&... ruleArgs) {
  testing::internal::CaptureStdout();
  try {
    Rule rule(std::forward<Args>(ruleArgs)...);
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

// The findings a freshly made Rule hands to a sink over its lifetime, when
// offered every semi-expression of source as in the run (see reportOf). The
// rule is made with its constructor arguments followed by the sink.
template <class Rule, class... Args>
std::vector<Finding> findingsOf(const std::string& source, bool trimmed, Args&&... ruleArgs) {
  FindingCollector collector;
  {
    Rule rule(std::forward<Args>(ruleArgs)..., &collector);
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
  return collector.findings;
}

#endif
