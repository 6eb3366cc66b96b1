// Unit tests of Parser, IRule and IAction: order, sharing and failures.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "parser.h"
#include "ruleHarness.h"
#include "semiexp.h"
#include "tokenizer.h"
#include "virtualDestructorRule.h"

namespace {

// Small rules and actions write what they are offered into a shared Log, and the tests compare
// that log with the expected order of calls. Fixture chains a Toker, a SemiExp and a Parser over a
// source text. A test adds its rules, calls get to load one semi-expression and then parse to
// offer it to the rules. Rules and actions are added by address and hold references to the Log, so
// the tests declare the Log first and keep everything as locals.
typedef std::vector<std::string> Log;

// The tokens of the collection separated by blanks, "\n" written as newline.
static std::string describe(ITokCollection* pTc) {
  // For "a;\nb{" the two collections give "a ;" and "newline b {". An empty collection gives an
  // empty string.
  std::string text;
  for (int i = 0; i < pTc->length(); ++i) {
    text += i == 0 ? "" : " ";
    text += (*pTc)[i] == "\n" ? "newline" : (*pTc)[i];
  }
  return text;
}

// Records, under its name, the tokens of every collection it is offered.
class RecordingRule : public IRule {
public:
  // The answer is fixed at construction and does not depend on the tokens. The log is held by
  // reference, so several rules can write into one log and show their order.
  RecordingRule(const std::string& ruleName, Log& sharedLog, bool matches)
      : name(ruleName), log(sharedLog), result(matches) {}
  bool doTest(ITokCollection* pTc) override {
    log.push_back(name + ":" + describe(pTc));
    return result;
  }

private:
  std::string name;
  Log& log;
  bool result;
};

// Changes the collection in place and reports no match, so its only effect is what later rules
// see.
class TrimmingRule : public IRule {
public:
  bool doTest(ITokCollection* pTc) override {
    pTc->trimFront();
    return false;
  }
};

// Index length() is one past the last token, and SemiExp throws for it, so the return is not
// reached.
class ThrowingRule : public IRule {
public:
  bool doTest(ITokCollection* pTc) override {
    (*pTc)[pTc->length()];
    return true;
  }
};

// Runs its actions on every collection it is offered.
class ActingRule : public IRule {
public:
  bool doTest(ITokCollection* pTc) override {
    doActions(pTc);
    return true;
  }
};

// Logs in the same "name:tokens" form as RecordingRule, so the entries show which action ran when.
class RecordingAction : public IAction {
public:
  RecordingAction(const std::string& actionName, Log& sharedLog)
      : name(actionName), log(sharedLog) {}
  void doAction(ITokCollection* pTc) override { log.push_back(name + ":" + describe(pTc)); }

private:
  std::string name;
  Log& log;
};

// Adds a rule to the parser the first time it is tested.
class GrowingRule : public IRule {
public:
  GrowingRule(Parser& target, IRule& added) : parser(target), extra(added), done(false) {}
  bool doTest(ITokCollection*) override {
    // The flag limits the addition to one; without it every further parse would append the extra
    // rule again.
    if (!done)
      parser.addRule(&extra);
    done = true;
    return false;
  }

private:
  Parser& parser;
  IRule& extra;
  bool done;
};

// Adds an action to its rule while the rule's actions run.
class GrowingAction : public IAction {
public:
  GrowingAction(IRule& target, IAction& added) : rule(target), extra(added) {}
  // There is no flag here, so each run of the rule's actions appends one more; the test runs them
  // once.
  void doAction(ITokCollection*) override { rule.addAction(&extra); }

private:
  IRule& rule;
  IAction& extra;
};

// Members are initialized in the order they are declared, and se and parser each take the address
// of the one before, so toker, se, parser must stay in this order.
struct Fixture {
  explicit Fixture(const std::string& source) : toker(source, false), se(&toker), parser(&se) {
    toker.returnComments(true);
    se.makeCommentSemiExp(true);
  }
  Toker toker;
  SemiExp se;
  Parser parser;
};

// The length of 2 counts "x" and ";", so a parse without rules leaves the collection as it was.
TEST(ParserTest, NoRulesParseReturnsFalse) {
  Fixture f("x;");
  ASSERT_TRUE(f.se.get());
  EXPECT_FALSE(f.parser.parse());
  EXPECT_EQ(f.se.length(), 2);
}

// The second rule's false neither stops the third nor undoes the first one's true. The line end
// after "a;" belongs to the next semi-expression.
TEST(ParserTest, EveryRuleRunsInOrderAndAnyMatchGivesTrue) {
  Log log;
  RecordingRule first("first", log, true);
  RecordingRule second("second", log, false);
  RecordingRule third("third", log, true);
  Fixture f("a;\nb{");
  f.parser.addRule(&first);
  f.parser.addRule(&second);
  f.parser.addRule(&third);
  std::vector<bool> results;
  while (f.se.get())
    results.push_back(f.parser.parse());
  EXPECT_EQ(results, (std::vector<bool>{true, true}));
  EXPECT_EQ(log, (Log{"first:a ;", "second:a ;", "third:a ;", "first:newline b {",
                      "second:newline b {", "third:newline b {"}));
}

// The log entry shows that the rule was really tested, so the false is its answer and not that of
// an empty rule list.
TEST(ParserTest, ResultIsFalseWhenNoRuleMatches) {
  Log log;
  RecordingRule only("only", log, false);
  Fixture f("a;");
  f.parser.addRule(&only);
  ASSERT_TRUE(f.se.get());
  EXPECT_FALSE(f.parser.parse());
  EXPECT_EQ(log, (Log{"only:a ;"}));
}

// All rules are offered the same collection, not copies. For the second one, "before" sees two
// line ends and "after" only "b ;", so the order in which rules are added matters.
TEST(ParserTest, LaterRulesSeeEditsOfEarlierOnes) {
  Log log;
  RecordingRule before("before", log, false);
  TrimmingRule trimmer;
  RecordingRule after("after", log, false);
  Fixture f("a;\n\nb;");
  f.parser.addRule(&before);
  f.parser.addRule(&trimmer);
  f.parser.addRule(&after);
  while (f.se.get())
    f.parser.parse();
  EXPECT_EQ(log, (Log{"before:a ;", "after:a ;", "before:newline newline b ;", "after:b ;"}));
}

TEST(ParserTest, SameRuleAddedTwiceIsTestedTwice) {
  Log log;
  RecordingRule rule("r", log, false);
  Fixture f("a;");
  f.parser.addRule(&rule);
  f.parser.addRule(&rule);
  ASSERT_TRUE(f.se.get());
  f.parser.parse();
  EXPECT_EQ(log, (Log{"r:a ;", "r:a ;"}));
}

// The growing rule itself returns false, so the true can only come from the added rule. The parser
// therefore has to notice additions while it goes through its rules.
TEST(ParserTest, RuleAddedDuringParseIsTestedInTheSameParse) {
  Log log;
  RecordingRule added("added", log, true);
  Fixture f("a;");
  GrowingRule grower(f.parser, added);
  f.parser.addRule(&grower);
  ASSERT_TRUE(f.se.get());
  EXPECT_TRUE(f.parser.parse());
  EXPECT_EQ(log, (Log{"added:a ;"}));
}

// A rule reads the shared scan of the semi-expression it is offered, whichever
// Parser offers it, and scans for itself when it is tested without one.
TEST(ParserTest, RulesReadTheScanOfWhatTheyAreOffered) {
  // B has a virtual function and no virtual destructor, C has both, and D has its virtual function
  // after a nested body. The report from reportOf is the reference for the mixed run below.
  const std::string source =
      "class B {\n  virtual void f();\n};\nclass C {\n  virtual ~C();\n  virtual void g();\n};\n"
      "class D {\n  void h() {\n    if (x) {\n    }\n  }\n  virtual void k();\n};\n";
  const std::string viaParser = reportOf<virtualDestructorRule>(source, true);
  testing::internal::CaptureStdout();
  {
    virtualDestructorRule rule(consoleSetting<virtualDestructorRule>());
    Toker toker(source, false);
    toker.returnComments(true);
    SemiExp se(&toker);
    se.makeCommentSemiExp(true);
    Parser first(&se);
    Parser second(&se);
    LeadingNewlineTrimmer trimmer;
    first.addRule(&trimmer);
    first.addRule(&rule);
    second.addRule(&trimmer);
    second.addRule(&rule);
    for (int n = 0; se.get(); ++n) {
      // One rule object gets the semi-expressions in turn from the first Parser, from the second,
      // and directly: numbers 0, 3, 6 go to the first, 1, 4, 7 to the second, 2, 5, 8 to doTest.
      // What the rule remembers about a class must survive these changes of route.
      if (n % 3 == 0) {
        first.parse();
      } else if (n % 3 == 1) {
        second.parse();
      } else {
        // No Parser runs the trimmer on this route, so the leading line ends are removed by hand.
        se.trimFront();
        rule.doTest(&se);
      }
    }
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), viaParser);
  // Without these two checks the comparison would also pass if both reports were empty.
  EXPECT_NE(viaParser.find("Class B"), std::string::npos);
  EXPECT_NE(viaParser.find("Class D"), std::string::npos);
}

