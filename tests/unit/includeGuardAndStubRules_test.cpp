// Unit tests of ifndefPreprocRule and ifDefTestStubRule: the include guard of
// a header and the test stub of an implementation file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ifDefTestStubRule.h"
#include "ifndefPreprocRule.h"
#include "ruleHarness.h"

namespace {

static const char* const kNoGuard = "\n---->MISSING #ifndef preprocessor statement\n";
static const char* const kNoStub = "\n---->MISSING #ifdef TEST preprocessor statement.\n";

namespace {

struct FileCase {
  const char* fileName;
  const char* source;
  const char* expected;
};

}  // namespace

template <class Rule>
static void expectReports(const std::vector<FileCase>& cases) {
  for (const FileCase& c : cases) {
    SCOPED_TRACE(std::string(c.fileName) + ": " + c.source);
    EXPECT_EQ(reportOf<Rule>(c.source, false, std::string(c.fileName)), c.expected);
  }
}

TEST(IfndefPreprocRuleTest, GuardPairAndItsRecognition) {
  expectReports<ifndefPreprocRule>({
      {"a.h", "#ifndef A_H\n#define A_H\nclass A {};\n#endif\n", ""},
      {"a.h", "class A {};\n", kNoGuard},
      // Recognised on the #define semi-expression itself: nothing need follow.
      {"a.h", "#ifndef A_H\n#define A_H\n", ""},
      {"a.h", "#ifndef A_H\n#define A_H\n\n", ""},
      {"a.h", "#ifndef A_H\n#define A_H\nint a;", ""},
      // The guard need not open the file.
      {"a.h", "int a;\n#ifndef A_H\n#define A_H\nint b;\n", ""},
      // A comment on the #ifndef line stays in its semi-expression.
      {"a.h", "#ifndef A_H // guard\n#define A_H\nint a;\n", ""},
      {"A.H", "#ifndef A_H\n#define A_H\nint a;\n", ""},
      {"A.H", "int a;\n", kNoGuard},
  });
}

TEST(IfndefPreprocRuleTest, WhatBreaksThePair) {
  expectReports<ifndefPreprocRule>({
      // A blank line joins the #define semi-expression and breaks nothing.
      {"a.h", "#ifndef A_H\n\n#define A_H\nint a;\n", ""},
      // A comment between the lines is a semi-expression of its own.
      {"a.h", "#ifndef A_H\n// guard\n#define A_H\nint a;\n", kNoGuard},
      {"a.h", "#ifndef A_H\nint a;\n#define A_H\nint b;\n", kNoGuard},
      // Another #define after the guard's breaks nothing.
      {"a.h", "#ifndef A_H\n#define A_H\n#define B 1\nint a;\n", ""},
      {"a.h", "#ifndef A_H\n#define A_H\n#define B 1\n#ifndef C_H\n#define C_H\nint a;\n", ""},
      {"a.h", "#define A_H\n#ifndef A_H\nint a;\n", kNoGuard},
      // Whole tokens: ifdef is not ifndef.
      {"a.h", "#ifdef A_H\n#define A_H\nint a;\n", kNoGuard},
  });
}

// Guards as real headers write them: the guard's #define followed by more
// definitions, "#pragma once", and the "#if !defined" spelling. An #ifndef
// whose #define names another macro guards nothing.
TEST(IfndefPreprocRuleTest, GuardsOfRealHeaders) {
  expectReports<ifndefPreprocRule>({
      {"version.h", "#ifndef versionH\n#define versionH\n#define VERSION_STRING \"2.21\"\n#endif\n", ""},
      {"a.h", "#ifndef A_H\n#define A_H\n#ifndef _WIN32_WCE\n#include <errno.h>\n#endif\n#endif\n", ""},
      {"a.h", "#pragma once\nclass A {};\n", ""},
      {"a.h", "// a.h: the page.\n#pragma once\n", ""},
      {"a.h", "int a;\n#pragma once\n", ""},
      {"a.h", "#if !defined(A_H)\n#define A_H\nint a;\n#endif\n", ""},
      {"a.h", "#if !defined A_H // guard\n#define A_H\nint a;\n", ""},
      // A later pair with one name still guards the header.
      {"a.h", "#ifndef A\n#define B\n#ifndef A_H\n#define A_H\n", ""},
      // These stay findings.
      {"imconfig.h", "#ifndef IMGUI_ENABLE_FREETYPE\n#define IMGUI_ENABLE_STB_TRUETYPE\n#endif\nint a;\n", kNoGuard},
      {"a.h", "#ifndef A\n#define B\nint a;\n", kNoGuard},
      {"a.h", "#ifndef A_H\n#define\nint a;\n", kNoGuard},
      {"a.h", "#pragma pack(1)\nint a;\n", kNoGuard},
      {"a.h", "#pragma once_more\nint a;\n", kNoGuard},
      {"a.h", "// #pragma once\nint a;\n", kNoGuard},
      {"a.h", "#if defined(A_H)\n#define A_H\nint a;\n", kNoGuard},
      {"a.h", "#if !defined(A_H) && B\n#define A_H\nint a;\n", kNoGuard},
      {"a.h", "#if !defined(A_H\n#define A_H\nint a;\n", kNoGuard},
      {"a.h", "#ifndef A_H\nint a;\n#define A_H\n", kNoGuard},
  });
}

TEST(IfndefPreprocRuleTest, OnlyHeadersAreChecked) {
  expectReports<ifndefPreprocRule>({
      {"a.cpp", "int a;\n", ""},
      {"A.CPP", "int a;\n", ""},
      {"notes.txt", "int a;\n", ""},
      {"a.hpp", "int a;\n", ""},
  });
}

TEST(IfDefTestStubRuleTest, StubAndItsRecognition) {
  expectReports<ifDefTestStubRule>({
      {"a.cpp", "int a;\n#ifdef TEST\nint main() {\n}\n#endif\n", ""},
      // Recognised on the #endif semi-expression itself, the last of the file here.
      {"a.cpp", "#ifdef TEST_A\nint main() {\n}\n#endif", ""},
      {"a.cpp", "#ifdef TEST_TOKENIZER\nint main() {\n  return 0;\n}\n#endif\n", ""},
      {"A.CPP", "#ifdef TEST_A\nint main() {\n}\n#endif\n", ""},
      {"a.hpp", "#ifdef TEST_A\nint main() {\n}\n#endif\n", ""},
      // An #ifdef nested inside the stub before main is the latest #ifdef.
      {"a.cpp", "#ifdef TEST_A\n#ifdef B\n#endif\nint main() {\n}\n#endif\n", ""},
      // TEST, once seen, stays seen; the positions come from the latest lines.
      {"a.cpp", "#ifdef TEST_A\n#endif\n#ifdef DEBUG\nint main() {\n}\n#endif\n", ""},
      {"a.cpp", "#ifdef TEST_A\n#endif\nint main() {\n}\n#endif\n", ""},
  });
}

TEST(IfDefTestStubRuleTest, WhatLeavesTheStubUnrecognised) {
  expectReports<ifDefTestStubRule>({
      {"a.cpp", "int a;\n", kNoStub},
      {"a.cpp", "#ifdef DEBUG\nint main() {\n}\n#endif\n", kNoStub},
      {"a.cpp", "#ifdef test_a\nint main() {\n}\n#endif\n", kNoStub},
      {"a.cpp", "#ifndef TEST_A\nint main() {\n}\n#endif\n", kNoStub},
      {"a.cpp", "int main() {\n}\n#ifdef TEST_A\n#endif\n", kNoStub},
      {"a.cpp", "#ifdef TEST_A\n#endif\nint main() {\n}\n", kNoStub},
      {"a.cpp", "#ifdef TEST_A\nint main() {\n}\n", kNoStub},
      // A later #ifdef after main moves the latest #ifdef past it.
      {"a.cpp", "#ifdef TEST_A\nint main() {\n}\n#ifdef B\n#endif\n", kNoStub},
      // main must be a whole token and come with "(" and ")".
      {"a.cpp", "#ifdef TEST_A\nint mainly() {\n}\n#endif\n", kNoStub},
      {"a.cpp", "#ifdef TEST_A\nint main;\n#endif\n", kNoStub},
      {"A.CPP", "int a;\n", kNoStub},
  });
}

TEST(IfDefTestStubRuleTest, OnlyImplementationFilesAreChecked) {
  expectReports<ifDefTestStubRule>({
      {"a.h", "int a;\n", ""},
      {"A.H", "int a;\n", ""},
      {"notes.txt", "int a;\n", ""},
  });
}

template <class Rule>
static std::string reportOfUnusedRule(const std::string& fileName) {
  testing::internal::CaptureStdout();
  { Rule rule(consoleSetting<Rule>(fileName)); }
  return testing::internal::GetCapturedStdout();
}

TEST(IncludeGuardAndStubRulesTest, NeverOfferedASemiExpressionPrintsNothing) {
  EXPECT_EQ(reportOfUnusedRule<ifndefPreprocRule>("a.h"), "");
  EXPECT_EQ(reportOfUnusedRule<ifDefTestStubRule>("a.cpp"), "");
}

}  // namespace
