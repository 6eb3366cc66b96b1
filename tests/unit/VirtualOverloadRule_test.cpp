// Unit tests of VirtualOverloadRule: pairs of virtual member functions that
// share a name within one class, and the scopes that decide what is a member.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VirtualOverloadRule.h"
#include "ruleHarness.h"

namespace {

static const std::string kHeading = "\n---->Virtual Overloaded Function Found:";

// One finding line as the report writes it.
static std::string finding(const std::string& className, const std::string& functionName) {
  return "\n\tVirtual Overloaded Function Found in Class: \"" + className +
         "\" where Function Name: \"" + functionName + "\"";
}

struct VirtualOverloadCase {
  std::string source;
  std::string expected;
};

static void expectReports(const std::vector<VirtualOverloadCase>& cases) {
  for (const VirtualOverloadCase& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(reportOf<VirtualOverloadRule>(c.source, true), c.expected);
  }
}

TEST(VirtualOverloadRuleTest, ReportFormatEndsWithoutNewline) {
  EXPECT_EQ(reportOf<VirtualOverloadRule>(
                "class X {\npublic:\n  virtual void f(int a);\n  virtual void f(double d);\n};\n", true),
            "\n---->Virtual Overloaded Function Found:"
            "\n\tVirtual Overloaded Function Found in Class: \"X\" where Function Name: \"f\"");
  EXPECT_EQ(reportOf<VirtualOverloadRule>("", true), "");
}

TEST(VirtualOverloadRuleTest, PairsVirtualRecordsOfOneClassAndName) {
  expectReports({
      {"class X {\n  virtual void f(int);\n  virtual void g(int);\n};\n", ""},
      {"class X {\n  virtual void f(int);\n  void f(double);\n};\n", ""},
      {"class X {\n  virtual void f(int);\n};\nclass Y {\n  virtual void f(double);\n};\n", ""},
      // Declarations and inline definitions count alike.
      {"class X {\n  virtual void f() { }\n  virtual void f(int);\n};\n", kHeading + finding("X", "f")},
      {"class X : public B {\n  virtual int f(int) const = 0;\n  virtual int f(char) const = 0;\n};\n",
       kHeading + finding("X", "f")},

      // A declaration must end in ";" or open a body: a comment ends this one first.
      {"class X {\n  virtual void f(int) // one\n  ;\n  virtual void f(double);\n};\n", ""},
      // A data member with parentheses is recorded under the name int, never virtual.
      {"class X {\n  int (*fp)(int);\n  int (*gp)(int);\n};\n", ""},
  });
}

TEST(VirtualOverloadRuleTest, KOverloadsGiveOneLinePerPair) {
  for (int k = 0; k <= 5; ++k) {
    std::string source = "class X {\n";
    for (int n = 0; n < k; ++n)
      source += "  virtual void f(T" + std::to_string(n) + " a);\n";
    source += "};\n";
    std::string expected = k < 2 ? "" : kHeading;
    for (int n = 0; n < k * (k - 1) / 2; ++n)
      expected += finding("X", "f");
    SCOPED_TRACE(k);
    EXPECT_EQ(reportOf<VirtualOverloadRule>(source, true), expected);
  }
}

TEST(VirtualOverloadRuleTest, FindingsComeInTheOrderOfTheirFirstRecord) {
  // Record by record, each pairs with the later ones: f0 with f2 and f4,
  // g1 with g3, f2 with f4; the function names alternate in the report.
  expectReports({
      {"class A {\n  virtual void f(int);\n  virtual void g(int);\n  virtual void f(char);\n"
       "  virtual void g(char);\n  virtual void f(long);\n};\n",
       kHeading + finding("A", "f") + finding("A", "f") + finding("A", "g") + finding("A", "f")},
      {"class A {\n  virtual void f(int);\n  virtual void f(long);\n};\n"
       "class B {\n  virtual void f(int);\n  virtual void f(char);\n};\n",
       kHeading + finding("A", "f") + finding("B", "f")},
  });
}

// Classes are told apart by body, not by name: the two records of a pair
// come from one class entry of the scope stack.
TEST(VirtualOverloadRuleTest, PairsWithinOneBodyNeverAcrossTwo) {
  const std::string pair = "  virtual void f(int);\n  virtual void f(double);\n";
  expectReports({
      // Same name in two namespaces, or one name reopened: two bodies.
      {"namespace a {\nclass X {\n  virtual void f(int);\n};\n}\nnamespace b {\nclass X {\n"
       "  virtual void f(double);\n};\n}\n",
       ""},
      {"class X {\n  virtual void f(int);\n};\nclass X {\n  virtual void f(double);\n};\n", ""},
      // Templates all named after their parameter T.
      {"template <class T> class A {\n  virtual void f(int);\n};\n"
       "template <class T> class B {\n  virtual void f(int);\n};\n",
       ""},
      // Export macros name every entry alike.
      {"class TINYXML2_LIB XMLNode {\n  virtual bool Accept(int v) const = 0;\n};\n"
       "class TINYXML2_LIB XMLText {\n  virtual bool Accept(int v) const;\n};\n",
       ""},
      // Within one body the pair stays, also around a nested class.
      {"class TINYXML2_LIB XMLNode {\n" + pair + "};\n", kHeading + finding("TINYXML2_LIB", "f")},
      {"class Outer {\n  virtual void f(int);\n  class Outer {\n    virtual void f(int);\n  };\n"
       "  virtual void f(double);\n};\n",
       kHeading + finding("Outer", "f")},
  });
}

TEST(VirtualOverloadRuleTest, RecordsOnlyWhatStandsDirectlyInAClassBody) {
  const std::string pair = "  virtual void f(int);\n  virtual void f(double);\n";
  expectReports({
      // A struct body is a class body.
      {"struct S {\n" + pair + "};\n", kHeading + finding("S", "f")},
      {"class X {\n  struct S {\n" + pair + "  };\n};\n", kHeading + finding("S", "f")},
      {"void g(struct S* s) {\n" + pair + "}\n", ""},
      {pair, ""},
      // Defined outside the class body.
      {"class X {\n  virtual void f(int);\n};\nvirtual void X::f(double) {\n}\n", ""},
      // Inside an inline member function's body.
      {"class X {\n  virtual void f(int) {\n    virtual void f(double);\n  }\n};\n", ""},
      // The class name is the token after the first "class".
      {"template <class T> class Y {\n" + pair + "};\n", kHeading + finding("T", "f")},
      // A nested class has records of its own; the enclosing class is innermost again after it.
      {"class Outer {\n  class Inner {\n    virtual void f(int);\n  };\n  virtual void f(double);\n};\n", ""},
      {"class Outer {\n  virtual void f(int);\n  class Inner {\n    virtual void f(int);\n  };\n"
       "  virtual void f(double);\n};\n",
       kHeading + finding("Outer", "f")},
      // An enum in the class body is closed by its own "}".
      {"class X {\n  enum E { A, B };\n" + pair + "};\n", kHeading + finding("X", "f")},
  });
}

TEST(VirtualOverloadRuleTest, ScopeStackDriftsWithUnbracedStatements) {
  const std::string pair = "  virtual void f(int);\n  virtual void f(double);\n";
  expectReports({
      {"class X {\n  void g() {\n    if (x) { return; }\n  }\n" + pair + "};\n", kHeading + finding("X", "f")},
      // The "if" entry takes the body's "}": the body's entry stays innermost.
      {"class X {\n  void g() {\n    if (x) return;\n  }\n" + pair + "};\n", ""},
      // "else {" opens nothing: its "}" pops the function, the function's "}" the class.
      {"class X {\n  void g() {\n    if (x) {\n    } else {\n    }\n  }\n" + pair + "};\n", ""},
      // "do {" opens nothing either, but its "while" opens a control entry.
      {"class X {\n  void g() {\n    do {\n    } while (x);\n  }\n" + pair + "};\n",
       kHeading + finding("X", "f")},
      // "#if" is a control statement too: the members after it are not recorded.
      {"class X {\n#if DEBUG\n  void dump();\n#endif\n" + pair + "};\n", ""},
      {"class X {\n#ifdef DEBUG\n  void dump();\n#endif\n" + pair + "};\n", kHeading + finding("X", "f")},
      // A "}" with nothing open is harmless.
      {"}\n};\nclass X {\n" + pair + "};\n", kHeading + finding("X", "f")},
  });
}

// override or final after the parameters marks a member virtual, as
// "virtual" does; in a macro's arguments it marks nothing.
TEST(VirtualOverloadRuleTest, OverrideAndFinalMarkVirtualMembers) {
  expectReports({
      {"class D : public B {\n  void f(int) override;\n  void f(double) override;\n};\n", kHeading + finding("D", "f")},
      {"struct D : B {\n  void f(int) final;\n  virtual void f(double);\n};\n", kHeading + finding("D", "f")},
      {"class D : public B {\n  int f() const& override { return 0; }\n  int f() && noexcept override;\n};\n",
       kHeading + finding("D", "f")},
      {"class D : public B {\n  void f(int) override;\n  void f(double);\n};\n", ""},
      {"class M {\n  MOCK_METHOD(void, f, (int), (override));\n  MOCK_METHOD(void, f, (double), (override));\n};\n", ""},
      {"class D {\n  void f(int override);\n  void f(long override);\n};\n", ""},
  });
}

// The braces of an initializer, and a body whose head a comment cut off,
// open a scope of their own: the members after them are still recorded.
// The lines of an #if 0 group are not looked at.
TEST(VirtualOverloadRuleTest, InitializerBracesAndDisabledCode) {
  const std::string pair = "  virtual void f(int);\n  virtual void f(double);\n";
  expectReports({
      {"class X {\n  X(int a) : m_c{}, m_d{a} {}\n" + pair + "};\n", kHeading + finding("X", "f")},
      {"class X {\n  int m_c{0};\n  std::vector<int> v = {1, 2};\n" + pair + "};\n", kHeading + finding("X", "f")},
      {"class X {\n  virtual bool g(const int& /*doc*/) override {\n    return true;\n  }\n" + pair + "};\n",
       kHeading + finding("X", "f")},
      {"#if 0\nclass Old {\n" + pair + "};\n#endif\n", ""},
      {"class X {\n  virtual void f(int);\n#if 0\n  virtual void f(long);\n#endif\n};\n", ""},
      {"class X {\n  virtual void f(int);\n#if 0\n#else\n  virtual void f(long);\n#endif\n};\n",
       kHeading + finding("X", "f")},
  });
}

}  // namespace
