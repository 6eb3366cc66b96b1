// The names the layout-keeping annotation gives the bodies it traces, and
// the depth of each among traced bodies: one line per snippet, the names in
// the order of the bodies, a nested one as "name/2".
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "layoutMacros.h"
#include "layoutTokens.h"
#include "traceInsertionPoints.h"

namespace {

std::string namesOf(layoutTokens& tokens, const std::string& source) {
  layoutMacros macros;
  macros.addDirectives(source, tokens.directiveSpans());
  macros.settle();
  const std::vector<std::size_t> branches = tokens.branchStarts();
  traceInsertionPoints points(tokens, macros, branches);
  std::string names;
  for (const traceInsertion& insertion : points.find()) {
    names += names.empty() ? "" : " | ";
    names += insertion.name;
    if (insertion.nesting > 1)
      names += "/" + std::to_string(insertion.nesting);
  }
  return names;
}

std::string namesOf(const std::string& source) {
  layoutTokens tokens(source);
  return namesOf(tokens, source);
}

struct NameCase {
  const char* source;
  const char* names;
};

// Each case twice: with the tokens all held, and held two at a time in
// blocks of two, so that the walk's every look back or ahead reads a block
// again.
void expectNames(const std::vector<NameCase>& cases) {
  for (const NameCase& c : cases) {
    const std::string source = c.source;
    layoutTokens held(source);
    EXPECT_EQ(c.names, namesOf(held, source)) << source;
    layoutTokens fewHeld(source, 1, 2);
    EXPECT_EQ(c.names, namesOf(fewHeld, source)) << "blocks of two: " << source;
  }
}

}  // namespace

TEST(TraceNames, AMacroAfterTheParametersKeepsTheBodyToItsFunction) {
  expectNames({
      {"const char* E::what() const NOEXCEPT { return s; }\nint next() { return 1; }\n", "what | next"},
      {"#define NOEXCEPT noexcept\nconst char* E::what() const NOEXCEPT { return s; } int next() { }\n",
       "what | next"},
      {"void f() NOEXCEPT OVERRIDE { } void g() FMT_NOEXCEPT override final { }\n", "f | g"},
      {"void f() GTEST_LOCK_EXCLUDED_(mutex_) { } void g() throw() { } void h() __attribute__((cold)) { }\n",
       "f | g | h"},
      {"auto f() NOEXCEPT -> int { return 1; } void g() const & NOEXCEPT { }\n", "f | g"},
      {"void f() NOEXCEPT_IF(x) override { } void g() LOCKS(a) LOCKS(b) { }\n", "f | g"},
      // Macros in front: the declaration after them has the name.
      {"DEFINE_METHOD(A, B)\nDEFINE_METHOD(C, D)\nvoid Repeater::Start(const E& e) { }\n", "Start"},
      {"EXPORT(x) DWORD Build(int n) { } API(y) Foo::Foo(int n) : v(n) { }\n", "Build | Foo"},
      // A word the macro catalogue knows to be no specifier: no body.
      {"#define KIND int\nFoo f() KIND { }\nint next() { }\n", "next"},
      // Not spelled as a macro: in doubt the brace is left alone, yet the
      // next function keeps its name.
      {"void f() my_noexcept { return; }\nint next() { return 1; }\n", "next"},
  });
}

TEST(TraceNames, AnInitializationListDoesNotRenameAConstructor) {
  expectNames({
      {"D::D(D&& rhs) NOEXCEPT : buf(rhs.buf) { }\n", "D"},
      {"D::D(D&& rhs) NOEXCEPT OTHER : buf(rhs.buf), size{rhs.size} { }\n", "D"},
      {"D::D(int n) : Base(n), buf(new char[n]) { }\nD::~D() { }\n", "D | ~D"},
      {"struct S { S(int n) NOEXCEPT : v(n) { } int v; };\n", "S"},
      {"D::D() try : buf(0) { } catch (...) { }\n", "D"},
  });
}

TEST(TraceNames, ExplicitSpecializationsAreTracedWithTheirArguments) {
  expectNames({
      {"template <> int size_of<double>() { return 8; }\n", "size_of<double>"},
      {"template <> std::string name_of<std::pair<int, long>>(int x) { return {}; }\n",
       "name_of<std::pair<int, long>>"},
      {"template <> int Box<char>::get() const { return 2; }\n", "get"},
      {"template <class T> T* make() { return new T(); }\n", "make"},
      // Not a specialization: the template arguments of a type.
      {"std::vector<int> values(3);\nstd::map<int, int> build(int n) { }\n", "build"},
  });
}

