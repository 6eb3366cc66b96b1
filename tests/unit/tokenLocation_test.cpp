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

// UTF-16 columns: one unit a character, two for one outside the Basic
// Multilingual Plane, one for each byte of an invalid sequence.
TEST(TokenLocationTest, Utf16ColumnsCountCodeUnits) {
  struct ColumnCase {
    const char* line;
    int utf16Column;
  };
  const ColumnCase cases[] = {
      {"ab|", 3},
      {"\t|", 2},
      {"\xC3\xA9|", 2},                   // e acute: 2 bytes, 1 unit
      {"\xE2\x82\xAC|", 2},               // euro sign: 3 bytes, 1 unit
      {"\xF0\x9F\x98\x80|", 3},           // an emoji: 4 bytes, 2 units
      {"\xEF\xBB\xBF|", 2},               // a byte-order mark is a character
      {"\x80\xBF|", 3},                   // stray continuation bytes
      {"\xC0\xAF|", 3},                   // an overlong form
      {"\xE0\x80\x80|", 4},               // an overlong form
      {"\xED\xA0\x80|", 4},               // a surrogate
      {"\xF4\x90\x80\x80|", 5},           // above U+10FFFF
      {"\xE2\x82|", 3},                   // a cut sequence
      {"\xF0\x9F\x98|", 4},               // a cut sequence
      {"\xFF\xC3\xA9|", 3},
  };
  for (const ColumnCase& c : cases) {
    const std::string text = std::string("x;\n") + c.line + "\n";
    SCOPED_TRACE(c.line);
    SourceLines lines;
    const TokenLocation at = lines.locate(text.c_str(), text.find('|'));
    EXPECT_EQ(at.line, 2);
    EXPECT_EQ(at.column, static_cast<int>(text.find('|')) - 2);
    EXPECT_EQ(at.utf16Column, c.utf16Column);
  }
}

// The count goes on along a line and starts again on another line or at an
// earlier offset, with the same answers as a fresh index.
TEST(TokenLocationTest, Utf16ColumnsInAnyOrder) {
  const std::string text = "\xC3\xA9x \xF0\x9F\x98\x80y z\n\xC3\xA9w\n";
  const std::size_t offsets[] = {2, 8, 10, 2, 14, 10, 0};
  SourceLines lines;
  for (std::size_t offset : offsets) {
    SourceLines fresh;
    SCOPED_TRACE(offset);
    EXPECT_EQ(lines.locate(text.c_str(), offset).utf16Column, fresh.locate(text.c_str(), offset).utf16Column);
  }
  EXPECT_EQ(lines.locate(text.c_str(), 8).utf16Column, 6);
  EXPECT_EQ(lines.locate(text.c_str(), 10).utf16Column, 8);
  EXPECT_EQ(lines.locate(text.c_str(), 14).utf16Column, 2);
}

}  // namespace