// The missing "after" entry shows that the parse ended at the throwing rule, and the message shows
// that the exception arrived unchanged.
TEST(ParserTest, ExceptionFromDoTestLeavesParseAndSkipsLaterRules) {
  Log log;
  RecordingRule before("before", log, true);
  ThrowingRule thrower;
  RecordingRule after("after", log, true);
  Fixture f("a;");
  f.parser.addRule(&before);
  f.parser.addRule(&thrower);
  f.parser.addRule(&after);
  ASSERT_TRUE(f.se.get());
  try {
    f.parser.parse();
    FAIL() << "no exception";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "SemiExp index out of range");
  }
  EXPECT_EQ(log, (Log{"before:a ;"}));
}

// The action "one" is created first but added second, so the log follows the order of addition. An
// action added twice runs twice.
TEST(ParserTest, DoActionsRunsActionsInOrderOfAddition) {
  Log log;
  RecordingAction one("one", log);
  RecordingAction two("two", log);
  ActingRule rule;
  rule.addAction(&two);
  rule.addAction(&one);
  rule.addAction(&two);
  Fixture f("a;");
  f.parser.addRule(&rule);
  ASSERT_TRUE(f.se.get());
  EXPECT_TRUE(f.parser.parse());
  EXPECT_EQ(log, (Log{"two:a ;", "one:a ;", "two:a ;"}));
}

