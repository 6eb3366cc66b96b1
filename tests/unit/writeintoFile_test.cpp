// Unit tests of writeintoFile: the annotated text built from source text, the
// function-body test, and writing the copy.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ruleHarness.h"
#include "writeintoFile.h"

namespace {

// The block starts and ends with an empty line and each include has one leading space; the cases
// compare it byte for byte, so this spacing is part of the expectation.
const char* const kBlock = "\n #include\"../Helper/tracer.h\"\n #include\"../Helper/OverloadNewAndDelete.h\"\n\n";

// Each call builds its own rule, so every case starts with no include block placed yet. The toker
// feeds the semi-expression, which feeds the parser, and the rule gathers the text piece by piece
// until the source runs out.
std::string annotated(const std::string& source) {
  writeintoFile rule("a.cpp", ".");
  Toker toker(source, false);
  toker.returnComments(true);
  SemiExp se(&toker);
  se.makeCommentSemiExp(true);
  Parser parser(&se);
  parser.addRule(&rule);
  while (se.get())
    parser.parse();
  return rule.getAnnotatedText();
}

struct TextCase {
  const char* source;
  std::string expected;
};

// EXPECT, not ASSERT, lets the remaining cases run after a mismatch, and the trace names the
// source that caused it.
void expectAnnotated(const std::vector<TextCase>& cases) {
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(annotated(c.source), c.expected);
  }
}

TEST(WriteintoFileTest, AngleIncludesComeOutWhole) {
  // A whole include starts at column zero, while other lines get two spaces of indent and a space
  // between tokens, which would turn <sys/stat.h> into a path that no longer names the header.
  expectAnnotated({
      {"#include <sys/stat.h>\n", "#include <sys/stat.h>\n"},
      {"#include <string>\n", "#include <string>\n"},
      {"\n\n  #  include <a/b/c.h>\n", "#include <a/b/c.h>\n"},
      {"#include <vector> // why\n", "#include <vector> // why\n \n"},
      {"#include <map> extra tokens\n", "#include <map> extra tokens\n"},
      // The tokens up to the first ">" after the first "<" make the name.
      {"#include <a> <b>\n", "#include <a> < b >\n"},
      // No ">" after the "<", quoted includes and other lines with "<" and
      // ">" are plain lines.
      {"#include <\n", "  # include <\n"},
      {"#include <open\n", "  # include < open\n"},
      {"#include \"local.h\"\n", "  # include \"local.h\"\n"},
      {"#if A < B && C > D.h\n", "  # if A < B && C > D . h\n"},
      {"#define include <x.h>\n", "  # define include < x . h >\n"},
      // An include never takes the include block.
      {"#include <string>\nint f() {", std::string("#include <string>\n") + kBlock + "  int f ( ) {\n"},
  });
}

// The block goes above the line holding the first brace, not right before the brace, and only
// once: in the third case struct S takes it and g gets just a tracer line. A source without a
// brace gets no block.
TEST(WriteintoFileTest, IncludeBlockGoesBeforeTheFirstBraceWithItsOwnLineEnd) {
  expectAnnotated({
      {"int f() {\n}\n", std::string(kBlock) + "  int f ( ) {\n  }\n \n"},
      {"#ifdef __cplusplus\nextern \"C\" {\n#endif\n",
       std::string("  # ifdef __cplusplus\n") + kBlock + "  extern \"C\" {\n  # endif\n"},
      {"int a;\nstruct S {\n  int g() {",
       std::string("  int a ;\n") + kBlock + "  struct S {\n  int g ( ) {\ntracer t1(\"g\");\n"},
      {"int declared(int n);\n", "  int declared ( int n ) ;\n \n"},
  });
}

