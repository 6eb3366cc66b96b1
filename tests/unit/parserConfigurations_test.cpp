// Unit tests of the two parser configurations: the console text and the
// queued strings for source text and for a file, the function-definition
// test, and the builders' lifecycle.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <queue>
#include <string>
#include <vector>

#include "ConfigParseToConsole.h"
#include "ConfigParseToQueue.h"
#include "parser.h"

namespace fs = std::filesystem;

namespace {

// Small sources are run through the console builder and the queue builder, and the exact text each
// one reports is compared. Each run makes a fresh builder, calls Build, then Attach, then
// alternates get on the builder's SemiExp with parse on its Parser until the source is used up.
// Stdout is captured around the builder's life, so the queue builder can also be shown to print
// nothing. The later tests use files in a temporary folder and check what Build, Attach and the
// getters return before, after and on a repeated call.
typedef std::vector<std::string> Strings;

// Drives a built builder over the source until get returns false.
template <class Builder>
void drive(Builder& builder, Parser* pParser, const std::string& source, bool isFile) {
  // A failed ASSERT returns from this function only, so the callers still reach the end of their
  // stdout capture.
  ASSERT_NE(pParser, nullptr);
  ASSERT_TRUE(builder.Attach(source, isFile));
  while (builder.getSemiExp()->get())
    pParser->parse();
}

// Everything a console builder prints over its whole life.
std::string consoleRun(const std::string& source, bool isFile = false) {
  // The inner block destroys the builder before the capture ends, so text printed by its
  // constructor or destructor is compared too.
  testing::internal::CaptureStdout();
  {
    ConfigParseToConsole builder;
    drive(builder, builder.Build(), source, isFile);
  }
  return testing::internal::GetCapturedStdout();
}

// The strings a queue builder queued, in order; console gets what it printed.
Strings queueRun(const std::string& source, std::string& console, bool isFile = false) {
  Strings queued;
  testing::internal::CaptureStdout();
  {
    ConfigParseToQueue builder;
    drive(builder, builder.Build(), source, isFile);
    // The queue is emptied into queued while the builder is still alive, because the pointer comes
    // from the builder. The null test makes a failed Build give an empty list instead of a crash.
    std::queue<std::string>* pQueue = builder.getQueue();
    for (; pQueue != nullptr && !pQueue->empty(); pQueue->pop())
      queued.push_back(pQueue->front());
  }
  console = testing::internal::GetCapturedStdout();
  return queued;
}

// One source with both expected results. The console text runs all reports together, each opened
// by two line ends, while the queue holds one string per report without them.
struct ConfigCase {
  const char* what;
  std::string source;
  std::string console;
  Strings queue;
};

// Every row gets two new builders, so no row depends on the one before it.
void expectBothBuilders(const std::vector<ConfigCase>& cases) {
  for (const ConfigCase& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ": " + c.source);
    EXPECT_EQ(consoleRun(c.source), c.console);
    std::string console;
    EXPECT_EQ(queueRun(c.source, console), c.queue);
    EXPECT_EQ(console, "");
  }
}

// Comparison is exact, blanks included: the console puts four blanks after "Pretty Stmt:" and the
// queue six. The function head gives two console reports but one queued string, as the queue gets
// no "FuncDef Stmt:" entry. The signature stops at the ")" and keeps a trailing blank.
const char* const exampleSource = "#include <x.h>\n\nint f(int a) {\n}\n";
const char* const exampleConsole =
    "\n\n  Preproc Stmt:   # include < x . h >"
    "\n\n  FuncDef Stmt:   int f ( int a ) {"
    "\n\n  Pretty Stmt:    int f ( int a ) ";
const Strings exampleQueue = {"Preproc Stmt:   # include < x . h >",
                              "Pretty Stmt:      int f ( int a ) "};

