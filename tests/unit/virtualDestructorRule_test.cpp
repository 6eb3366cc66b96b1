// Unit tests of virtualDestructorRule: classes with a virtual function and no
// virtual destructor, found through the rule's own stack of scopes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ruleHarness.h"
#include "virtualDestructorRule.h"

namespace {

static const std::string kHeading =
    "\n---->Class MISSING virtual destructor if it has any virtual functions:\n\t";

struct VirtualDtorCase {
  std::string source;
  std::string expected;
};

static void expectReports(const std::vector<VirtualDtorCase>& cases) {
  for (const VirtualDtorCase& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(reportOf<virtualDestructorRule>(c.source, true), c.expected);
  }
}

TEST(VirtualDestructorRuleTest, JudgesAClassAtItsClosingBrace) {
  expectReports({
      {"", ""},
      {"class B {\npublic:\n  virtual void f();\n};\n", kHeading + "Class B{....}\n"},
      // A base from elsewhere may have a virtual destructor.
      {"class B : public A {\n  virtual int f(int a) const;\n};\n", ""},
      // A declared or an inline virtual destructor clears the class.
      {"class B {\npublic:\n  virtual void f();\n  virtual ~B();\n};\n", ""},
      {"class B {\npublic:\n  virtual ~B() {}\n  virtual void f();\n};\n", ""},
      // An inline virtual function marks the class; its body's "}" does not judge it.
      {"class B {\n  virtual void f() {\n  }\n};\n", kHeading + "Class B{....}\n"},
      {"class B {\n  virtual void f() { }\n  virtual ~B() { }\n};\n", ""},
      // No virtual function, no finding, with or without a virtual destructor.
      {"class B {\n  void f();\n  int g() { return 1; }\n};\n", ""},
      {"class B {\n  virtual ~B();\n};\n", ""},
      // A virtual destructor directly in the body is the class's own, whatever
      // the entry is named; only a name after "~" makes one.
      {"class B {\n  virtual ~A();\n  virtual void f();\n};\n", ""},
      {"class B {\n  virtual ~ ();\n  virtual void f();\n};\n", kHeading + "Class B{....}\n"},
      // A forward declaration opens nothing; neither does "virtual" outside every scope.
      {"class B;\nvirtual void f();\n", ""},
      {"}\n};\nclass B {\n  virtual void f();\n};\n", kHeading + "Class B{....}\n"},
      // A class still open at the end of the file is never judged.
      {"class B {\n  virtual void f();\n", ""},
  });
}

TEST(VirtualDestructorRuleTest, ClassAndStructEntriesAreJudged) {
  expectReports({
      {"struct S {\n  virtual void f();\n};\n", kHeading + "Class S{....}\n"},
      {"class B {\n  struct S {\n    virtual void f();\n  };\n};\n", kHeading + "Class S{....}\n"},
      {"struct S {\n  virtual ~S();\n  virtual void f();\n};\n", ""},
      // A "struct" after the "(" is a parameter's type: no struct body opens.
      {"void f(struct S* s) {\n  virtual void g();\n}\n", ""},
      {"enum E { A, B };\nclass C {\n  virtual void f();\n};\n", kHeading + "Class C{....}\n"},
      // enum class names a class entry after the "class" token.
      {"enum class E { A };\n", ""},
      // The entry is named after the token that follows the first "class".
      {"template <class T> class Y {\n  virtual void f();\n};\n", kHeading + "Class T{....}\n"},
      // A "(" that opens the semi-expression opens no function entry.
      {"class B {\n(x) {\n}\n  virtual void f();\n};\n", ""},
  });
}

// The entry's name is the token after "class": an export macro or a template
// parameter. Its virtual destructor still counts, and the name reported
// stays that token.
TEST(VirtualDestructorRuleTest, ExportMacrosAndTemplatesKnowTheirDestructor) {
  expectReports({
      {"class CPPCHECKLIB Check {\npublic:\n  virtual ~Check() = default;\n  virtual void run();\n};\n", ""},
      {"class TINYXML2_LIB XMLNode {\n  virtual ~XMLNode();\n  virtual XMLNode* ShallowClone() const = 0;\n};\n",
       ""},
      {"class TINYXML2_LIB XMLVisitor {\n  virtual bool Visit(int n);\n};\n", kHeading + "Class TINYXML2_LIB{....}\n"},
      {"template <class T> class Y {\n  virtual void f();\n  virtual ~Y();\n};\n", ""},
      {"template <class T> class Y {\n  virtual ~Y() { }\n  virtual void f();\n};\n", ""},
  });
}

TEST(VirtualDestructorRuleTest, NestedClassesAndTheOrderOfFindings) {
  expectReports({
      {"class A {\n  virtual void f();\n};\nclass B {\n  virtual void g();\n};\n",
       kHeading + "Class A{....}\n\tClass B{....}\n"},
      // Findings come in the order in which the classes close.
      {"class Outer {\n  class Inner {\n    virtual void f();\n  };\n  virtual void g();\n};\n",
       kHeading + "Class Inner{....}\n\tClass Outer{....}\n"},
      {"class Outer {\n  virtual ~Outer();\n  class Inner {\n    virtual void f();\n  };\n};\n",
       kHeading + "Class Inner{....}\n"},
      {"class Outer {\n  virtual void g();\n  class Inner {\n    virtual ~Inner();\n  };\n};\n",
       kHeading + "Class Outer{....}\n"},
  });
}

TEST(VirtualDestructorRuleTest, ScopeStackDriftsWithUnbracedStatements) {
  const char* const braceless =
      "class A {\npublic:\n  virtual void f();\n  void g() {\n    if (x) return;\n  }\n};\n";
  expectReports({
      // The "if" entry takes the body's "}", the body's entry takes the class's.
      {braceless, ""},
      // A later "}" that finds the class innermost judges it after all.
      {(std::string(braceless) + "void h() {\n  if (y) {\n  } else {\n  }\n}\n").c_str(),
       kHeading + "Class A{....}\n"},
      // The same class with braces on its "if" is judged in place.
      {"class A {\npublic:\n  virtual void f();\n  void g() {\n    if (x) { return; }\n  }\n};\n",
       kHeading + "Class A{....}\n"},
      // Inside an inline virtual function the same drift keeps the class open.
      {"class A {\n  virtual int f() {\n    if (x) return 1;\n    return 0;\n  }\n};\n", ""},
      // "else {" opens nothing: its "}" closes the function's entry, the
      // function's "}" judges the class before its virtual function is seen.
      {"class A {\n  void g() {\n    if (x) {\n    } else {\n    }\n  }\n  virtual void f();\n};\n",
       ""},
      {"class A {\n  void g() {\n    if (x) {\n    }\n  }\n  virtual void f();\n};\n",
       kHeading + "Class A{....}\n"},
      {"class A {\n  virtual void f();\n  void g() {\n    if (x) {\n    } else {\n    }\n  }\n};\n",
       kHeading + "Class A{....}\n"},
      // "do {" opens nothing either, but its "while" opens a control entry.
      {"class A {\n  void g() {\n    do {\n    } while (x);\n  }\n  virtual void f();\n};\n",
       kHeading + "Class A{....}\n"},
      // A control keyword opens an entry wherever it stands: "#if" in a class
      // body holds the class open; a stray "}" later judges it.
      {"class A {\n  virtual void f();\n#if DEBUG\n  void dump();\n#endif\n};\n", ""},
      {"class A {\n  virtual void f();\n#if DEBUG\n  void dump();\n#endif\n};\n}\n",
       kHeading + "Class A{....}\n"},
      {"class A {\n  virtual void f();\n#ifdef DEBUG\n  int for_each;\n#endif\n};\n",
       kHeading + "Class A{....}\n"},
  });
}

// A class with bases is reported only when every base is a class of the
// file, closed earlier, without a virtual destructor of its own or
// inherited: a base from another file or a library may have one.
TEST(VirtualDestructorRuleTest, BasesMayBringAVirtualDestructor) {
  const std::string memPool = "class MemPool {\npublic:\n  virtual ~MemPool() {}\n  virtual void* Alloc() = 0;\n};\n";
  const std::string plain = "class Plain {\n  virtual void f();\n};\n";
  expectReports({
      {memPool + "template <int N> class MemPoolT : public MemPool {\n  virtual void* Alloc();\n};\n", ""},
      {"class Facet : public std::numpunct<char> {\n  virtual void f();\n};\n", ""},
      {"template <class T> class Y : public T {\n  virtual void f();\n};\n", ""},
      // Inherited through a base without one of its own.
      {"class A {\n  virtual ~A();\n};\nclass B : public A {\n};\nclass C : public B {\n  virtual void f();\n};\n",
       ""},
      {"class B : public Other {\n};\nclass C : public B {\n  virtual void f();\n};\n", ""},
      {"class A {\n};\nclass B : public A, public Other {\n  virtual void f();\n};\n", ""},
      // Named by a qualifier, a template's arguments or a later definition.
      {"class Facet {\n  virtual ~Facet();\n};\nclass C : public locale::Facet {\n  virtual void f();\n};\n", ""},
      {"struct A {\n  virtual ~A();\n};\nstruct B : A {\n  virtual void f();\n};\n", ""},
      {"class A {\n};\ntemplate <> class A<int> {\n  virtual ~A();\n};\nclass B : public A {\n  virtual void f();\n};\n",
       ""},
      {"class B : public A {\n  virtual void f();\n};\nclass A {\n};\n", ""},
      // These stay findings: every base is of the file, without one.
      {plain + "class FromPlain : public Plain {\n  virtual void g();\n};\n",
       kHeading + "Class Plain{....}\n\tClass FromPlain{....}\n"},
      {"class A {\n};\nclass C {\n};\nclass B : public A, private virtual C {\n  virtual void f();\n};\n",
       kHeading + "Class B{....}\n"},
      {"template <class T> class Base {\n};\ntemplate <class T> class D : public ns::Base<T> {\n  virtual void f();\n};\n",
       kHeading + "Class T{....}\n"},
      {"class A {\n};\nclass B final : public A {\n  virtual void f();\n};\n", kHeading + "Class B{....}\n"},
      // Only "virtual" marks: a member that only overrides has its virtual
      // function from a base, which is judged itself.
      {plain + "class B : public Plain {\n  void f() override;\n};\n", kHeading + "Class Plain{....}\n"},
      {plain + "class B : public Plain {\n  ~B() override;\n  void f() final;\n};\n", kHeading + "Class Plain{....}\n"},
  });
}

// The braces of an initializer open a scope of their own, so their "}" does
// not end the class body; neither do the lines of an #if 0 group.
TEST(VirtualDestructorRuleTest, InitializerBracesAndDisabledCode) {
  expectReports({
      {"class Init {\n  Init(int a) : m_c{}, m_d{a} {}\n  virtual void f();\n};\n", kHeading + "Class Init{....}\n"},
      {"class Init {\n  Init() : m_v{{1, 2}, {3}} {}\n  virtual void f();\n};\n", kHeading + "Class Init{....}\n"},
      {"class Init {\n  int m_c{0};\n  int m_a[2] = {1, 2};\n  virtual void f();\n};\n", kHeading + "Class Init{....}\n"},
      {"class Init {\n  Init(int a) : m_c{a} {}\n  virtual void f();\n  virtual ~Init();\n};\n", ""},
      // A "virtual" on a line of its own still declares the destructor.
      {"class Facet {\n  virtual\n  ~Facet();\n  virtual void f();\n};\n", ""},
      {"#if 0\nclass Old {\n  virtual void f();\n};\n#endif\n", ""},
      {"class A {\n  virtual void f();\n#if 0\n  }\n#else\n  virtual ~A();\n#endif\n};\n", ""},
      {"#if 0\n#if X\n#endif\nclass Old {\n#else\nclass New {\n#endif\n  virtual void f();\n};\n",
       kHeading + "Class New{....}\n"},
  });
}

}  // namespace
