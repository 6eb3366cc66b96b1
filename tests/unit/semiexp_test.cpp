// Unit tests of SemiExp: where semi-expressions end, and the editing operations.
#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "ruleHarness.h"
#include "semiexp.h"
#include "tokenizer.h"

namespace {

// Cuts short source strings into semi-expressions and compares the token lists with literal
// expectations, then edits such lists by hand. Text flows from a Toker through SemiExp::get(),
// which fills the list with the next semi-expression, and tokensOf() copies that list out for
// comparison. The editing tests start from a Toker on empty text and build the list with
// push_back, so they don't depend on where the tokenizer cuts. Each SemiExp is given a pointer to
// its Toker, which is therefore declared first and outlives it.
typedef std::vector<std::string> Tokens;
typedef std::vector<Tokens> SemiExps;

static Tokens tokensOf(SemiExp& se) {
  Tokens toks;
  for (int i = 0; i < se.length(); ++i)
    toks.push_back(se[i]);
  return toks;
}

// Semi-expressions with the two comment flags set independently.
static SemiExps semisOf(const std::string& source, bool returnComments, bool commentsTerminate) {
  Toker toker(source, false);
  toker.returnComments(returnComments);
  SemiExp se(&toker);
  se.makeCommentSemiExp(commentsTerminate);
  SemiExps result;
  while (se.get())
    result.push_back(tokensOf(se));
  return result;
}

// The newline after a comment belongs to the next semi-expression, because the comment has already
// ended its own. The colon of "public:" ends nothing, so the label is collected together with the
// declaration of f, and the closing "};" gives two lists, one for each terminator.
TEST(SemiExpTest, SixLineFileCallByCall) {
  Toker toker("#include <x.h>\n// note\nclass A : public B {\npublic:\n  int f(int a) const;\n};\n",
              false);
  toker.returnComments(true);
  SemiExp se(&toker);
  se.makeCommentSemiExp(true);
  const SemiExps expected = {
      {"#", "include", "<", "x", ".", "h", ">", "\n"},
      {"// note"},
      {"\n", "class", "A", ":", "public", "B", "{"},
      {"\n", "public", ":", "\n", "int", "f", "(", "int", "a", ")", "const", ";"},
      {"\n", "}"},
      {";"},
      {"\n"},
  };
  for (std::size_t call = 0; call < expected.size(); ++call) {
    // Stops at the first failed get(), since comparing the list after it would only add misleading
    // failures.
    ASSERT_TRUE(se.get()) << "call " << call + 1;
    EXPECT_EQ(tokensOf(se), expected[call]) << "call " << call + 1;
  }
  // At the end of the text get() returns false and leaves the list empty, and asking once more
  // gives false again.
  EXPECT_FALSE(se.get());
  EXPECT_EQ(se.length(), 0);
  EXPECT_FALSE(se.get());
}

TEST(SemiExpTest, TerminatorEdgeCases) {
  struct Case {
    std::string source;
    bool returnComments;
    bool commentsTerminate;
    SemiExps expected;
  };
  // A comment that ends a #define leaves the newline to the next list, which holds no "#", so that
  // newline ends nothing and "int y ;" follows in the same list. A backslash doesn't join lines:
  // the newline after it still ends the directive. Blanks after the last terminator, or an empty
  // text, give one more list holding a single empty token. Braces and semicolons inside literals
  // end nothing.
  const std::vector<Case> cases = {
      {"x;\n#define N 1\n", true, true, {{"x", ";"}, {"\n", "#", "define", "N", "1", "\n"}}},
      {"#define X 1 // c\nint y;\n", true, true,
       {{"#", "define", "X", "1", "// c"}, {"\n", "int", "y", ";"}, {"\n"}}},
      {"int /*c*/ x;", true, true, {{"int", "/*c*/"}, {"x", ";"}}},
      {"int /*c*/ x;", true, false, {{"int", "/*c*/", "x", ";"}}},
      {"int /*c*/ x;", false, true, {{"int", "x", ";"}}},
      {"#define A 1 \\\n  + 2\nint x;", true, true,
       {{"#", "define", "A", "1", "\\", "\n"}, {"+", "2", "\n", "int", "x", ";"}}},
      {"a\nb\n:c,d)e", true, true, {{"a", "\n", "b", "\n", ":", "c", ",", "d", ")", "e"}}},
      {"x;  ", true, true, {{"x", ";"}, {""}}},
      {"", true, true, {{""}}},
      {"f(\"a;{}\") { '}' }", true, true, {{"f", "(", "\"a;{}\"", ")", "{"}, {"'}'", "}"}}},
      {"#if A // c\n", true, false, {{"#", "if", "A", "// c", "\n"}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(semisOf(c.source, c.returnComments, c.commentsTerminate), c.expected)
        << c.source << " comments " << c.returnComments << c.commentsTerminate;
}

TEST(SemiExpTest, HarnessMatchesTheRunSetting) {
  EXPECT_EQ(semiExpressionsOf("int /*c*/ x;"), (SemiExps{{"int", "/*c*/"}, {"x", ";"}}));
  EXPECT_EQ(semiExpressionsOf("int /*c*/ x;", false), (SemiExps{{"int", "x", ";"}}));
}

TEST(SemiExpTest, IsTerminatorAndIsComment) {
  Toker toker("", false);
  SemiExp se(&toker);
  EXPECT_FALSE(se.isTerminator(""));
  EXPECT_TRUE(se.isTerminator("{"));
  EXPECT_TRUE(se.isTerminator("}"));
  EXPECT_TRUE(se.isTerminator(";"));
  EXPECT_FALSE(se.isTerminator(":"));
  EXPECT_FALSE(se.isTerminator("\n"));
  EXPECT_FALSE(se.isTerminator("// c"));
  se.makeCommentSemiExp(true);
  EXPECT_TRUE(se.isTerminator("// c"));
  EXPECT_TRUE(se.isTerminator("/**/"));
  EXPECT_FALSE(se.isTerminator("/"));
  EXPECT_TRUE(se.isComment("//"));
  EXPECT_TRUE(se.isComment("/*"));
  EXPECT_FALSE(se.isComment("/"));
  EXPECT_FALSE(se.isComment("*/"));
  EXPECT_FALSE(se.isComment("\"//\""));
}

TEST(SemiExpTest, NewlineTerminatesExactlyWhenTheListHoldsHash) {
  Toker toker("", false);
  SemiExp se(&toker);
  se.push_back("x");
  EXPECT_FALSE(se.isTerminator("\n"));
  se.push_back("#");
  EXPECT_TRUE(se.isTerminator("\n"));
  EXPECT_TRUE(se.remove("#"));
  EXPECT_FALSE(se.isTerminator("\n"));
  // This write goes through the returned reference, past every editing method, so the answer can't
  // rest on a count of "#" kept by push_back and remove alone.
  se[0] = "#";
  EXPECT_TRUE(se.isTerminator("\n"));
  se.clear();
  EXPECT_FALSE(se.isTerminator("\n"));
}

// A token that is absent is reported as length(), here 6, not as -1, and the comparison is
// case-sensitive. remove() takes out the first match alone: the "a" at index 2 goes and the one at
// the end stays.
TEST(SemiExpTest, FindRemoveAndTrimFront) {
  Toker toker("", false);
  SemiExp se(&toker);
  for (const char* tok : {"\n", "\n", "a", "\n", "b", "a"})
    se.push_back(tok);
  EXPECT_EQ(se.find("a"), 2);
  EXPECT_EQ(se.find("b"), 4);
  EXPECT_EQ(se.find("c"), 6);
  EXPECT_EQ(se.find("A"), 6);
  EXPECT_FALSE(se.remove("c"));
  EXPECT_EQ(se.length(), 6);
  EXPECT_TRUE(se.remove("a"));
  EXPECT_EQ(tokensOf(se), (Tokens{"\n", "\n", "\n", "b", "a"}));
  se.trimFront();
  EXPECT_EQ(tokensOf(se), (Tokens{"b", "a"}));
  // A second trim finds no leading newline and changes nothing; the cases below cover an empty
  // list and one made up of newlines, which trims to empty.
  se.trimFront();
  EXPECT_EQ(tokensOf(se), (Tokens{"b", "a"}));
  se.clear();
  se.trimFront();
  EXPECT_EQ(se.length(), 0);
  se.push_back("\n");
  se.push_back("\n");
  se.trimFront();
  EXPECT_EQ(se.length(), 0);
}

// A list that isn't empty shows as one blank, then each token with a blank before it, newlines
// being left out. That is why "Int" has two blanks in front and the newline in the middle adds
// none.
TEST(SemiExpTest, ShowToLowerAndWritableIndex) {
  Toker toker("", false);
  SemiExp se(&toker);
  EXPECT_EQ(se.show(), "");
  se.push_back("\n");
  EXPECT_EQ(se.show(), " ");
  for (const char* tok : {"Int", "X_9", "\n", "\"A b\"", "/* C */", ";"})
    se.push_back(tok);
  EXPECT_EQ(se.show(), "  Int X_9 \"A b\" /* C */ ;");
  // Lowering reaches into literals and comments but changes ASCII letters alone: the byte C4 stays
  // as it is while the Z after it becomes z.
  se.push_back("\xC4Z");
  se.toLower();
  EXPECT_EQ(tokensOf(se), (Tokens{"\n", "int", "x_9", "\n", "\"a b\"", "/* c */", ";", "\xC4z"}));
  se[1] = "long";
  EXPECT_EQ(se.find("long"), 1);
}

TEST(SemiExpTest, IndexOutOfRangeThrowsAndLeavesListAlone) {
  Toker toker("", false);
  SemiExp se(&toker);
  se.push_back("a");
  // For a list of one token these are the index below the range, the first one past it and one
  // further on.
  for (int n : {-1, 1, 2}) {
    try {
      se[n];
      ADD_FAILURE() << "no exception for " << n;
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), "SemiExp index out of range");
    }
  }
  EXPECT_EQ(tokensOf(se), (Tokens{"a"}));
  se.clear();
  EXPECT_THROW(se[0], std::exception);
}

// get() starts a new list instead of appending to the old one, so the token pushed by hand is gone
// after the second call.
TEST(SemiExpTest, GetReplacesEditedList) {
  Toker toker("#define A\nx;\n", false);
  SemiExp se(&toker);
  ASSERT_TRUE(se.get());
  se.push_back("extra");
  ASSERT_TRUE(se.get());
  EXPECT_EQ(tokensOf(se), (Tokens{"x", ";"}));
}

// A statement's display text held as a stretch of the source text shows
// what show() shows: after the rules' edits of the ends (trimFront) and of
// the middle (the constructor rule's removals), across comments, literals,
// backslashes and line ends; and it is held so for every statement that is
// made of the text's own tokens (a string token, or a third removal, is
// not).
TEST(SemiExpTest, ShownStretchShowsWhatShowShows) {
  const std::string source =
      "int a = 1;\n  static int c ; // tail\nclass X : public B {\npublic:\n  X(int a) {\n  }\n"
      "char s[] = \"x;\\\" y\";\nint b /* c */ = 2;\n#define M(a) (a+1)\nint\n\n  spread\n =\n 3;\n"
      "public: int p : 3;\n  a+=-b->c::d<<=e;\n";
  Toker toker(source, false);
  toker.returnComments(true);
  SemiExp se(&toker);
  se.makeCommentSemiExp(true);
  int held = 0;
  int statements = 0;
  while (se.get()) {
    ++statements;
    // The edits add up on one list: first as collected, then trimmed, then also without its first
    // "public" and ":". Both removals together are still within what a stretch can describe.
    for (int edit = 0; edit < 3; ++edit) {
      if (edit == 1)
        se.trimFront();
      if (edit == 2) {
        se.remove("public");
        se.remove(":");
      }
      ShownStretch stretch;
      // A stretch may be refused here just when the statement shows nothing but blanks, as one
      // made of newlines does.
      ASSERT_TRUE(se.shownStretch(stretch) || se.show().find_first_not_of(' ') == std::string::npos) << se.show();
      if (se.shownStretch(stretch)) {
        ++held;
        EXPECT_EQ(Toker::showStretch(se.sharedText(), stretch), se.show()) << "edit " << edit;
      }
    }
  }
  // These lower bounds keep the loop from passing on too little: at least 13 statements must be
  // cut, and at least 37 of the checks, three a statement, must have had a stretch.
  EXPECT_GT(statements, 12);
  EXPECT_GT(held, 3 * 12);

  Toker edited("int a = b;\n", false);
  SemiExp owned(&edited);
  ASSERT_TRUE(owned.get());
  ShownStretch stretch;
  // The pushed token has no place in the source text, so no stretch of that text can show the list
  // any more.
  owned.push_back("c");
  EXPECT_FALSE(owned.shownStretch(stretch));
  Toker removals("a : b : c : d ;\n", false);
  SemiExp thrice(&removals);
  ASSERT_TRUE(thrice.get());
  // Each call takes out the first colon left, so after two of them a, b and c stand together and
  // the colon before d remains.
  thrice.remove(":");
  thrice.remove(":");
  EXPECT_TRUE(thrice.shownStretch(stretch));
  EXPECT_EQ(Toker::showStretch(thrice.sharedText(), stretch), "  a b c : d ;");
  thrice.remove(":");
  EXPECT_FALSE(thrice.shownStretch(stretch));
}

}  // namespace