// In the rows with an initialization list the signature ends at the first ")", so "A::A() : x(0)
// {" gives "A :: A ( ) ". Line ends are left out of the "FuncDef Stmt:" text but stay inside the
// signature.
TEST(ParserConfigurationsTest, PreprocessorStatementsAndFunctionHeads) {
  expectBothBuilders({
      {"an include, then a function after a blank line", exampleSource, exampleConsole,
       exampleQueue},
      {"a preprocessor line after a statement", "x;\n#define N 1\n",
       "\n\n  Preproc Stmt:   # define N 1", {"Preproc Stmt:   # define N 1"}},
      {"a constructor with an initialization list", "A::A() : x(0) {\n}\n",
       "\n\n  FuncDef Stmt:   A :: A ( ) : x ( 0 ) {\n\n  Pretty Stmt:    A :: A ( ) ",
       {"Pretty Stmt:      A :: A ( ) "}},
      {"a head over several lines keeps its inner line ends in the signature",
       "int f(int a,\n      int b)\n{\n}\n",
       "\n\n  FuncDef Stmt:   int f ( int a , int b ) {\n\n  Pretty Stmt:    int f ( int a , \n int b ) ",
       {"Pretty Stmt:      int f ( int a , \n int b ) "}},
      {"a line end in front of the ( keeps it from being the first token", "x;\n(a) {\n}\n",
       "\n\n  FuncDef Stmt:   ( a ) {\n\n  Pretty Stmt:    ( a ) ", {"Pretty Stmt:      ( a ) "}},
      {"a preprocessor line with ( that ends in { matches both rules", "#define F(x) {\n",
       "\n\n  Preproc Stmt:   # define F ( x ) {"
       "\n\n  FuncDef Stmt:   # define F ( x ) {"
       "\n\n  Pretty Stmt:    # define F ( x ) ",
       {"Preproc Stmt:   # define F ( x ) {", "Pretty Stmt:      # define F ( x ) "}},
      {"functions one after another, in order", "int f() {\n}\nvoid g(int) {\n}\n",
       "\n\n  FuncDef Stmt:   int f ( ) {\n\n  Pretty Stmt:    int f ( ) "
       "\n\n  FuncDef Stmt:   void g ( int ) {\n\n  Pretty Stmt:    void g ( int ) ",
       {"Pretty Stmt:      int f ( ) ", "Pretty Stmt:      void g ( int ) "}},
  });
}

// Each source lacks something a definition needs, so both builders must stay silent. The row "(a)
// {" is the counterpart of "x;\n(a) {" above: here "(" is at index 0, there a line end token moves
// it to index 1.
TEST(ParserConfigurationsTest, WhatIsNoFunctionDefinition) {
  expectBothBuilders({
      {"a class with a base list has no (", "class A : public B {\n};\n", "", {}},
      {"if and else if", "if (x) {\n} else if (y) {\n}\n", "", {}},
      {"the ( is the first token", "(a) {\n}\n", "", {}},
      {"a declaration does not end in {", "int f(int a);\n", "", {}},
      {"comments are dropped", "// #include <x.h> int f(int a) {\n/* g() { */ int y;\n", "", {}},
      {"empty source", "", "", {}},
  });
}

// The names contain a keyword as a prefix, as "format" does "for", or differ in case, as "If"
// does, and must still be reported as functions.
TEST(ParserConfigurationsTest, ControlKeywordsAreWholeTokens) {
  const Strings keywords = {"for", "while", "switch", "if", "catch"};
  for (const std::string& keyword : keywords)
    expectBothBuilders({{"control keyword", keyword + " (x) {\n}\n", "", {}}});
  const Strings names = {"iff", "format", "If", "catcher"};
  for (const std::string& name : names)
    expectBothBuilders({{"not a control keyword", name + " (x) {\n}\n",
                         "\n\n  FuncDef Stmt:   " + name + " ( x ) {\n\n  Pretty Stmt:    " + name +
                             " ( x ) ",
                         {"Pretty Stmt:      " + name + " ( x ) "}}});
}

// Without a ")" the signature runs to the last token, after the leading line
// ends are trimmed, and nothing is thrown.
TEST(ParserConfigurationsTest, SignatureWithoutClosingParenthesisEndsAtTheLastToken) {
  // The last token is the "{", so it shows up in the signature here, whereas a head with a ")"
  // loses it.
  expectBothBuilders({
      {"at the start", "f({\n}\n", "\n\n  FuncDef Stmt:   f ( {\n\n  Pretty Stmt:    f ( { ",
       {"Pretty Stmt:      f ( { "}},
      {"after a line end", "x;\nint g(int a, {\n}\n",
       "\n\n  FuncDef Stmt:   int g ( int a , {\n\n  Pretty Stmt:    int g ( int a , { ",
       {"Pretty Stmt:      int g ( int a , { "}},
  });
}

