// Unit tests of manualMaintanRule: page keywords counted in comments, the
// thresholds by file kind, and the trimming it does for the rules after it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "manualMaintanRule.h"
#include "parser.h"
#include "ruleHarness.h"
#include "semiexp.h"
#include "tokenizer.h"

namespace {

static const char* const kNoPage =
    "\n---->Possibility that this file does not contain Manual and Maintanence Page.\n";

namespace {

struct PageCase {
  const char* fileName;
  const char* source;
  const char* expected;
};

}  // namespace

// Every case is reported alike when searched call by call and in batches.
static void expectReports(const std::vector<PageCase>& cases) {
  for (const PageCase& c : cases) {
    SCOPED_TRACE(std::string(c.fileName) + ": " + c.source);
    EXPECT_EQ(reportOf<manualMaintanRule>(c.source, false, std::string(c.fileName)), c.expected);
    // As the rule-check run makes it, reading only the report: searching in batches.
    EXPECT_EQ(reportOf<manualMaintanRule>(c.source, false, std::string(c.fileName), true), c.expected);
  }
}

TEST(ManualMaintanRuleTest, ThresholdsByFileKind) {
  expectReports({
      // Headers need seven distinct keywords, implementation files four.
      {"a.h", "// Author History Module Maintenance Operation Platform Language\nclass A;\n", ""},
      {"a.h", "// Author History Module Maintenance Operation Platform\nclass A;\n", kNoPage},
      {"a.cpp", "// Module Operation Build Process\nint x;\n", ""},
      {"a.cpp", "// Module Operation Build\nint x;\n", kNoPage},
      {"a.h", "// Module Operation Build Process\nint x;\n", kNoPage},
      {"A.H", "// Author History Module Maintenance Operation Platform Language\nclass A;\n", ""},
      {"A.CPP", "// Module Operation Build Process\nint x;\n", ""},
      // Neither h, H, p nor P: never satisfied, even with all twelve keywords.
      {"notes.txt",
       "// History Author Module Maintenance Operation ver release Build Process Language "
       "Platform Application\nint x;\n",
       kNoPage},
  });
}

TEST(ManualMaintanRuleTest, RecognisedOnlyOnTheSemiExpressionAfterTheThreshold) {
  expectReports({
      // The page comment is the last semi-expression: nothing tests the count.
      {"a.cpp", "int x;\n// Module Operation Build Process", kNoPage},
      {"a.h", "int x;\n/* Author History Module Maintenance Operation Platform Language */", kNoPage},
      // A lone line end after the comment is a semi-expression of its own.
      {"a.cpp", "int x;\n// Module Operation Build Process\n", ""},
      // The fourth keyword arrives in the last semi-expression.
      {"a.cpp", "// Module Operation Build\nint x;\n// Process", kNoPage},
      {"a.cpp", "// Module Operation Build\nint x;\n// Process\n", ""},
  });
}

TEST(ManualMaintanRuleTest, DistinctKeywordsAcrossComments) {
  expectReports({
      {"a.cpp", "// Module\n/* Operation\n   Build */\nint x; // Process\nint y;\n", ""},
      // Repeating a keyword does not raise the count.
      {"a.cpp", "// Module Module Module\n// Build Build\n// Module Build\nint x;\n", kNoPage},
      // Substrings inside longer words count.
      {"a.cpp", "// Module Operations: Building Processes\nint x;\n", ""},
  });
}

TEST(ManualMaintanRuleTest, CaseSensitiveSubstringKeywords) {
  expectReports({
      // version, server and every all hold "ver", which counts once.
      {"a.cpp", "// version server every Module Build\nint x;\n", kNoPage},
      {"a.cpp", "// server Module Build Process\nint x;\n", ""},
      {"a.cpp", "// Version Module Build Process\nint x;\n", kNoPage},
      {"a.cpp", "// author Module Build Process\nint x;\n", kNoPage},
      {"a.cpp", "// Release Module Build Process\nint x;\n", kNoPage},
      {"a.cpp", "// release Module Build Process\nint x;\n", ""},
      // False starts that share the first one or two characters.
      {"a.cpp", "// rr re rel releas vv ve Modul Buil Module Build Process\nint x;\n", kNoPage},
      {"a.cpp", "// releasrelease Module Build Process\nint x;\n", ""},
  });
}

// Comments longer than the 256 bytes up to which a token is first sifted by
// the first bytes of the keywords are searched the same way.
TEST(ManualMaintanRuleTest, LongCommentsAreSearchedAlike) {
  const std::string filler(300, 'x');
  EXPECT_EQ(reportOf<manualMaintanRule>("// Module Build " + filler + "Process\nint x;\n", false, "a.cpp"), kNoPage);
  EXPECT_EQ(reportOf<manualMaintanRule>("// Module Build " + filler + "Process release\nint x;\n", false, "a.cpp"), "");
  EXPECT_EQ(reportOf<manualMaintanRule>("// Module Build Process " + filler + "releas\nint x;\n", false, "a.cpp"),
            kNoPage);
  EXPECT_EQ(reportOf<manualMaintanRule>("// Module Build Process " + filler + "release\nint x;\n", false, "a.cpp"), "");
}

// Batches are searched once they pass 32 KB; the keywords of the last
// semi-expression still count for nothing, whether they fall in a batch
// searched on the way or in the one left for the end.
TEST(ManualMaintanRuleTest, BatchesOfManyCommentsAreJudgedAlike) {
  std::string comments;
  while (comments.size() < 40 * 1024)
    comments += "// a line of prose that names no keyword at all\n";
  const std::string lateKeywords = comments + "// Module Build\n" + comments + "// Process release\n";
  expectReports({
      {"a.cpp", (lateKeywords + "int x;\n").c_str(), ""},
      {"a.cpp", (lateKeywords + comments).c_str(), ""},
      {"a.cpp", (comments + "// Module Build Process\n" + comments + "// release").c_str(), kNoPage},
      {"a.cpp", (comments + "// Module Build Process\n" + comments + "// release\n").c_str(), ""},
      {"a.cpp", (comments + "// Module Build Process release").c_str(), kNoPage},
      {"a.h", (lateKeywords + "// History Author Language").c_str(), kNoPage},
      {"a.h", (lateKeywords + "// History Author Language\n").c_str(), ""},
  });
}

TEST(ManualMaintanRuleTest, WhichTokensAreSearched) {
  expectReports({
      // Keywords in code without any comment opener are not counted.
      {"a.cpp", "int Module, Operation, Build, Process;\nint x;\n", kNoPage},
      // Code tokens that share the semi-expression of a comment are searched.
      {"a.cpp", "int Module, Operation, Build // Process\n= 0;\nint x;\n", ""},
      // An opener inside a string literal makes the whole semi-expression searched.
      {"a.cpp", "s = \"http://x\" + Module + Operation + Build + Process;\nint x;\n", ""},
      {"a.cpp", "s = \"/*\" + Module + Operation + Build + Process;\nint x;\n", ""},
      // A lone slash is no opener.
      {"a.cpp", "s = a / Module / Operation / Build / Process;\nint x;\n", kNoPage},
  });
}

TEST(ManualMaintanRuleTest, NeverOfferedASemiExpressionPrintsNothing) {
  testing::internal::CaptureStdout();
  { manualMaintanRule rule(consoleSetting<manualMaintanRule>("a.cpp")); }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

namespace {

// Records the first token of every semi-expression it is offered, as a rule
// placed after manualMaintanRule sees it.
class FrontTokenRecorder : public IRule {
public:
  bool doTest(ITokCollection* pTc) override {
    fronts.push_back(pTc->length() > 0 ? (*pTc)[0] : std::string("<empty>"));
    return false;
  }
  std::vector<std::string> fronts;
};

}  // namespace

// Leading line ends are trimmed until the page is recognised and left alone
// from the recognising call on; doTest is true only on that call.
TEST(ManualMaintanRuleTest, TrimsUntilRecognisedAndReportsTheRecognisingCall) {
  std::vector<bool> results;
  FrontTokenRecorder recorder;
  testing::internal::CaptureStdout();
  {
    manualMaintanRule rule(consoleSetting<manualMaintanRule>("a.cpp"));
    Toker toker("int z;\n// Module Operation Build Process\nint x;\nint y;\n", false);
    toker.returnComments(true);
    SemiExp se(&toker);
    se.makeCommentSemiExp(true);
    Parser parser(&se);
    parser.addRule(&rule);
    parser.addRule(&recorder);
    while (se.get())
      results.push_back(parser.parse());
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  const std::vector<std::string> expectedFronts = {
      "int", "// Module Operation Build Process", "\n", "\n", "\n"};
  EXPECT_EQ(recorder.fronts, expectedFronts);
  EXPECT_EQ(results, std::vector<bool>({false, false, true, false, false}));
}

}  // namespace
