// Unit tests of the rule catalogue and of checkSource: the two orders of
// the rules, the ids, and the report of one source against every rule.
#include <gtest/gtest.h>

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
// offered before it left it.
TEST(RuleCatalogTest, MakesAndOffersTheRulesInTheirOrders) {
  EXPECT_EQ(classNamesOf(rulesInMadeOrder()),
            Names({"manualMaintanRule", "CtorInitialzationRule", "virtualDestructorRule", "ifndefPreprocRule",
                   "ifDefTestStubRule", "noGlobalConstData", "VirtualOverloadRule"}));
  EXPECT_EQ(classNamesOf(rulesInOfferedOrder()),
            Names({"ifndefPreprocRule", "ifDefTestStubRule", "manualMaintanRule", "CtorInitialzationRule",
                   "virtualDestructorRule", "noGlobalConstData", "VirtualOverloadRule"}));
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