// A function-like macro's head is named with its arguments, spelled with a
// blank after each comma and none elsewhere, cut to 120 bytes.
TEST(TraceNames, MacroHeadsAreNamedWithTheirArguments) {
  const std::string longArgument(200, 'a');
  EXPECT_EQ("T(" + longArgument.substr(0, 115) + "...", namesOf("T(" + longArgument + ") { f(); }\n"));
  // not inside a UTF-8 sequence: "\xC3\xA4" is one letter
  std::string umlauts = "T(";
  for (int count = 0; count < 100; ++count)
    umlauts += "\xC3\xA4";
  EXPECT_EQ(umlauts.substr(0, 116) + "...", namesOf(umlauts + ") { f(); }\n"));
  expectNames({
      {"TEST(Suite, Name) { EXPECT_EQ(1, 1); }\nTEST_F(Fixture,Case) {\n  run();\n}\n",
       "TEST(Suite, Name) | TEST_F(Fixture, Case)"},
      {"TEST_CASE(\"vectors can be sized\", \"[vector]\") { REQUIRE(v.size() == 0); }\n",
       "TEST_CASE(\"vectors can be sized\", \"[vector]\")"},
      {"TEST_P(  Suite /* a comment */ ,\n  Name ) { if (x) { } }\n", "TEST_P(Suite, Name)"},
      {"BENCHMARK(f)->Range(8, 64); BM(sort) { for (;;) { } }\n", "BM(sort)"},
      {"TEST(A, B) { auto l = [] { return 1; }; l(); }\n", "TEST(A, B) | lambda/2"},
      // A constructor in its class is no macro head.
      {"class Widget { Widget(int n) { } };\n", "Widget"},
      // Braces that hold no statement are a list; braces after a macro that
      // the catalogue knows as no function head are left alone.
      {"TABLE(primes) { 2, 3, 5 };\nEMPTY(x) { }\n", ""},
      {"#define DECLARE(n) struct n\nDECLARE(Foo) { int x; };\n", ""},
      {"#define LIST(n) static const int n[] =\nLIST(p) { f(); }\n", ""},
      // Inside a function a name and a parenthesis before a brace belong to
      // a macro or a control statement: no body.
      {"#define IF_CONSTEXPR if constexpr\nvoid f() { IF_CONSTEXPR (true) { g(); } FOREACH(x, v) { h(); } }\n", "f"},
  });
}

TEST(TraceNames, NestedBodiesCountTheTracedBodiesAroundThem) {
  expectNames({
      {"int f() { auto g = [] { auto h = [] { }; }; struct L { void m() { } }; return 0; }\n",
       "f | lambda/2 | lambda/3 | m/2"},
      {"struct S { void a() { } void b() { [] { }(); } };\n", "a | b | lambda/2"},
      {"constexpr int f() { return [] { return 1; }(); } void g() { }\n", "g"},
  });
}

TEST(TraceNames, ConstantsSpelledThroughMacrosAreLeftAlone) {
  expectNames({
      // defined among the sources, also through another macro
      {"#define CE constexpr\n#define INLINE_CE CE inline\nINLINE_CE int f() { return 1; } int g() { }\n", "g"},
      {"# define SHAPE_CONSTEVAL consteval\nSHAPE_CONSTEVAL int f() { return 1; }\n", ""},
      // not defined there: the name tells
      {"FMT_CONSTEXPR int f() { return 1; }\nJKJ_CONSTEXPR20 int g() { }\nFMT_CONSTEXPR20 S::S() : v(0) { }\n", ""},
      // export macros keep their functions traced
      {"#define TINYXML2_LIB __declspec(dllexport)\nTINYXML2_LIB int f() { }\nclass TINYXML2_LIB N { int g() { } };\n",
       "f | g"},
      {"#define LIB_API\nLIB_API int f() { } UNKNOWN_API void g() { }\n", "f | g"},
  });
}

TEST(TraceNames, LambdasThatAConstantExpressionCallsAreLeftAlone) {
  expectNames({
      {"auto add = [](int a, int b) { return a + b; };\nstatic_assert(add(1, 2) == 3, \"\");\n", ""},
      {"auto twice = [](int x) { return 2 * x; };\nconstexpr int four = twice(2);\n", ""},
      {"auto size = [] { return 3; };\nstd::array<int, size()> slots;\n", ""},
      {"auto outer = [] { auto inner = [] { return 1; }; return inner(); };\nstatic_assert(outer() == 1, \"\");\n"
       "void f() { }\n",
       "f"},
      {"void f() { auto sq = [](int x) { return x * x; }; static_assert(sq(2) == 4, \"\"); }\n", "f"},
      // used nowhere such: traced
      {"auto add = [](int a, int b) { return a + b; };\nint three = add(1, 2);\n", "lambda"},
      // a member's initializer may be constant-evaluated
      {"struct S { int v = [] { return 1; }(); };\n", ""},
  });
}

namespace {

// Whether the source defines a global allocation function, and how many
// bodies it traces.
std::pair<bool, std::size_t> allocationOf(const std::string& source) {
  layoutTokens tokens(source);
  layoutMacros macros;
  macros.settle();
  const std::vector<std::size_t> branches;
  traceInsertionPoints points(tokens, macros, branches);
  const std::size_t traced = points.find().size();
  return std::make_pair(points.definesAllocationFunctions(), traced);
}

}  // namespace

TEST(TraceNames, GlobalAllocationFunctionsAreFoundAndNotTraced) {
  const std::pair<bool, std::size_t> ownAndUntraced(true, 0);
  EXPECT_EQ(ownAndUntraced, allocationOf("void* operator new(std::size_t n) { return malloc(n); }\n"));
  EXPECT_EQ(ownAndUntraced, allocationOf("void operator delete[](void* p) noexcept { free(p); }\n"));
  EXPECT_EQ(ownAndUntraced,
            allocationOf("extern \"C++\" { void operator delete(void* p, std::size_t) noexcept { free(p); } }\n"));
  // a member's is no global one; it is traced
  const std::pair<bool, std::size_t> memberTraced(false, 1);
  EXPECT_EQ(memberTraced, allocationOf("struct Pool { void* operator new(std::size_t n) { return get(n); } };\n"));
  // a replacement malloc would call itself through its tracer
  const std::pair<bool, std::size_t> untraced(false, 0);
  EXPECT_EQ(untraced, allocationOf("extern \"C\" void* malloc(size_t n) { return arena(n); }\n"));
}
