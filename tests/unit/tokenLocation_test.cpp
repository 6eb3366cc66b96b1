// Unit tests of token locations: every token of a semi-expression is found
// at the line and column where its text stands, through trims and removals,
// and the line index answers questions in any order.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "semiexp.h"
#include "sourceLines.h"
#include "tokenizer.h"

namespace {

// The text of source at a 1-based line and column.
static std::string textAt(const std::string& source, TokenLocation at, std::size_t size) {
  std::size_t offset = 0;
  for (int line = 1; line < at.line; ++line)
    offset = source.find('\n', offset) + 1;
  return source.substr(offset + at.column - 1, size);
}

// Every token, as the rule-check run cuts them, stands at its location.
TEST(TokenLocationTest, EveryTokenStandsWhereItsLocationSays) {
  const std::vector<std::string> sources = {
      "int a;\n",
      "\n\n  class A : public B {\npublic:\n\tint f(int a) const; // note\n};\n",
      "/* block\n   comment */ int x = \"a;b\" ;  x+=-1;\n#define N 1 // tail\n#ifdef TEST\nint main() {}\n#endif\n",
      "a->b;/*c*/x\n   ;\n   \n",
      "char c = '\\'';\nstd::cout<<3.14;\n",
      "x;   ",
      "",
  };
  for (const std::string& source : sources) {
    SCOPED_TRACE(source);
    Toker toker(source, false);
    toker.returnComments(true);
    SemiExp se(&toker);
    se.makeCommentSemiExp(true);
    while (se.get()) {
      for (int i = 0; i < se.length(); ++i) {
        const TokenLocation at = se.locationOf(i);
        EXPECT_EQ(textAt(source, at, se[i].size()), se[i]) << "token " << i;
      }
    }
  }
}

TEST(TokenLocationTest, KnownLinesAndColumnsThroughEdits) {
  Toker toker("class X {\npublic:\n  X(int a) {\n  }\n};\n", false);
  toker.returnComments(true);
  SemiExp se(&toker);
  se.makeCommentSemiExp(true);
  ASSERT_TRUE(se.get());  // class X {
  EXPECT_EQ(se.locationOf(1).line, 1);
  EXPECT_EQ(se.locationOf(1).column, 7);
  ASSERT_TRUE(se.get());  // newline public : newline X ( int a ) {
  se.trimFront();
  EXPECT_EQ(se.locationOf(0).line, 2);
  EXPECT_EQ(se.locationOf(0).column, 1);
  EXPECT_TRUE(se.remove("public"));
  EXPECT_TRUE(se.remove(":"));
  se.trimFront();
  EXPECT_EQ(se[0], "X");
  EXPECT_EQ(se.locationOf(0).line, 3);
  EXPECT_EQ(se.locationOf(0).column, 3);
  se.push_back("extra");
  EXPECT_EQ(se.locationOf(se.length() - 1).line, 0);
  EXPECT_THROW(se.locationOf(se.length()), std::exception);
}

TEST(TokenLocationTest, LineIndexInAnyOrderAndStandingAlone) {
  const char* text = "ab\n\ncd  // c\n  /* d */\n";
  SourceLines lines;
  EXPECT_EQ(lines.locate(text, 8).line, 3);
  EXPECT_EQ(lines.locate(text, 8).column, 5);
  EXPECT_EQ(lines.locate(text, 1).line, 1);
  EXPECT_EQ(lines.locate(text, 3).line, 2);
  EXPECT_EQ(lines.locate(text, 15).column, 3);
  EXPECT_FALSE(lines.standsAlone(text, 8, 4));
  EXPECT_TRUE(lines.standsAlone(text, 15, 7));
}

}  // namespace
