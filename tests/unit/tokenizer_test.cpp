// Unit tests of Toker: token boundaries, comments, literals, counts, sources.
#include <gtest/gtest.h>

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <fstream>
#include <string>
#include <vector>

#include "tokenizer.h"

namespace {

// Feeds short texts to Toker and compares the complete token sequence with an expected one. Table
// tests go through expectTable, which has tokensOf build a fresh Toker for each row and comment
// setting and drain collect the tokens. The remaining tests drive a Toker by hand, to change its
// single-character set, mode or source. Settings are made before the first getTok, and totals of
// lines and braces are read after the tokens that produce them.
typedef std::vector<std::string> Tokens;

// Every token of the Toker up to the end of input, "" included when the last
// call ends on the end of input.
static Tokens drain(Toker& toker) {
  Tokens toks;
  // The end is asked for before each call, so a last token that touches the end adds no "": "a!=b"
  // gives three tokens. In "x; \t" blanks follow the ";", so one more call runs and returns "". A
  // fresh Toker on empty text is not yet at its end, hence {""}.
  while (!toker.isFileEnd())
    toks.push_back(toker.getTok());
  return toks;
}

static Tokens tokensOf(const std::string& source, bool comments) {
  // False means that the string is the text itself; true would make it the path of a file to read.
  Toker toker(source, false);
  toker.returnComments(comments);
  return drain(toker);
}

struct TokenCase {
  std::string source;
  Tokens withComments;
  // Differs from withComments by more than the comments: in "a; // note\nb" the line end after the
  // dropped comment disappears too, and a comment that closes the text leaves a final "".
  Tokens withoutComments;
};

static void expectTable(const std::vector<TokenCase>& cases) {
  for (const TokenCase& c : cases) {
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, so the message has
    // to name the source.
    EXPECT_EQ(tokensOf(c.source, true), c.withComments) << "comments on: " << c.source;
    EXPECT_EQ(tokensOf(c.source, false), c.withoutComments) << "comments off: " << c.source;
  }
}

// Rows whose tokens do not depend on the return-comments flag.
static TokenCase same(const std::string& source, const Tokens& toks) {
  return TokenCase{source, toks, toks};
}

// Operator characters stay together even where C++ sees two operators: "i+=-1" holds the single
// token "+=-". Line ends before the first token are skipped, and a NUL ends the text, so the seven
// bytes of the last row give just "a" and "b". The literal with \xFF is split in two because "c"
// and "d" would otherwise be read as further hex digits.
TEST(TokerTest, DefaultSetCutsByCharacterClass) {
  expectTable({
      same("#include <x.h>\n", {"#", "include", "<", "x", ".", "h", ">", "\n"}),
      same("class A : public B {\n", {"class", "A", ":", "public", "B", "{", "\n"}),
      same("int f(int a) const;\n", {"int", "f", "(", "int", "a", ")", "const", ";", "\n"}),
      same("public:\n", {"public", ":", "\n"}),
      same("x=a->b;\n", {"x", "=", "a", "->", "b", ";", "\n"}),
      same("std::cout<<3.14;\n", {"std", "::", "cout", "<<", "3", ".", "14", ";", "\n"}),
      same("i+=-1;\n", {"i", "+=-", "1", ";", "\n"}),
      same("if(a!=b)\n", {"if", "(", "a", "!=", "b", ")", "\n"}),
      same("a!=b", {"a", "!=", "b"}),
      same(">>", {">>"}),
      same("\n\nx\n", {"x", "\n"}),
      same(" \t\v\f\rx \r\n", {"x", "\n"}),
      same("", {""}),
      same("x; \t", {"x", ";", ""}),
      same("ab\xFF" "cd\n", {"ab", "\xFF", "cd", "\n"}),
      same("x;\xFF\ny", {"x", ";", "\xFF", "\n", "y"}),
      same("+\xFF-", {"+\xFF-"}),
      same("\"\xFF\" '\xFF'", {"\"\xFF\"", "'\xFF'"}),
      same(std::string("a b\0c d", 7), {"a", "b"}),
  });
}

// Runs of operator characters are cut straight from the text; they must end
// exactly where one character at a time would end them.
TEST(TokerTest, OperatorRunsEndWhereACommentOrLiteralOpens) {
  // A backslash directly before a quote or slash keeps it from opening a literal or comment.
  // Backslashes are not paired here: in a\\"b" the quote follows two of them and still stays in
  // the run.
  expectTable({
      {"a=/*c*/b", {"a", "=", "/*c*/", "b"}, {"a", "=", "b"}},
      {"x+//c\ny", {"x", "+", "//c", "\n", "y"}, {"x", "+", "y"}},
      same("p->\"s\"", {"p", "->", "\"s\""}),
      same("q=='c'", {"q", "==", "'c'"}),
      same("\\\"x\"", {"\\\"", "x", "\""}),
      same("a\\'b'", {"a", "\\'", "b", "'"}),
      same("a\\\\\"b\"", {"a", "\\\\\"", "b", "\""}),
      same("=\\//x", {"=\\//", "x"}),
      same("/ /=/", {"/", "/=/"}),
      same("*/ a */", {"*/", "a", "*/"}),
      same("x::~y", {"x", "::~", "y"}),
      same("::'x'", {"::", "'x'"}),
  });
}

TEST(TokerTest, BracesInsideOperatorRunsAreCounted) {
  Toker toker("x{=}y{", false);
  // Takes the braces out of the set, so that "{=}" is cut as one run and its braces must be
  // counted inside it: +1, -1, then +1 for the last "{" gives 1.
  toker.setSingleCharTokens(";");
  EXPECT_EQ(drain(toker), Tokens({"x", "{=}", "y", "{"}));
  EXPECT_EQ(toker.getBraceCount(), 1);
}

TEST(TokerTest, ModeOneSplitsComparisonsAndShifts) {
  Toker toker("a!=b >> c<d\n", false);
  toker.setMode(1);
  EXPECT_EQ(drain(toker), (Tokens{"a", "!", "=", "b", ">", ">", "c", "<", "d", "\n"}));
}

TEST(TokerTest, SetModeOtherThanOneRestoresDefaultSet) {
  for (int mode : {0, 2, 3}) {
    Toker toker("a!=b>>c\n", false);
    toker.setMode(1);
    // Undoes the mode 1 set just before; without that first call the test would pass even if this
    // one did nothing.
    toker.setMode(mode);
    EXPECT_EQ(drain(toker), (Tokens{"a", "!=", "b", ">>", "c", "\n"})) << "mode " << mode;
  }
}

TEST(TokerTest, SetSingleCharTokensReplacesTheWholeSet) {
  Toker toker("f(a,b);\nx.y\n", false);
  toker.setSingleCharTokens(",");
  // Without "\n" in the set line ends are skipped like blanks; the last call
  // skips the final one and meets the end of input.
  EXPECT_EQ(drain(toker), (Tokens{"f", "(", "a", ",", "b", ");", "x", ".", "y", ""}));
  // Both line ends count although neither came out as a token.
  EXPECT_EQ(toker.getLineCount(), 2);
}

// Inside a literal backslashes do pair up: "a\\" closes at the quote after the second one, while
// \" does not close. A raw line end does not close it either, and a prefix such as L is a token of
// its own.
TEST(TokerTest, QuotedLiteralsComeOutWhole) {
  expectTable({
      same("s=\"a;b\";", {"s", "=", "\"a;b\"", ";"}),
      same("c='\\'';", {"c", "=", "'\\''", ";"}),
      same("L\"wide\"", {"L", "\"wide\""}),
      same("+\"a\"", {"+", "\"a\""}),
      same("\"say \\\"hi\\\"\" x", {"\"say \\\"hi\\\"\"", "x"}),
      same("\"a\\\\\" x", {"\"a\\\\\"", "x"}),
      same("\"it's\" 'q\"'", {"\"it's\"", "'q\"'"}),
      same("\"// not /* a comment\" x", {"\"// not /* a comment\"", "x"}),
      same("\"\"''", {"\"\"", "''"}),
      same("\"two\nlines\" x", {"\"two\nlines\"", "x"}),
  });
}

TEST(TokerTest, CommentsReturnedOrDropped) {
  expectTable({
      {"x+/*c*/", {"x", "+", "/*c*/"}, {"x", "+", ""}},
      {"x+/*c*/y", {"x", "+", "/*c*/", "y"}, {"x", "+", "y"}},
      {"// note\nx", {"// note", "\n", "x"}, {"x"}},
      {"a; // note\nb", {"a", ";", "// note", "\n", "b"}, {"a", ";", "b"}},
      {"x/*c*/y", {"x", "/*c*/", "y"}, {"x", "y"}},
      {"/*/ a */", {"/*/", "a", "*/"}, {"a", "*/"}},
      {"/* a\n{ } */x", {"/* a\n{ } */", "x"}, {"x"}},
      {"// a \\\ncontinued\nx", {"// a \\\ncontinued", "\n", "x"}, {"x"}},
      {"/* \"a */ b", {"/* \"a */", "b"}, {"b"}},
      {"/* a \\*/ b */c", {"/* a \\*/ b */", "c"}, {"c"}},
      same("\\/*x*/", {"\\/*", "x", "*/"}),
      same("\\//x", {"\\//", "x"}),
      same("\\'x", {"\\'", "x"}),
      same("\\\"x", {"\\\"", "x"}),
  });
}

// With comments dropped, the call that swallows the open comment meets the end of input and
// returns "".
TEST(TokerTest, UnterminatedCommentOrLiteralEndsWithTheInput) {
  expectTable({
      {"x /* abc", {"x", "/* abc"}, {"x", ""}},
      {"x /*", {"x", "/*"}, {"x", ""}},
      {"x // abc", {"x", "// abc"}, {"x", ""}},
      same("s = \"abc", {"s", "=", "\"abc"}),
      same("'", {"'"}),
      same("\"ab\\", {"\"ab\\"}),
  });
}

TEST(TokerTest, EmptyInputGivesEmptyTokenThenEnd) {
  Toker toker("", false);
  ASSERT_TRUE(toker.attach("", false));
  EXPECT_EQ(toker.getTok(), "");
  EXPECT_TRUE(toker.isFileEnd());
  EXPECT_EQ(toker.getTok(), "");
  EXPECT_TRUE(toker.isFileEnd());
}

TEST(TokerTest, EndOfInputStaysAndKeepsReturningEmpty) {
  Toker toker("x", false);
  EXPECT_EQ(toker.getTok(), "x");
  EXPECT_TRUE(toker.isFileEnd());
  EXPECT_EQ(toker.getTok(), "");
  EXPECT_EQ(toker.getTok(), "");
}

TEST(TokerTest, CountsLinesEverywhereAndBracesOutsideCommentsAndLiterals) {
  struct CountCase {
    std::string source;
    int lines;
    int braces;
  };
  // The brace count may go below zero: "{ { } }\n}\n" has two openers and three closers, giving
  // -1. Line ends within comments and literals count, braces there do not.
  const std::vector<CountCase> cases = {
      {"\n", 1, 0},
      {"\nclass A {\n", 2, 1},
      {"{ { } }\n}\n", 2, -1},
      {"/* {\n{ */ // {\n", 2, 0},
      {"s = \"{\n{\"; c = '}';", 1, 0},
      {"f() {\n  g(\"}\"); /* } */\n", 2, 1},
      {"x+/*{*/{", 0, 1},
      {"\\'{'", 0, 1},
  };
  for (const CountCase& c : cases) {
    for (bool comments : {true, false}) {
      Toker toker(c.source, false);
      toker.returnComments(comments);
      // The tokens are ignored; cutting them is what moves the counts.
      drain(toker);
      EXPECT_EQ(toker.getLineCount(), c.lines) << c.source << " comments " << comments;
      EXPECT_EQ(toker.getBraceCount(), c.braces) << c.source << " comments " << comments;
    }
  }
}

// A CR LF pair is one line end, as in text mode, and so is a lone CR, as
// the compiler reads it: a line comment ends there.
TEST(TokerTest, FileReadFoldsCarriageReturnsIntoLineEnds) {
  const std::string path = ::testing::TempDir() + "toker_crlf_test.cpp";
  {
    // Binary mode keeps the CR bytes as written on every platform, and the enclosing block closes
    // the stream before Toker opens the file.
    std::ofstream out(path, std::ios::binary);
    out << "int a;\r\n// c\r\nb\rc\r\r\n\"x\r\ny\"\r\n// d\re\r";
  }
  Toker toker(path, true);
  toker.returnComments(true);
  EXPECT_EQ(drain(toker), (Tokens{"int", "a", ";", "\n", "// c", "\n", "b", "\n", "c", "\n", "\n", "\"x\ny\"", "\n",
                                  "// d", "\n", "e", "\n"}));
  // Eight line ends come out as tokens and the ninth lies inside the literal; "c\r\r\n" supplies
  // two, a lone CR and a pair.
  EXPECT_EQ(toker.getLineCount(), 9);
  std::remove(path.c_str());
}

TEST(TokerTest, StringSourceKeepsCarriageReturns) {
  Toker toker("\"x\r\ny\"", false);
  EXPECT_EQ(toker.getTok(), "\"x\r\ny\"");
}

TEST(TokerTest, MissingFileThrowsCantOpen) {
  // The directory is missing as well, so the open must fail.
  const std::string path = ::testing::TempDir() + "no_such_dir_for_toker/missing.cpp";
  try {
    Toker toker(path, true);
    FAIL() << "no exception";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "can't open " + path);
  }
}