// Gives each test an empty folder of its own and removes it afterwards.
class ParserConfigurationsFileTest : public testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    folder = fs::temp_directory_path() / ("stylewarden-config-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left; a folder that does not exist
    // is no error.
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  std::string write(const std::string& name, const std::string& text) {
    // Binary mode keeps "\r\n" and "\n" as given on every platform. The unnamed stream is
    // destroyed at the end of this statement, so the text is flushed and the file closed before
    // the path is returned.
    std::ofstream((folder / name).string(), std::ios::binary) << text;
    return (folder / name).string();
  }

  fs::path folder;
};

// The expected values are those of the plain text example, so a carriage return must not appear in
// any report.
TEST_F(ParserConfigurationsFileTest, FileGivesTheSameReportsAsItsText) {
  const Strings lineEnds = {"\n", "\r\n"};
  for (const std::string& lineEnd : lineEnds) {
    SCOPED_TRACE(lineEnd == "\n" ? "LF" : "CR LF");
    const std::string path =
        write("source.cpp", "#include <x.h>" + lineEnd + lineEnd + "int f(int a) {" + lineEnd + "}" + lineEnd);
    EXPECT_EQ(consoleRun(path, true), exampleConsole);
    std::string console;
    EXPECT_EQ(queueRun(path, console, true), exampleQueue);
    EXPECT_EQ(console, "");
  }
}

// The first source ends right after an open "{" and the second comes from a file. The second part
// of the output must equal exampleConsole exactly, so nothing of the first source may carry over.
TEST_F(ParserConfigurationsFileTest, AttachingAgainReadsTheNewSourceFromItsStart) {
  const std::string path = write("source.cpp", exampleSource);
  testing::internal::CaptureStdout();
  {
    ConfigParseToConsole builder;
    Parser* pParser = builder.Build();
    drive(builder, pParser, "int g() {\n", false);
    drive(builder, pParser, path, true);
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "\n\n  FuncDef Stmt:   int g ( ) {\n\n  Pretty Stmt:    int g ( ) " +
                std::string(exampleConsole));
}

// Without Build, Attach returns false even for a file that exists, and the getters return null.
// After Build a missing file also gives false, but the next Attach succeeds, so a failure does not
// spoil the builder. None of this may print anything.
TEST_F(ParserConfigurationsFileTest, AttachFailsBeforeBuildAndForAMissingFile) {
  const std::string missing = (folder / "missing.cpp").string();
  const std::string present = write("present.cpp", "int x;\n");
  testing::internal::CaptureStdout();
  {
    ConfigParseToConsole console;
    EXPECT_FALSE(console.Attach(present, true));
    EXPECT_FALSE(console.Attach("int x;", false));
    EXPECT_EQ(console.getSemiExp(), nullptr);
    ASSERT_NE(console.Build(), nullptr);
    EXPECT_NE(console.getSemiExp(), nullptr);
    EXPECT_FALSE(console.Attach(missing, true));
    EXPECT_TRUE(console.Attach(present, true));

    ConfigParseToQueue queue;
    EXPECT_FALSE(queue.Attach(present, true));
    EXPECT_FALSE(queue.Attach("int x;", false));
    EXPECT_EQ(queue.getSemiExp(), nullptr);
    EXPECT_EQ(queue.getQueue(), nullptr);
    ASSERT_NE(queue.Build(), nullptr);
    EXPECT_NE(queue.getSemiExp(), nullptr);
    // ASSERT rather than EXPECT, because the next line dereferences the pointer.
    ASSERT_NE(queue.getQueue(), nullptr);
    EXPECT_TRUE(queue.getQueue()->empty());
    EXPECT_FALSE(queue.Attach(missing, true));
    EXPECT_TRUE(queue.Attach(present, true));
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// Pointers taken after the first Build must stay the current ones, so a repeated call may not
// replace the parser, the SemiExp or the queue.
TEST(ParserConfigurationsTest, SecondBuildReturnsTheFirstParser) {
  ConfigParseToConsole console;
  Parser* pConsoleParser = console.Build();
  SemiExp* pConsoleSemi = console.getSemiExp();
  EXPECT_EQ(console.Build(), pConsoleParser);
  EXPECT_EQ(console.getSemiExp(), pConsoleSemi);

  ConfigParseToQueue queue;
  Parser* pQueueParser = queue.Build();
  std::queue<std::string>* pResults = queue.getQueue();
  EXPECT_EQ(queue.Build(), pQueueParser);
  EXPECT_EQ(queue.getQueue(), pResults);
}

}  // namespace