// The tracer takes the token before the first "(": for "Foo::Foo(int n) : v(n) {" that is Foo, not
// v. When that token is a control keyword, no line is added.
TEST(WriteintoFileTest, TracerLinesOpenFunctionBodiesOnly) {
  const std::vector<std::pair<const char*, std::string>> bodies = {
      {"int Foo::bar(int n) const {", "  int Foo :: bar ( int n ) const {\ntracer t1(\"bar\");\n"},
      {"Foo::Foo(int n) : v(n) {", "  Foo :: Foo ( int n ) : v ( n ) {\ntracer t1(\"Foo\");\n"},
      {"~Foo() {", "  ~ Foo ( ) {\ntracer t1(\"Foo\");\n"},
      {"int& operator[](int i) {", "  int & operator [ ] ( int i ) {\ntracer t1(\"]\");\n"},
      {"int a[sizeof(int)] = {", "  int a [ sizeof ( int ) ] = {\ntracer t1(\"sizeof\");\n"},
      {"} else if (x) {", "  }\n  else if ( x ) {\n"},
      {"if (x) {", "  if ( x ) {\n"},
      {"for (;;) {", "  for ( ;\n  ;\n  ) {\n"},
      {"while (x) {", "  while ( x ) {\n"},
      {"switch (x) {", "  switch ( x ) {\n"},
      {"catch (int e) {", "  catch ( int e ) {\n"},
      // A "(" first on its line has no name before it.
      {"(x) {", "  ( x ) {\n"},
      {"else {", "  else {\n"},
      {"do {", "  do {\n"},
      {"try {", "  try {\n"},
      {"class A : public B {", "  class A : public B {\n"},
      {"f(x) = 1;", "  f ( x ) = 1 ;\n"},
      {"// f() {", "  // f() {\n"},
  };
  for (const auto& body : bodies) {
    SCOPED_TRACE(body.first);
    // The struct's brace comes first to use up the include block; the first brace of a source gets
    // the block but no tracer line, even when it opens a function.
    std::string text = annotated(std::string("struct S {\n") + body.first);
    EXPECT_EQ(text, std::string(kBlock) + "  struct S {\n" + body.second);
    // The same with no line end in front: then a "(" can come first.
    text = annotated(std::string("struct S {") + body.first);
    EXPECT_EQ(text, std::string(kBlock) + "  struct S {\n" + body.second);
  }
}

TEST(WriteintoFileTest, KeywordTableIsExactAndCaseSensitive) {
  writeintoFile rule("a.cpp", ".");
  for (const char* word : {"for", "while", "switch", "if", "catch"})
    EXPECT_TRUE(rule.isSpecialKeyWord(word)) << word;
  // "iff" would pass a prefix match and "If" one that ignores case. The words else, do and try are
  // not in the table, yet their blocks get no tracer, having no "(" before the brace.
  for (const char* word : {"If", "FOR", "else", "do", "try", "", "iff"})
    EXPECT_FALSE(rule.isSpecialKeyWord(word)) << word;
}

TEST(WriteintoFileTest, WritesTheWholeTextOnceOrFailsNamingThePath) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("writeintoFile-test-" + std::to_string(getpid()));
  // Clears what an earlier process with the same id may have left.
  std::filesystem::remove_all(folder);
  // Makes the folder and, inside it, a directory named taken.cpp, so that no file can be opened
  // for writing under that name.
  std::filesystem::create_directories(folder / "taken.cpp");
  // The temporary stream closes at the end of this statement, so the old text is on disk before
  // the rule writes. It has 44 bytes against 33 new ones: without truncation, 11 old bytes would
  // trail the copy.
  std::ofstream(folder / "a.cpp") << "old content that is longer than the new one\n";

  writeintoFile rule("a.cpp", folder.string());
  Toker toker("#include <string>\n#include <map>\n", false);
  SemiExp se(&toker);
  Parser parser(&se);
  parser.addRule(&rule);
  while (se.get())
    parser.parse();
  rule.writeFile();
  std::ifstream in(folder / "a.cpp");
  std::ostringstream written;
  written << in.rdbuf();
  EXPECT_EQ(written.str(), "#include <string>\n#include <map>\n");

  writeintoFile blocked("taken.cpp", folder.string());
  try {
    blocked.writeFile();
    // Without this, a writeFile that returned normally would let the test pass.
    ADD_FAILURE() << "no error for a copy that cannot be written";
  } catch (const std::exception& ex) {
    EXPECT_EQ(std::string(ex.what()), "can't write " + (folder / "taken.cpp").string());
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