TEST(TokerTest, AttachOfMissingFileReturnsFalseAndReadsNothing) {
  Toker toker("x", false);
  EXPECT_FALSE(toker.attach(::testing::TempDir() + "no_such_dir_for_toker/missing.cpp", true));
  // The failed attach has also discarded the unread "x" of the earlier source.
  EXPECT_EQ(toker.getTok(), "");
  EXPECT_TRUE(toker.isFileEnd());
}

TEST(TokerTest, AttachRestartsWindowAndPutbackButKeepsCounts) {
  Toker toker("x+/*c*/\n{", false);
  toker.returnComments(true);
  EXPECT_EQ(toker.getTok(), "x");
  EXPECT_EQ(toker.getTok(), "+");  // the "/" of the comment is now put back
  EXPECT_TRUE(toker.attach("y z\n", false));
  EXPECT_EQ(drain(toker), (Tokens{"y", "z", "\n"}));
  EXPECT_TRUE(toker.attach("\nw {", false));
  EXPECT_EQ(drain(toker), (Tokens{"w", "{"}));
  // One line end from each attached text; the one in "\n{" was never reached, and neither was its
  // brace.
  EXPECT_EQ(toker.getLineCount(), 2);
  EXPECT_EQ(toker.getBraceCount(), 1);
}

TEST(TokerTest, EmptySourceThenAttach) {
  Toker toker("", false);
  ASSERT_TRUE(toker.attach("a b", false));
  EXPECT_EQ(drain(toker), (Tokens{"a", "b"}));
}

// A NUL in the single-character set makes the first character a token of
// its own, whatever it is; before an empty text that token lies outside it.
TEST(TokerTest, NulInTheSetCutsTheFirstCharacterAlone) {
  Toker toker("ab;c", false);
  // The explicit length is needed, since a plain literal would stop at the NUL and give an empty
  // set.
  toker.setSingleCharTokens(std::string("\0;", 2));
  EXPECT_EQ(drain(toker), (Tokens{"a", "b", ";", "c"}));
  Toker empty("", false);
  empty.setSingleCharTokens(std::string("\0", 1));
  EXPECT_THROW(empty.getTok(), std::out_of_range);
  // The end is recorded even though the call threw.
  EXPECT_TRUE(empty.isFileEnd());
}

}  // namespace
