// Unit tests of the rule catalogue and of checkSource: the two orders of
// the rules, the ids, and the report of one source against every rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "noGlobalConstData.h"
#include "ruleCatalog.h"
#include "ruleHarness.h"

namespace {

typedef std::vector<std::string> Names;

Names classNamesOf(const std::vector<int>& rows) {
  Names names;
  for (int row : rows)
    names.push_back(ruleAt(row).description.className);
  return names;
}

// Made in this order (and so reporting in its reverse), offered each
// semi-expression in the other: a rule sees the statement as the rules
// offered before it left it. The suppression markers are read last and
// end last, after every rule has asked what they allow.
TEST(RuleCatalogTest, MakesAndOffersTheRulesInTheirOrders) {
  EXPECT_EQ(classNamesOf(rulesInMadeOrder()),
            Names({"SuppressionComments", "manualMaintanRule", "CtorInitialzationRule", "virtualDestructorRule",
                   "ifndefPreprocRule", "ifDefTestStubRule", "noGlobalConstData", "VirtualOverloadRule"}));
  EXPECT_EQ(classNamesOf(rulesInOfferedOrder()),
            Names({"ifndefPreprocRule", "ifDefTestStubRule", "manualMaintanRule", "CtorInitialzationRule",
                   "virtualDestructorRule", "noGlobalConstData", "VirtualOverloadRule", "SuppressionComments"}));
}

TEST(RuleCatalogTest, FindsEachRowByIdAndByClass) {
  for (int row = 0; row < ruleCount(); ++row)
    EXPECT_EQ(ruleIndexOf(ruleAt(row).description.id), row) << ruleAt(row).description.id;
  EXPECT_EQ(ruleIndexOf("Global-Data"), -1);
  EXPECT_EQ(ruleIndexOf(""), -1);
  EXPECT_EQ(catalogueIndexOf<noGlobalConstData>(), ruleIndexOf("global-data"));
  ASSERT_EQ(ruleDescriptions().size(), static_cast<std::size_t>(ruleCount()));
  EXPECT_STREQ(ruleDescriptions()[3].id, ruleAt(3).description.id);
}

// Every row carries its whole help, so every rendering that shows it (the
// SARIF log) has it: a readable name of its own, every text, tags, and the
// ways to suppress the rule by its id.
TEST(RuleCatalogTest, EveryRuleHasItsHelp) {
  std::vector<std::string> names;
  for (int row = 0; row < ruleCount(); ++row) {
    const RuleDescription& rule = ruleAt(row).description;
    SCOPED_TRACE(rule.id);
    for (const char* text : {rule.name, rule.summary, rule.checks, rule.reason, rule.remedy, rule.example, rule.tags})
      ASSERT_TRUE(text != nullptr && *text != '\0');
    const std::string name = rule.name;
    EXPECT_TRUE(name[0] >= 'A' && name[0] <= 'Z') << name;
    EXPECT_EQ(name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"), std::string::npos) << name;
    EXPECT_EQ(std::count(names.begin(), names.end(), name), 0) << name;
    names.push_back(name);
    EXPECT_FALSE(ruleTags(rule).empty());
    const std::string id = rule.id;
    for (const std::string& help : {ruleHelpText(rule), ruleHelpMarkdown(rule)}) {
      EXPECT_NE(help.find("stylewarden-allow(" + id + ")"), std::string::npos);
      EXPECT_NE(help.find("stylewarden-allow-file(" + id + ")"), std::string::npos);
      EXPECT_NE(help.find("--disable=" + id), std::string::npos);
    }
    EXPECT_NE(ruleHelpMarkdown(rule).find(std::string("```cpp\n") + rule.example + "\n```"), std::string::npos);
  }
}

// The help as text keeps the example as it is, four blanks in, and drops
// the backticks of the other texts; as Markdown it keeps them.
TEST(RuleCatalogTest, HelpAsTextAndAsMarkdown) {
  RuleDescription rule = RuleDescription();
  rule.id = "an-id";
  rule.checks = "Checks `code`.";
  rule.reason = "Because.";
  rule.remedy = "Write `this`.";
  rule.example = "int f();\n\nint g();";
  EXPECT_EQ(ruleHelpText(rule),
            "Checks code.\n\nWhy: Because.\n\nHow to satisfy it: Write this.\n\n    int f();\n\n    int g();\n\n"
            "How to suppress it: A comment holding stylewarden-allow(an-id) drops the rule's findings on its line, and "
            "standing alone on its line also on the next line; stylewarden-allow-begin(an-id) and a later "
            "stylewarden-allow-end(an-id) drop them on the lines from one to the other; "
            "stylewarden-allow-file(an-id) anywhere in the file drops them in the whole file; --disable=an-id turns "
            "the rule off for a run, and a baseline (--baseline) holds the findings a team accepts for now.");
  EXPECT_EQ(ruleHelpMarkdown(rule),
            "Checks `code`.\n\n**Why.** Because.\n\n**How to satisfy it.** Write `this`.\n\n```cpp\nint f();\n\n"
            "int g();\n```\n\n**How to suppress it.** A comment holding `stylewarden-allow(an-id)` drops the rule's "
            "findings on its line, and standing alone on its line also on the next line; "
            "`stylewarden-allow-begin(an-id)` and a later `stylewarden-allow-end(an-id)` drop them on the lines from "
            "one to the other; `stylewarden-allow-file(an-id)` anywhere in the file drops them in the whole file; "
            "`--disable=an-id` turns the rule off for a run, and a baseline (`--baseline`) holds the findings a team "
            "accepts for now.");
  rule.tags = "one,two";
  EXPECT_EQ(ruleTags(rule), std::vector<std::string>({"one", "two"}));
}

// Under the heading, the reports come in the reverse of the making: the
// global data before the missing guard, the page last.
TEST(CheckSourceTest, ReportsUnderTheHeadingInTheReverseOfTheMaking) {
  const std::string source = "int counter = 0;\nclass Shape {\n  virtual void draw();\n};\n";
  EXPECT_EQ(checkReportOf(source, "bad.h"),
            "\n\n\nPROCESSING FILE: bad.h\n======================\n"
            "\n---->Non Const Global Data found:\n\t  int counter = 0 ;\n\t"
            "\n---->MISSING #ifndef preprocessor statement\n"
            "\n---->Class MISSING virtual destructor if it has any virtual functions:\n\tClass Shape{....}\n"
            "\n---->Possibility that this file does not contain Manual and Maintanence Page.\n");
  const std::string clean =
      "// Module Operations, Build Process, Maintenance History, Language\n#ifndef A_H\n#define A_H\nint f();\n#endif\n";
  EXPECT_EQ(checkReportOf(clean, "a.h"), "\n\n\nPROCESSING FILE: a.h\n====================\n");
}

}  // namespace
