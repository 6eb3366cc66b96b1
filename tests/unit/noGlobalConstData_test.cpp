// Unit tests of noGlobalConstData: which file-scope statements count as
// non-constant global data, and the exact report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "noGlobalConstData.h"
#include "ruleHarness.h"

namespace {

static const std::string kHeading = "\n---->Non Const Global Data found:\n\t";

struct SourceCase {
  const char* source;
  std::string expected;
};

// In the run the rules before this one have removed the leading line ends.
static void expectReports(const std::vector<SourceCase>& cases) {
  for (const SourceCase& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(reportOf<noGlobalConstData>(c.source, true), c.expected);
  }
}

TEST(NoGlobalConstDataTest, ReportsFileScopeData) {
  expectReports({
      {"int count = 0;\n", kHeading + "  int count = 0 ;\n\t"},
      {"static int total;\n", kHeading + "  static int total ;\n\t"},
      // A "std" qualifier excuses nothing.
      {"std::string name;\n", kHeading + "  std :: string name ;\n\t"},
      {"std::map<int, int> m;\n", kHeading + "  std :: map < int , int > m ;\n\t"},
      {"struct Point p;\n", kHeading + "  struct Point p ;\n\t"},
      // Three tokens are enough; two are not.
      {"a b;\n", kHeading + "  a b ;\n\t"},
      {"x;\n", ""},
      // Every entry in file order, each followed by a line end and a tab.
      {"int a = 1;\nconst int b = 2;\nint c;\n", kHeading + "  int a = 1 ;\n\t  int c ;\n\t"},
  });
}

TEST(NoGlobalConstDataTest, ExcusedStatements) {
  expectReports({
      {"", ""},
      {"const int limit = 10;\n", ""},
      {"int* const p = 0;\n", ""},
      {"void f(int);\n", ""},
      {"int (*fp)(int);\n", ""},
      {"int n = count();\n", ""},
      {"class A;\n", ""},
      {"typedef int Count;\n", ""},
      {"using namespace std;\n", ""},
      {"using Count = int;\n", ""},
      {"#define N 10\n", ""},
      {"#include <string>\n", ""},
      {"int A::count = 0;\n", ""},
      {"A::B::C c;\n", ""},
      // A leading global-scope qualifier has nothing before it: excused, no error.
      {"::count = 1;\n", ""},
      {"::std::string name;\n", ""},
      {"int x;\n::count = 1;\nint y;\n", kHeading + "  int x ;\n\t  int y ;\n\t"},
  });
}

// constexpr is constant; a declaration that names no variable is no data.
TEST(NoGlobalConstDataTest, ConstexprAndTypeDeclarationsAreNoData) {
  expectReports({
      {"static constexpr int N = 1;\n", ""},
      {"constexpr double pi = 3;\n", ""},
      {"struct S;\n", ""},
      {"union U;\n", ""},
      {"enum E;\n", ""},
      {"enum E : int;\n", ""},
      {"enum E : unsigned char;\n", ""},
      {"enum E : std::uint8_t;\n", ""},
      {"namespace abi = __cxxabiv1;\n", ""},
      {"namespace fs = std::filesystem;\n", ""},
      // A variable after the type name is data, with a type keyword or not.
      {"struct P p;\n", kHeading + "  struct P p ;\n\t"},
      {"enum E e;\n", kHeading + "  enum E e ;\n\t"},
      {"union U u, v;\n", kHeading + "  union U u , v ;\n\t"},
      {"enum E : int = 1;\n", kHeading + "  enum E : int = 1 ;\n\t"},
      {"enum E :;\n", kHeading + "  enum E : ;\n\t"},
      {"other S;\n", kHeading + "  other S ;\n\t"},
  });
}

TEST(NoGlobalConstDataTest, NestedStatementsAndBraces) {
  expectReports({
      {"namespace N {\nint x;\nclass A {\n  int y;\n  void f() {\n    int z;\n  }\n};\n}\nint after;\n",
       kHeading + "  int after ;\n\t"},
      {"void f() {\n  if (x) {\n    int a = 1;\n  }\n  int b = 2;\n}\n", ""},
      // The initializer braces are a brace pair; the ";" after them stands alone.
      {"int a[] = {1, 2};\nstruct P q = {1, 2};\n", ""},
      // A "}" with no open brace changes nothing.
      {"}\nint x;\n", kHeading + "  int x ;\n\t"},
      {"void f() {\n}\n}\nint x;\n", kHeading + "  int x ;\n\t"},
  });
}

// A qualifier other than "std", anywhere in the statement (also a ">::"
// after template arguments), makes it a member's definition; a template
// declaration names no variable.
TEST(NoGlobalConstDataTest, MemberDefinitionsAndTemplateDeclarations) {
  expectReports({
      {"std::atomic<bool> Settings::mTerminated;\n", ""},
      {"std::atomic<bool> Settings::mTerminated = false;\n", ""},
      {"std::string ns::Log::name = \"log\";\n", ""},
      {"template <typename T> allocation_function storage<T>::allocate = default_allocate;\n", ""},
      {"template <typename T> T* CommonTest<T>::shared_ = nullptr;\n", ""},
      {"template <size_t size> struct wchar_selector;\n", ""},
      {"template <typename T, int N = 3> union Cell;\n", ""},
      {"template <class T, class P = T*> struct Ptr;\n", ""},
      {"template <> struct hash<Key>;\n", ""},
      {"template struct Holder<int>;\n", ""},
      {"extern template struct Holder<int, 2>;\n", ""},
      // These stay data: qualified by "std" alone, or a variable after the template head.
      {"std::atomic<int> counter;\n", kHeading + "  std :: atomic < int > counter ;\n\t"},
      {"std::vector<std::string> names;\n", kHeading + "  std :: vector < std :: string > names ;\n\t"},
      {"template <typename T> T zero;\n", kHeading + "  template < typename T > T zero ;\n\t"},
      {"template <typename T> struct Box<T> box;\n", kHeading + "  template < typename T > struct Box < T > box ;\n\t"},
      {"struct wchar_selector selector;\n", kHeading + "  struct wchar_selector selector ;\n\t"},
  });
}

// The lines of an #if 0 group up to its #else, #elif or matching #endif are
// not looked at, and their braces move nothing.
TEST(NoGlobalConstDataTest, DisabledGroupsAreNotRead) {
  expectReports({
      {"#if 0\nint example = 1;\n#endif\nint real = 2;\n", kHeading + "  int real = 2 ;\n\t"},
      {"#if 0 // usage\nFoo foo;\nfoo.run();\n#endif\n", ""},
      {"#if (0)\nint example = 1;\n#endif\n", ""},
      {"#if 0\n#ifdef X\nint a;\n#endif\nint b;\n#else\nint c;\n#endif\nint d;\n",
       kHeading + "  int c ;\n\t  int d ;\n\t"},
      {"#if 0\nint a;\n#elif defined(X)\nint b;\n#endif\n", kHeading + "  int b ;\n\t"},
      {"#if 0\nvoid f() {\n#else\nvoid f(int x) {\n#endif\n}\nint after;\n", kHeading + "  int after ;\n\t"},
      {"namespace N {\n#if 0\n}\n#endif\nint inside;\n}\n", ""},
      // Only a condition of 0 disables its group.
      {"#if 1\nint a;\n#endif\n", kHeading + "  int a ;\n\t"},
      {"#if 0 || X\nint a;\n#endif\n", kHeading + "  int a ;\n\t"},
      {"#ifdef ZERO\nint a;\n#endif\n", kHeading + "  int a ;\n\t"},
      {"#if 0\n#endif\n#endif\nint a;\n", kHeading + "  int a ;\n\t"},
  });
}

// The rule removes leading line ends by itself before it counts the tokens.
TEST(NoGlobalConstDataTest, TrimsBeforeCounting) {
  EXPECT_EQ(reportOf<noGlobalConstData>("int a;\nx;\n", false), kHeading + "  int a ;\n\t");
}

TEST(NoGlobalConstDataTest, TestNeverMatches) {
  Toker toker("int a;\nnamespace N {\nint b;\n}\nconst int c = 1;\n", false);
  toker.returnComments(true);
  SemiExp se(&toker);
  se.makeCommentSemiExp(true);
  Parser parser(&se);
  testing::internal::CaptureStdout();
  {
    noGlobalConstData rule(consoleSetting<noGlobalConstData>());
    parser.addRule(&rule);
    while (se.get())
      EXPECT_FALSE(parser.parse()) << se.show();
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), kHeading + "  int a ;\n\t");
}

}  // namespace
