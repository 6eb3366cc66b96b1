// Unit tests of CtorInitialzationRule: constructors with parameters and no
// initialization list, inside and outside their class, and the exact report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CtorInitialzationRule.h"
#include "ruleHarness.h"

namespace {

static const std::string kHeading =
    "\n---->MISSING initialization lists on all non-default constructors:\n\t";
static const std::string kClassX = "class X : public Base {\n";

struct SourceCase {
  std::string source;
  std::string expected;
};

// The rule trims the leading line ends by itself.
static void expectReports(const std::vector<SourceCase>& cases) {
  for (const SourceCase& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(reportOf<CtorInitialzationRule>(c.source, false), c.expected);
  }
}

TEST(CtorInitialzationRuleTest, ConstructorsInTheClass) {
  expectReports({
      {kClassX + "  X(int a) {\n  }\n};\n", kHeading + "  X ( int a ) {\n"},
      {kClassX + "  X(int a) : m(a) {\n  }\n};\n", ""},
      {kClassX + "  X(int a);\n};\n", ""},
      {kClassX + "  X() {\n  }\n};\n", ""},
      // Five tokens are the least the test looks at; four are too few.
      {kClassX + "  X(a) {\n", kHeading + "  X ( a ) {\n"},
      {kClassX + "  X(a{\n", ""},
      // "public :" is left out of the record; any other label keeps its word.
      {kClassX + "public:\n  X(int a) {\n", kHeading + "  X ( int a ) {\n"},
      {kClassX + "private:\n  X(int a) {\n", kHeading + "  private X ( int a ) {\n"},
      // A comment ends the semi-expression before the list on the next line:
      // the record waits for what follows, and the list withdraws it.
      {kClassX + "  X(int a) // note\n    : m(a) {\n", ""},
      {kClassX + "  X(int a) // note\n  {\n  }\n", kHeading + "  X ( int a ) // note\n"},
      // A comment holding "class" as the last token stores nothing.
      {kClassX + "  X(int a) // a class\n", kHeading + "  X ( int a ) // a class\n"},
  });
}

TEST(CtorInitialzationRuleTest, BaseInitializersAreNotConstructors) {
  expectReports({
      {"class B {\n};\nclass D : public B {\npublic:\n  D(int a) : B(a) { }\n};\n", ""},
      {"class B {\n};\nclass D : public B {\n  D(int a, int b) : B(a), m(b) {\n  }\n};\n", ""},
      {"class B {\n};\nD::D(int a) : B(a) {\n}\n", ""},
  });
}

TEST(CtorInitialzationRuleTest, WhichNamesCount) {
  expectReports({
      // Names persist through the file, with no notion of scope.
      {"class X;\nX(int a) {\n", kHeading + "  X ( int a ) {\n"},
      {"class A {\n};\nclass B {\n  B(int b) {\n", kHeading + "  B ( int b ) {\n"},
      {"class X;\nclass X {\n  X(int a) {\n", kHeading + "  X ( int a ) {\n"},
      // Only a name seen earlier counts.
      {"X(int a) {\n}\nclass X {\n};\n", ""},
      // "class" is found inside a token, case-sensitively.
      {"subclass Y {\n  Y(int a) {\n", kHeading + "  Y ( int a ) {\n"},
      {"Class Y {\n  Y(int a) {\n", ""},
      // A template parameter is no class name, and its statement is tested.
      {"template <class T> X<T>::X(T a) {\n", ""},
      {"class X;\ntemplate <class T> X<T>::X(T a) {\n", kHeading + "  template < class T > X < T >:: X ( T a ) {\n"},
      // Only a name is stored after a token holding "class"; the statement is
      // still not tested, and later "( (" or ") (" are no constructors.
      {"myclass (int a) {\n  if ((a)) {\n", ""},
      {"f(\"class|struct %name%\")\n;\nx) (y) {\n", ""},
      {"class X;\nmyclass (X(int a)) {\nX(int a) {\n", kHeading + "  X ( int a ) {\n"},
      // Any name kept counts, of one character or many, the first of several.
      {"class A {\n  A(int a) {\n", kHeading + "  A ( int a ) {\n"},
      {"class Alpha {\n};\nclass Be {\n};\nclass G {\n  Alpha(int a) {\n  G(int g) {\n",
       kHeading + "  Alpha ( int a ) {\n\t  G ( int g ) {\n"},
  });
}

TEST(CtorInitialzationRuleTest, ConstructorsOutsideTheClass) {
  expectReports({
      {"X::X(int a) {\n}\n", kHeading + "  X :: X ( int a ) {\n"},
      {"X::X(int a) : m(a) {\n}\n", ""},
      {"X::X() {\n}\n", ""},
      {"X::~X() {\n}\n", ""},
      {"void X::f(int a) {\n}\n", ""},
      {"N::X::X(int a) {\n}\n", ""},
      // The list search starts at index 5: an earlier ":" does not count.
      {"public:\nX::X(int a) {\n}\n", kHeading + "  X :: X ( int a ) {\n"},
      // Short or unqualified openings read nothing out of range.
      {"::X::X(int a) {\n", ""},
      {"X::X(", ""},
      {"X::X(a", kHeading + "  X :: X ( a\n"},
      {"", ""},
  });
}

// Constructors as real code writes them: lists after a line end or a
// comment, parameter lists cut by a comment or a braced default argument,
// defaulted constructors, template parameters, structs.
TEST(CtorInitialzationRuleTest, ConstructorsOfRealCode) {
  const std::string base = "class Base {\n};\n";
  expectReports({
      {base + "class X : public Base {\n  X(int a)\n      : Base(a) {}\n};\n", ""},
      {base + "class State : public Base {\n  explicit State(int op) noexcept\n      : Base(op) {}\n};\n", ""},
      {base + "class X {\n  X(long a)\n      : m(new Base(a)) {}\n};\n", ""},
      {"X::X(char a) // note\n    : m(a) {\n}\n", ""},
      {kClassX + "  X(int a, // the a\n    int b)\n    : m(a) {}\n", ""},
      {kClassX + "  X(int a, // the a\n    int b);\n", ""},
      {kClassX + "  X(const X& /* other */)\n      // says why\n      : m(1) {}\n", ""},
      {"class FileInfo {\n  FileInfo(std::string f0 = {}) : file0(f0) {}\n};\n", ""},
      {"class Map {\n  Map(int n, Hash h = {}, Eq e = Eq()) -> Map<int>;\n};\n", ""},
      {kClassX + "#if A\n  X(long v) noexcept\n#else\n  X(int v)\n#endif\n      : w(v) {}\n", ""},
      {"Y::Y(const Y&) = default;\n", ""},
      {"Y::Y(Y&&) noexcept = default;\n", ""},
      {"Y::Y(int) = delete;\n", ""},
      {"template <class ShiftAmountType>\nint shift(int a) {\n  if (ShiftAmountType(a) < 3) {\n", ""},
      {"template <class MockClass>\nclass NiceMock : public MockClass {\n  NiceMock(int a)\n      : MockClass(a) {}\n};\n",
       ""},
      {base + "void f(int b) {\n  if (Base(1) == b) {\n", ""},
      {"class day {\n};\nstruct date {\n  date f(int d) {\n    return {m, chrono::day(unsigned(d))}\n", ""},
      {"#if 0\nclass Old {\n  Old(int a) {}\n};\n#endif\n", ""},
      // A struct name is a class name, but one used as a function or a
      // type's name is no constructor.
      {"struct stat st;\nvoid h() {\n  if (stat(path, &st) == 0) {\n", ""},
      {"struct hash;\nstruct Impl {\n  static size_t hash(const void* p, size_t n) {\n", ""},
      {"struct B {\n  B(int a) noexcept : B(a, 0) {}\n", ""},
      // These stay findings.
      {"struct S {\n  S(int a) {}\n};\n", kHeading + "  S ( int a ) {\n"},
      {"struct S {\n  constexpr explicit S(Tag) noexcept { }\n};\n", kHeading + "  constexpr explicit S ( Tag ) noexcept {\n"},
      {"template <class T> class Box {\n  Box(T a) {}\n};\n", kHeading + "  Box ( T a ) {\n"},
      {"class FileInfo {\n  FileInfo(std::string f0 = {}) {}\n};\n", kHeading + "  FileInfo ( std :: string f0 = {\n"},
      {kClassX + "  X(int a, // the a\n    int b) {}\n", kHeading + "  X ( int a , // the a\n"},
      {kClassX + "  GTEST_API_ X(int a) {}\n", kHeading + "  GTEST_API_ X ( int a ) {\n"},
      {kClassX + "  explicit(false) X(int a) {}\n", kHeading + "  explicit ( false ) X ( int a ) {\n"},
      {kClassX + "  [[nodiscard]] X(int a) {}\n", kHeading + "  [ [ nodiscard ] ] X ( int a ) {\n"},
      {kClassX + "  template <class T> requires (sizeof(T) > 1) X(T a) {}\n",
       kHeading + "  template < class T > requires ( sizeof ( T ) > 1 ) X ( T a ) {\n"},
      {"class Action;\nclass name##Action {\n  name##Action(const name##Action&) noexcept {}\n",
       kHeading + "  name ## Action ( const name ## Action & ) noexcept {\n"},
      {"X::X(int a) // note\n{\n}\n", kHeading + "  X :: X ( int a ) // note\n"},
  });
}

TEST(CtorInitialzationRuleTest, ReportListsEveryRecordInOrder) {
  expectReports({
      {kClassX + "  X(int a) {\n  }\n  X(long b) {\n  }\n};\nX::X(short c) {\n}\n",
       kHeading + "  X ( int a ) {\n\t  X ( long b ) {\n\t  X :: X ( short c ) {\n"},
  });
}

// Records what the rules after this one see, line ends shown as "\\n".
class TokenProbe : public IRule {
public:
  explicit TokenProbe(std::vector<std::string>& seen) : seenTexts(seen) {}
  bool doTest(ITokCollection* pTc) override {
    std::string text;
    for (int i = 0; i < pTc->length(); ++i)
      text += ((*pTc)[i] == "\n" ? std::string("\\n") : (*pTc)[i]) + "|";
    seenTexts.push_back(text);
    return false;
  }

private:
  std::vector<std::string>& seenTexts;
};

TEST(CtorInitialzationRuleTest, LaterRulesSeeTheEditedSemiExpression) {
  Toker toker("class X {\npublic:\n  X(int a) {\n  }\npublic:\n  int m;\n};\n", false);
  toker.returnComments(true);
  SemiExp se(&toker);
  se.makeCommentSemiExp(true);
  Parser parser(&se);
  std::vector<std::string> seen;
  testing::internal::CaptureStdout();
  {
    CtorInitialzationRule rule(consoleSetting<CtorInitialzationRule>());
    TokenProbe probe(seen);
    parser.addRule(&rule);
    parser.addRule(&probe);
    while (se.get())
      parser.parse();
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), kHeading + "  X ( int a ) {\n");
  // Every semi-expression loses its leading line ends; the recorded one also
  // loses its "public" and ":", which uncovers the line end after them.
  const std::vector<std::string> expected = {
      "class|X|{|",      "\\n|X|(|int|a|)|{|", "}|", "public|:|\\n|int|m|;|",
      "}|",              ";|",                 "",
  };
  EXPECT_EQ(seen, expected);
}

}  // namespace
