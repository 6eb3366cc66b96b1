// Layout-keeping annotation: which braces get a tracing statement, the
// escaping of names and paths, and that the additions are all that changes.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "layoutAnnotator.h"
#include "layoutScanner.h"
#include "layoutTokens.h"

namespace {

const std::string runtimeIncludes = "#include <stylewarden/tracer.h>\n#include <stylewarden/OverloadNewAndDelete.h>\n";
const std::string prefixOfDemo = runtimeIncludes + "#line 1 \"/src/demo.cpp\"\n";

// The annotated copy of source without its prefix.
std::string copyOf(const std::string& source) {
  const std::string annotated = layoutAnnotator("/src/demo.cpp").annotate(source);
  EXPECT_EQ(prefixOfDemo, annotated.substr(0, prefixOfDemo.size()));
  return annotated.substr(prefixOfDemo.size());
}

// In an expected copy, @name@ stands for the tracing statement of name,
// @2|name@ for that of a body inside another traced body, and so on.
std::string expand(const std::string& expected) {
  std::string result;
  std::size_t at = 0;
  for (std::size_t open = expected.find('@'); open != std::string::npos; open = expected.find('@', at)) {
    const std::size_t close = expected.find('@', open + 1);
    std::string name = expected.substr(open + 1, close - open - 1);
    std::string number;
    const std::size_t bar = name.find('|');
    if (bar != std::string::npos) {
      number = name.substr(0, bar);
      name.erase(0, bar + 1);
    }
    result += expected.substr(at, open - at);
    result += "::stylewarden::tracer stylewarden__tracer" + number + "(\"" + name + "\");";
    at = close + 1;
  }
  return result + expected.substr(at);
}

struct InsertionCase {
  const char* source;
  const char* expected;
};

void expectCopies(const InsertionCase* first, const InsertionCase* last) {
  for (const InsertionCase* at = first; at != last; ++at)
    EXPECT_EQ(expand(at->expected), copyOf(at->source)) << at->source;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TEST(LayoutAnnotator, RefusesBracesWhereAStatementWouldNotCompile) {
  const InsertionCase cases[] = {
      // preprocessor directives, continued lines included
      {"#define BODY() { return 1; }\n", "#define BODY() { return 1; }\n"},
      {"#define BODY(x) \\\n  int f() { return x; }\nint g() { return 1; }\n",
       "#define BODY(x) \\\n  int f() { return x; }\nint g() {@g@ return 1; }\n"},
      {"  # /* spans\n lines */ define F() { }\n", "  # /* spans\n lines */ define F() { }\n"},
      // a lone carriage return ends a line, as a compiler reads it; so do
      // digraph directives start one
      {"int x;\r#define F(a) { a, a }\nint g() { return 1; }\n",
       "int x;\r#define F(a) { a, a }\nint g() {@g@ return 1; }\n"},
      {"int x; // note\r#define F(a) { a, a }\r\n#define G(a) \\\r{ a }\rint g() { }\n",
       "int x; // note\r#define F(a) { a, a }\r\n#define G(a) \\\r{ a }\rint g() {@g@ }\n"},
      {"int x;  \r  #define F(a) { a, a }\nint g() { }\n", "int x;  \r  #define F(a) { a, a }\nint g() {@g@ }\n"},
      {"%:define INIT(x) { x, x }\nint v<:2:> = INIT(1); int f() <% return 0; %> int g() { }\n",
       "%:define INIT(x) { x, x }\nint v<:2:> = INIT(1); int f() <% return 0; %> int g() {@g@ }\n"},
      {"std::vector<::Foo> make() { }\n", "std::vector<::Foo> make() {@make@ }\n"},
      // a macro with arguments between a declarator and its braced list
      {"#define ALIGNED(n) __attribute__((aligned(n)))\nint t[2] ALIGNED(16) {1, 2};\n",
       "#define ALIGNED(n) __attribute__((aligned(n)))\nint t[2] ALIGNED(16) {1, 2};\n"},
      {"int t[2] ALIGN_TO(16) {1, 2}; Point p ALIGN_TO(8) {1, 2}; Handler (*fp)(int) {nullptr};\n",
       "int t[2] ALIGN_TO(16) {1, 2}; Point p ALIGN_TO(8) {1, 2}; Handler (*fp)(int) {nullptr};\n"},
      // a head that the preprocessor chooses
      {"#if A\nint table[2]\n#else\nint table(int i)\n#endif\n{1, 2};\n",
       "#if A\nint table[2]\n#else\nint table(int i)\n#endif\n{1, 2};\n"},
      {"#ifndef A\nPoint origin\n#elif B\nPoint origin()\n#endif\n{1, 2};\n",
       "#ifndef A\nPoint origin\n#elif B\nPoint origin()\n#endif\n{1, 2};\n"},
      // comments and literals
      {"// void f() {\n/* void g() { */ int h() { return '}'; }\n",
       "// void f() {\n/* void g() { */ int h() {@h@ return '}'; }\n"},
      {"const char* s = \"void f() {\\\"\"; int g() { return 0; }\n",
       "const char* s = \"void f() {\\\"\"; int g() {@g@ return 0; }\n"},
      {"auto r = R\"x(f() { )\" )x\"; auto u = u8R\"(g() {)\"; int h() { return 0; }\n",
       "auto r = R\"x(f() { )\" )x\"; auto u = u8R\"(g() {)\"; int h() {@h@ return 0; }\n"},
      {"auto c = u'{'; auto w = L'{'; auto s = U\"{\"_sv; int f() { return 1'000'000; } int g() { return 0; }\n",
       "auto c = u'{'; auto w = L'{'; auto s = U\"{\"_sv; int f() {@f@ return 1'000'000; } int g() {@g@ return 0; }\n"},
      // unclosed parentheses or brackets
      {"void f() { g({1, 2}); h(a, [](int x) { return x; }); }\n",
       "void f() {@f@ g({1, 2}); h(a, [](int x) { return x; }); }\n"},
      {"int a[sizeof(int)] = {1};\n", "int a[sizeof(int)] = {1};\n"},
      // braced initializers
      {"Foo x(1), y{2};\n", "Foo x(1), y{2};\n"},
      {"Foo::Foo(int a) : x{a}, y{2} {}\n", "Foo::Foo(int a) : x{a}, y{2} {@Foo@}\n"},
      {"Foo::Foo(int a) : Base<int>{a}, y(f(a)) {}\n", "Foo::Foo(int a) : Base<int>{a}, y(f(a)) {@Foo@}\n"},
      {"std::vector<int> v = {f(1), 2}; int g() { return {}; }\n",
       "std::vector<int> v = {f(1), 2}; int g() {@g@ return {}; }\n"},
      // class, struct, union, enum and namespace bodies
      {"struct S { void f() {} };\n", "struct S { void f() {@f@} };\n"},
      {"class C : public B<decltype(f())> { };\n", "class C : public B<decltype(f())> { };\n"},
      {"union U { int i; }; enum class E : int { A = sizeof(int) };\n",
       "union U { int i; }; enum class E : int { A = sizeof(int) };\n"},
      {"namespace n { int f() { return 1; } }\n", "namespace n { int f() {@f@ return 1; } }\n"},
      {"template <class T> struct W<T, decltype(g(T()))> { };\n",
       "template <class T> struct W<T, decltype(g(T()))> { };\n"},
      // constexpr and consteval functions with all they hold, if constexpr
      {"constexpr int sq(int x) { return x * x; }\n", "constexpr int sq(int x) { return x * x; }\n"},
      {"consteval int one() { return 1; }\n", "consteval int one() { return 1; }\n"},
      {"constexpr int g() { auto h = [](int x) { return x; }; return h(1); }\n",
       "constexpr int g() { auto h = [](int x) { return x; }; return h(1); }\n"},
      {"struct L { constexpr L(int v) : v(v) {} int v; };\n", "struct L { constexpr L(int v) : v(v) {} int v; };\n"},
      {"void f() { if constexpr (true) { g(); } }\n", "void f() {@f@ if constexpr (true) { g(); } }\n"},
      // lambdas where a constant expression is needed: enumerators, case
      // labels, constinit, and what may be an integral constant
      {"enum E { A = [] { return 1; }() }; enum class F : int { B = [] { return 2; }() };\n",
       "enum E { A = [] { return 1; }() }; enum class F : int { B = [] { return 2; }() };\n"},
      {"int f(int x) { switch (x) { case [] { return 2; }(): return 1; } return 0; }\n",
       "int f(int x) {@f@ switch (x) { case [] { return 2; }(): return 1; } return 0; }\n"},
      {"constinit int v = [] { return 1; }(); static const int k = [] { return 3; }(); int a[k];\n",
       "constinit int v = [] { return 1; }(); static const int k = [] { return 3; }(); int a[k];\n"},
      // control statements
      {"void f() { for (;;) { } while (x) { } if (a) { } else if (b) { } switch (c) { } }\n",
       "void f() {@f@ for (;;) { } while (x) { } if (a) { } else if (b) { } switch (c) { } }\n"},
  };
  expectCopies(std::begin(cases), std::end(cases));
}

// The directives found by their "#" alone: all that a whole scan finds, and
// lines of a comment or a raw string that look like one besides.
TEST(LayoutScanner, FindsEveryDirectiveByItsMark) {
  const std::string text =
      "#define A 1\n  /* x */ # define B \\\n  2\nint a = 3 # 4;\n%:define C\r#if X\n/*\n#define D\n*/\n"
      "const char* s = R\"(\n#define E\n)\";\nint b; // #define F\n";
  layoutScanner whole(text);
  whole.scan();
  std::vector<std::string> wholeTexts;
  for (const layoutSpan& span : whole.directiveSpans())
    wholeTexts.push_back(text.substr(span.first, span.second - span.first));
  const std::vector<std::string> expectedWhole = {"define A 1", " define B \\\n  2", "define C", "if X"};
  EXPECT_EQ(expectedWhole, wholeTexts);
  layoutScanner fast(text);
  std::vector<std::string> fastTexts;
  for (const layoutSpan& span : fast.scanDirectives())
    fastTexts.push_back(text.substr(span.first, span.second - span.first));
  const std::vector<std::string> expectedFast = {"define A 1", " define B \\\n  2", "define C", "if X", "define D",
                                                 "define E"};
  EXPECT_EQ(expectedFast, fastTexts);
}

// Blocks read again, in any order and however few are held, give the
// tokens and directives of one whole scan: a block may start inside a line
// that a directive, a comment or a raw string spans.
TEST(LayoutTokens, BlocksReadAgainGiveTheTokensOfTheWholeScan) {
  const std::string text =
      "#define A(x) \\\n  { x }\nint f() { return u8\"{\"[0] + 1'000; } // {\n/* a\n#if X */ %:if Y\r"
      "const char* s = R\"d(\n})d\" \"x\";\n#endif\nint g() { return 0x1p-3 <:0:>; }\n";
  layoutScanner scanner(text);
  const std::vector<layoutToken> expected = scanner.scan();
  for (unsigned blockBits = 0; blockBits < 4; ++blockBits) {
    for (std::size_t held = 1; held < 4; ++held) {
      layoutTokens tokens(text, blockBits, held);
      ASSERT_EQ(expected.size(), tokens.size());
      EXPECT_EQ(scanner.directiveSpans(), tokens.directiveSpans());
      // Forth and back across the text, a stride that lands in every block.
      for (std::size_t step = 0; step < 2 * expected.size(); ++step) {
        const std::size_t index = (step * 7 + (step % 2) * expected.size() / 2) % expected.size();
        const layoutToken& token = tokens[index];
        EXPECT_EQ(expected[index].begin, token.begin) << blockBits << " " << held << " " << index;
        EXPECT_EQ(expected[index].text, token.text);
        EXPECT_TRUE(expected[index].kind == token.kind);
      }
    }
  }
}

TEST(LayoutAnnotator, TracesEveryKindOfFunctionBody) {
  const InsertionCase cases[] = {
      {"int f() try { return g(); } catch (...) { return 0; }\n",
       "int f() try {@f@ return g(); } catch (...) { return 0; }\n"},
      {"Foo::Foo() try : x(1) {} catch (...) {}\n", "Foo::Foo() try : x(1) {@Foo@} catch (...) {}\n"},
      {"auto f(int x) -> decltype(x) { return x; }\n", "auto f(int x) -> decltype(x) {@f@ return x; }\n"},
      {"auto g() -> std::vector<int> { return {}; }\n", "auto g() -> std::vector<int> {@g@ return {}; }\n"},
      {"void f() noexcept { } void g() noexcept(true) { }\n", "void f() noexcept {@f@ } void g() noexcept(true) {@g@ }\n"},
      {"void f() override { } void g() const final { }\n", "void f() override {@f@ } void g() const final {@g@ }\n"},
      {"using ::operator<<; struct M { M& operator<<(int v) { return *this; } };\n",
       "using ::operator<<; struct M { M& operator<<(int v) {@operator<<@ return *this; } };\n"},
      {"auto p = &A::operator(); void f() { }\n", "auto p = &A::operator(); void f() {@f@ }\n"},
      {"bool operator()(int a) const { return a; }\n", "bool operator()(int a) const {@operator()@ return a; }\n"},
      {"bool operator<(A a) { } A& operator=(A a) { } operator bool() const { }\n",
       "bool operator<(A a) {@operator<@ } A& operator=(A a) {@operator=@ } operator bool() const {@operator bool@ }\n"},
      {"auto l = [](int x) { return x; };\n", "auto l = [](int x) {@lambda@ return x; };\n"},
      {"int f() { return [x](int y) mutable -> int { return x + y; }(1); }\n",
       "int f() {@f@ return [x](int y) mutable -> int {@2|lambda@ return x + y; }(1); }\n"},
      {"Foo::~Foo() { }\n", "Foo::~Foo() {@~Foo@ }\n"},
      {"template <class T> void Stack<T>::push(const T& x) { }\n",
       "template <class T> void Stack<T>::push(const T& x) {@push@ }\n"},
      {"template <class T> template <class U> U A<T>::get() const { }\n",
       "template <class T> template <class U> U A<T>::get() const {@get@ }\n"},
      {"TEST(Suite, Name) { f(); }\nEXPORT(x) std::map<int, int> build(int n) { }\n",
       "TEST(Suite, Name) {@TEST(Suite, Name)@ f(); }\nEXPORT(x) std::map<int, int> build(int n) {@build@ }\n"},
      {"[[nodiscard]] __attribute__((pure)) decltype(auto) f() { }\n",
       "[[nodiscard]] __attribute__((pure)) decltype(auto) f() {@f@ }\n"},
      // comparisons, not template arguments: read once each, however deep
      {"int f(int n = a[b < c] > d) { }\n", "int f(int n = a[b < c] > d) {@f@ }\n"},
      {"void f(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<("
       "))))))))))))))))))))))))))))))))) { }\n",
       "void f(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<(a<("
       "))))))))))))))))))))))))))))))))) {@f@ }\n"},
  };
  expectCopies(std::begin(cases), std::end(cases));
}

// A source that defines global allocation functions says so before the
// runtime's include lines, and those functions take no tracer (it would
// allocate through them).
TEST(LayoutAnnotator, OwnAllocationFunctionsAreAnnounced) {
  const std::string source = "#include <cstdlib>\nvoid* operator new(std::size_t n) { return std::malloc(n); }\n";
  EXPECT_EQ("#define STYLEWARDEN_OWN_ALLOCATION_FUNCTIONS\n" + prefixOfDemo + source,
            layoutAnnotator("/src/demo.cpp").annotate(source));
  // A member's is no global one, and is traced.
  EXPECT_EQ(expand("struct P { void operator delete(void* p) {@operator delete@ } };\n"),
            copyOf("struct P { void operator delete(void* p) { } };\n"));
}

TEST(LayoutAnnotator, EscapesNamesAndPathsAsCStrings) {
  EXPECT_EQ("::stylewarden::tracer stylewarden__tracer(\"operator\\\"\\\"_km\");",
            layoutAnnotator::tracingStatement("operator\"\"_km", 1));
  EXPECT_EQ("::stylewarden::tracer stylewarden__tracer3(\"lambda\");", layoutAnnotator::tracingStatement("lambda", 3));
  EXPECT_EQ("int operator\"\"_km(unsigned long long v) {::stylewarden::tracer stylewarden__tracer(\"operator\\\"\\\"_km\"); }\n",
            copyOf("int operator\"\"_km(unsigned long long v) { }\n"));
  const struct {
    const char* bytes;
    const char* escaped;
  } cases[] = {
      {"plain", "plain"},
      {"a\"b\\c", "a\\\"b\\\\c"},
      {"line\nend\ttab", "line\\nend\\ttab"},
      {"\x01" "7\x7F", "\\0017\\177"},
      // no trigraph: the second of two question marks is escaped
      {"what?" "?!", "what?\\?!"},
      {"?" "?" "?", "?\\?\\?"},
      {"gr\xC3\xB6\xC3\x9F" "e", "gr\xC3\xB6\xC3\x9F" "e"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.escaped, layoutAnnotator::escapeCString(c.bytes)) << c.bytes;
  EXPECT_EQ(runtimeIncludes + "#line 1 \"/src/a \\\"b\\\"\\\\c.cpp\"\n", layoutAnnotator("/src/a \"b\"\\c.cpp").prefix(false));
}

// The copies of the end-to-end fixture, with the prefix and the tracing
// statements taken out, are the originals byte for byte.
TEST(LayoutAnnotator, RemovingTheAdditionsGivesBackTheOriginal) {
  const std::string fixture = FIXTURES_DIR "/annotate_keep_layout";
  const std::regex statement("::stylewarden::tracer stylewarden__tracer[0-9]*\\(\"([^\"\\\\]|\\\\.)*\"\\);");
  for (const char* name : {"layout.cpp", "layout.h"}) {
    const std::string original = readFile(fixture + "/tree/src/" + name);
    std::string copy = readFile(fixture + "/expected-tree/Quillbrook/" + name);
    ASSERT_FALSE(original.empty()) << name;
    const std::string mark = original.compare(0, 3, "\xEF\xBB\xBF") == 0 ? "\xEF\xBB\xBF" : "";
    const std::string prefix = runtimeIncludes + "#line 1 \"@ROOT@/src/" + std::string(name) + "\"\n";
    ASSERT_EQ(mark + prefix, copy.substr(0, mark.size() + prefix.size())) << name;
    copy.erase(mark.size(), prefix.size());
    EXPECT_NE(copy, original) << name;
    EXPECT_EQ(original, std::regex_replace(copy, statement, "")) << name;
  }
}