TEST(ParserTest, DoActionsWithoutActionsDoesNothing) {
  ActingRule rule;
  Fixture f("a;");
  f.parser.addRule(&rule);
  ASSERT_TRUE(f.se.get());
  EXPECT_TRUE(f.parser.parse());
  EXPECT_EQ(f.se.show(), "  a ;");
}

// doActions is called directly and get never is, so the collection is empty and nothing follows
// the colon in the entry.
TEST(ParserTest, ActionAddedWhileActionsRunAlsoRuns) {
  Log log;
  ActingRule rule;
  RecordingAction added("added", log);
  GrowingAction grower(rule, added);
  rule.addAction(&grower);
  Fixture f("a;");
  rule.doActions(&f.se);
  EXPECT_EQ(log, (Log{"added:"}));
}

// The empty log shows that the action behind the throwing one did not run.
TEST(ParserTest, ExceptionFromDoActionReachesTheCaller) {
  struct ThrowingAction : IAction {
    void doAction(ITokCollection*) override { throw std::runtime_error("action failed"); }
  };
  Log log;
  ThrowingAction thrower;
  RecordingAction after("after", log);
  ActingRule rule;
  rule.addAction(&thrower);
  rule.addAction(&after);
  Fixture f("a;");
  f.parser.addRule(&rule);
  ASSERT_TRUE(f.se.get());
  EXPECT_THROW(f.parser.parse(), std::runtime_error);
  EXPECT_TRUE(log.empty());
}

}  // namespace
