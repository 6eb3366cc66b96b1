// Unit tests of the findings each rule hands to its sink: rule id, line,
// column and entry, read without capturing standard output; and the plain
// rendering of a rule's findings.
#include <gtest/gtest.h>

#include <new>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CtorInitialzationRule.h"
#include "PlainRunReport.h"
#include "VirtualOverloadRule.h"
#include "ifDefTestStubRule.h"
#include "ifndefPreprocRule.h"
#include "manualMaintanRule.h"
#include "noGlobalConstData.h"
#include "ruleHarness.h"
#include "virtualDestructorRule.h"

namespace {

// "<id> <line>:<column> <entry>" per finding.
static std::vector<std::string> described(const std::vector<Finding>& findings) {
  // The entry follows one blank, so a finding with an empty entry ends in that blank, as in
  // "manual-page 1:1 ".
  std::vector<std::string> lines;
  for (const Finding& f : findings)
    lines.push_back(ruleIdOf(f.rule) + " " + std::to_string(f.location.line) + ":" + std::to_string(f.location.column) +
                    " " + entryOf(f));
  return lines;
}

// Expected lists are written as Lines({...}) inside the macros: parentheses protect the commas
// from the preprocessor, braces alone do not.
typedef std::vector<std::string> Lines;

TEST(FindingsTest, EachRuleLocatesItsFindings) {
  EXPECT_EQ(described(findingsOf<noGlobalConstData>("// page\n\nint a = 1;\nconst int b = 2;\n  static int c;\n", true)),
            Lines({"global-data 3:1   int a = 1 ;", "global-data 5:3   static int c ;"}));
  // A constructor is found both in the class body and where it is defined outside it, each placed
  // at the first token of its own head.
  EXPECT_EQ(described(findingsOf<CtorInitialzationRule>(
                "class X {\npublic:\n    X(int a) {\n  }\n};\nX::X(long n) {\n}\n", false)),
            Lines({"ctor-init-list 3:5   X ( int a ) {", "ctor-init-list 6:1   X :: X ( long n ) {"}));
  // The place is that of the class or struct keyword, not of the virtual function; the entry says
  // "Class" for a struct too.
  EXPECT_EQ(described(findingsOf<virtualDestructorRule>(
                "int x;\n  class B {\npublic:\n  virtual void f();\n};\nstruct S { virtual void g(); };\n", true)),
            Lines({"virtual-dtor 2:3 Class B{....}", "virtual-dtor 6:1 Class S{....}"}));
  const std::string entry = "Virtual Overloaded Function Found in Class: \"X\" where Function Name: \"f\"";
  EXPECT_EQ(described(findingsOf<VirtualOverloadRule>(
                "class X {\n  virtual void f(int a);\n  virtual void f(double d);\n\tvirtual void f();\n};\n", true)),
            Lines({"virtual-overload 3:3 " + entry, "virtual-overload 4:2 " + entry,
                   "virtual-overload 4:2 " + entry}));
  // Only the later record of a pair is placed: plain members, a nested class
  // and a second body of the same name move nothing.
  const std::string entryG = "Virtual Overloaded Function Found in Class: \"X\" where Function Name: \"g\"";
  EXPECT_EQ(described(findingsOf<VirtualOverloadRule>(
                "class X {\n  void f();\n  virtual void f(int a);\n  class Y {\n    virtual void f();\n  };\n"
                "  virtual void f(long b);\n  virtual void g();\n};\nclass X {\n  virtual void g(int c);\n"
                "  virtual void g();\n};\n",
                true)),
            Lines({"virtual-overload 7:3 " + entry, "virtual-overload 12:3 " + entryG}));
  // Findings about the file as a whole stand at 1:1 with an empty entry. The file name passed in
  // matters: the same text gives a test-stub finding as a.cpp and none as a.h.
  EXPECT_EQ(described(findingsOf<manualMaintanRule>("int a;\n", false, "a.cpp")), Lines({"manual-page 1:1 "}));
  EXPECT_EQ(described(findingsOf<ifndefPreprocRule>("int a;\n", false, "a.h")), Lines({"include-guard 1:1 "}));
  EXPECT_EQ(described(findingsOf<ifDefTestStubRule>("int a;\n", false, "a.cpp")), Lines({"test-stub 1:1 "}));
  EXPECT_TRUE(findingsOf<ifDefTestStubRule>("int a;\n", false, "a.h").empty());
}

// Every rule ends its report once, with or without findings.
TEST(FindingsTest, RulesEndTheirReports) {
  FindingCollector collector;
  {
    // The rules end their reports in their destructors, so the inner block must close before the
    // collector is read. Locals are destroyed in reverse order, which puts virtual-overload first
    // in the expected list.
    noGlobalConstData globals(settingOf<noGlobalConstData>(&collector));
    VirtualOverloadRule overloads(settingOf<VirtualOverloadRule>(&collector));
  }
  EXPECT_EQ(collector.ends, Lines({"virtual-overload", "global-data"}));
}

// A sink whose memory runs out at its first finding: the rule must not let
// the exception out of its destructor (that would end the program) and must
// say its findings were lost instead of ending its report.
class ExhaustedSink : public IFindingSink {
public:
  // Throws on every finding, so the rule under test never gets one delivered.
  void report(Finding&&) override { throw std::bad_alloc(); }
  void endRule(int rule) override { ends.push_back(ruleIdOf(rule)); }
  void findingsLost() override { ++lost; }
  int lost = 0;
  Lines ends;
};

// The source must lead to at least one finding: without one, report is never called and lost stays
// 0. The counts also show that the rule gives up after the first failure, with one findingsLost
// call and no endRule. An exception leaving a destructor that may not throw would end the test
// program instead of failing EXPECT_NO_THROW.
template <class Rule, class... Args>
void expectFindingsLost(const std::string& source, bool trimmed, Args&&... ruleArgs) {
  ExhaustedSink sink;
  EXPECT_NO_THROW(runRuleInto<Rule>(&sink, source, trimmed, std::forward<Args>(ruleArgs)...));
  EXPECT_EQ(sink.lost, 1) << source;
  EXPECT_TRUE(sink.ends.empty()) << source;
}

// Each source breaks its rule, as in the tests above, so that the sink is reached.
TEST(FindingsTest, RulesOutOfMemoryWhileReporting) {
  expectFindingsLost<noGlobalConstData>("// page\n\nint a = 1;\n", true);
  expectFindingsLost<CtorInitialzationRule>("class X {\npublic:\n    X(int a) {\n  }\n};\n", false);
  expectFindingsLost<virtualDestructorRule>("class B {\npublic:\n  virtual void f();\n};\n", true);
  expectFindingsLost<VirtualOverloadRule>("class X {\n  virtual void f(int a);\n  virtual void f();\n};\n", true);
  expectFindingsLost<manualMaintanRule>("int a;\n", false, "a.cpp");
  expectFindingsLost<ifndefPreprocRule>("int a;\n", false, "a.h");
  expectFindingsLost<ifDefTestStubRule>("int a;\n", false, "a.cpp");
}

TEST(FindingsTest, PlainRenderingOfEachLayout) {
  struct Case {
    const char* ruleId;
    Lines entries;
    std::string expected;
  };
  // The layouts differ in where the line breaks go. global-data ends with a line break and a tab
  // after its last entry, ctor-init-list closes each entry with a line break, and virtual-overload
  // puts the break before each entry and none at the end. An empty entry leaves just the heading
  // line, and a rule without findings prints nothing, not even its heading.
  const std::vector<Case> cases = {
      {"global-data", {"  int a ;", "  int b ;"}, "\n---->Non Const Global Data found:\n\t  int a ;\n\t  int b ;\n\t"},
      {"ctor-init-list", {"  X ( int a ) {", "  Y ( int b ) {"},
       "\n---->MISSING initialization lists on all non-default constructors:\n\t  X ( int a ) {\n\t  Y ( int b ) {\n"},
      {"virtual-dtor", {"Class A{....}"}, "\n---->Class MISSING virtual destructor if it has any virtual functions:\n\tClass A{....}\n"},
      {"virtual-overload", {"one", "two"}, "\n---->Virtual Overloaded Function Found:\n\tone\n\ttwo"},
      {"include-guard", {""}, "\n---->MISSING #ifndef preprocessor statement\n"},
      {"global-data", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ruleId);
    std::ostringstream out;
    PlainRunReport renderer(out, ruleDescriptions());
    for (const std::string& entry : c.entries) {
      // A new Finding for each entry, because report takes it by rvalue reference and may empty
      // it.
      Finding finding;
      finding.rule = ruleIndexOf(c.ruleId);
      finding.entry = entry;
      renderer.report(std::move(finding));
    }
    // The text is compared only after endRule, since a layout may need to add its closing part
    // there.
    renderer.endRule(ruleIndexOf(c.ruleId));
    EXPECT_EQ(out.str(), c.expected);
  }
}

}  // namespace
