// ruleCatalog.cpp: the table of the seven rules.
//
// Module Operations: the rows stand in the order of the rule ids in the
//   help text and the SARIF log. The report texts are the ones each rule has
//   always printed; the help texts (name, what, why, how, an example, tags)
//   are what code scanning shows beside an alert. The last row is no coding
//   standard: it reports the suppression markers that allow nothing. It is
//   made first, so it ends last, once every other rule has asked what the
//   markers allow, and its report comes last under a file's heading; the
//   two-argument run drops its findings. The rules are made in the order of
//   madeAs and offered
//   each semi-expression in the order of offeredAs: a rule may edit the
//   semi-expression, and the rules after it see it so; each rule reports
//   from its destructor, so the reports under a file's heading come in the
//   reverse of the making. The virtual rules change no semi-expression, so
//   a text without their words need not be offered to them. For
//   a caller that reads only the report the page rule searches in batches
//   and so trims leading line ends for longer: the rules after it see the
//   same, as the constructor rule offered right after it trims every
//   semi-expression.
// Build Process: part of the stylewarden_rules library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "ruleCatalog.h"

#include "CtorInitialzationRule.h"
#include "SuppressionComments.h"
#include "VirtualOverloadRule.h"
#include "ifDefTestStubRule.h"
#include "ifndefPreprocRule.h"
#include "manualMaintanRule.h"
#include "noGlobalConstData.h"
#include "virtualDestructorRule.h"

static const RuleRow ruleTable[] = {
    { { "manual-page", "manualMaintanRule",
        "Possibility that this file does not contain Manual and Maintanence Page.",
        "\n---->Possibility that this file does not contain Manual and Maintanence Page.\n", "", "", "", false,
        "A file opens with a manual and maintenance page: comments naming enough page keywords.",
        "ManualAndMaintenancePage",
        "The file's comments name at least 7 (in a header) or 4 (in an implementation file) distinct page keywords "
        "of `Module`, `Operation`, `Build`, `Process`, `Maintenance`, `History`, `Language`, `Platform`, "
        "`Application`, `Author`, `release` and `ver`. A keyword counts also inside a longer word (`Operations`, "
        "`version`), in the case written here, and only in comments. The count is taken before each statement, so "
        "a page that is the file's last text is not seen: open the file with it.",
        "A reader who opens the file learns what the module does, how it is built and how it is kept before "
        "reading any code.",
        "Open the file with a comment block that says what the module does and how it is used, naming the keywords.",
        "// counter.h: counts the events of a run.\n//\n"
        "// Module Operations: Counter adds events and reports the total.\n"
        "// Build Process: part of the core library.\n// Maintenance History: kept in version control.\n"
        "// Language: C++17   Platform: Linux   Application: Tally",
        "maintainability,documentation" },
      TextGate::none, 2, 3, &makeRule<manualMaintanRule> },
    { { "include-guard", "ifndefPreprocRule", "MISSING #ifndef preprocessor statement",
        "\n---->MISSING #ifndef preprocessor statement\n", "", "", "", false,
        "A header carries an include guard: an #ifndef line directly followed by a #define line.",
        "IncludeGuard",
        "A header holds an `#ifndef X` (or `#if !defined(X)`) line directly followed by `#define X`, or a "
        "`#pragma once` line. A comment or any other line between the two lines of a guard breaks the pair. "
        "Implementation files are not checked.",
        "Without a guard, a header included twice in one translation unit defines its classes twice, and the "
        "build fails far from the cause.",
        "Wrap the whole header in a guard named after the file, or open it with `#pragma once`.",
        "#ifndef COUNTER_H\n#define COUNTER_H\n\nclass Counter;\n\n#endif",
        "correctness,preprocessor" },
      TextGate::none, 5, 1, &makeRule<ifndefPreprocRule> },
    { { "test-stub", "ifDefTestStubRule", "MISSING #ifdef TEST preprocessor statement.",
        "\n---->MISSING #ifdef TEST preprocessor statement.\n", "", "", "", false,
        "An implementation file carries a test stub: a main between an #ifdef line naming TEST and an #endif line.",
        "TestStub",
        "An implementation file holds a `main` function between an `#ifdef` line that names `TEST` (such as "
        "`#ifdef TEST_COUNTER`) and a later `#endif` line. Headers are not checked.",
        "Each unit carries a small runnable demonstration of itself, compiled only on request, so it can be built "
        "and tried alone.",
        "End the file with a `main` that exercises the unit, between `#ifdef TEST_<UNIT>` and `#endif`, and build "
        "it with `-DTEST_<UNIT>`.",
        "#ifdef TEST_COUNTER\nint main() {\n  Counter counter;\n  counter.add();\n"
        "  return counter.total() == 1 ? 0 : 1;\n}\n"
        "#endif",
        "maintainability,testing" },
      TextGate::none, 6, 2, &makeRule<ifDefTestStubRule> },
    { { "global-data", "noGlobalConstData", "Non Const Global Data found",
        "\n---->Non Const Global Data found:\n\t", "", "\n\t", "", false,
        "There is no global data that is not constant.",
        "NoNonConstGlobalData",
        "No data is defined outside every function and class body unless it is constant: a statement at file or "
        "namespace scope that makes a variable without `const` or `constexpr` is reported with the statement.",
        "Data that any function can change couples distant code, makes the order of static initialisation "
        "matter, and needs a lock as soon as threads share it.",
        "Make the data constant, or move it into the function or class that owns it and pass it where it is "
        "needed.",
        "const int maxRetries = 3;\n\nclass Tally {\npublic:\n  void add() { ++total; }\n\n"
        "private:\n  int total = 0;\n};",
        "maintainability,design" },
      TextGate::none, 7, 6, &makeRule<noGlobalConstData> },
    { { "ctor-init-list", "CtorInitialzationRule", "MISSING initialization lists on all non-default constructors",
        "\n---->MISSING initialization lists on all non-default constructors:\n\t", "\n\t", "", "\n", false,
        "Every constructor with parameters has an initialization list.",
        "ConstructorInitializationList",
        "Every constructor that takes parameters has a member initialization list (`: member(value)`), in the "
        "class body or in its definition outside it. The finding shows the constructor's head.",
        "The members are then initialised once, in their order of declaration, instead of being made and then "
        "assigned in the body; `const` members, references and members without a default constructor can be "
        "initialised no other way.",
        "Initialise the members from the parameters in an initialization list.",
        "class Tally {\npublic:\n  Tally(int start) : total(start) {}\n\nprivate:\n  int total;\n};",
        "correctness,performance" },
      TextGate::none, 3, 4, &makeRule<CtorInitialzationRule> },
    { { "virtual-dtor", "virtualDestructorRule", "Class MISSING virtual destructor if it has any virtual functions",
        "\n---->Class MISSING virtual destructor if it has any virtual functions:\n\t", "\n\t", "", "\n", false,
        "Every class with a virtual function has a virtual destructor.",
        "VirtualDestructor",
        "A class or struct that declares a virtual function also has a virtual destructor, its own or one it "
        "inherits from a base defined earlier in the same file; a class with a base from elsewhere (another "
        "header, a library) is given the benefit of the doubt. The finding names the class.",
        "Deleting an object of a derived class through a pointer to its base is undefined behaviour unless the "
        "base's destructor is virtual: the derived part is never destroyed.",
        "Declare a virtual destructor in the class, `virtual ~Shape() {}` or `virtual ~Shape() = default;`.",
        "class Shape {\npublic:\n  virtual ~Shape() {}\n  virtual void draw() = 0;\n};",
        "correctness,reliability" },
      TextGate::saysVirtual, 4, 5, &makeRule<virtualDestructorRule> },
    { { "virtual-overload", "VirtualOverloadRule", "Virtual Overloaded Function Found",
        "\n---->Virtual Overloaded Function Found:\n\t", "\n\t", "", "", true,
        "No class overloads a virtual function.",
        "NoVirtualOverload",
        "No class or struct declares two virtual functions of the same name; a member marked `override` or "
        "`final` counts as virtual. The finding names the class and the function.",
        "A derived class that overrides one overload of a virtual function hides the others, so a call through "
        "the derived type quietly picks another function or fails to compile.",
        "Give each virtual function a name of its own.",
        "class Shape {\npublic:\n  virtual ~Shape() {}\n  virtual void draw();\n"
        "  virtual void drawTimes(int times);\n};",
        "correctness,design" },
      TextGate::makesVirtual, 8, 7, &makeRule<VirtualOverloadRule> },
    { { "unknown-suppression", "SuppressionComments", "Suppression marker that allows nothing",
        "\n---->Suppression markers that allow nothing:\n\t", "\n\t", "", "\n", true,
        "A suppression comment names only rule ids of the catalogue, and every block it opens is closed.",
        "UnknownSuppression",
        "Every `stylewarden-allow` marker in a comment names rule ids of the catalogue in its list, has no suffix "
        "but `-file`, `-begin` or `-end`, and every `-begin` block is closed by an `-end` of the same id (and every "
        "`-end` closes one). The finding shows the marker and what it lacks.",
        "A misspelled id or an unclosed block allows nothing, so the finding it was meant for stays, and the "
        "marker reads as if it worked.",
        "Spell the rule id as the catalogue does, and close each block.",
        "int hits = 0;  // stylewarden-allow(global-data)\n"
        "// stylewarden-allow-begin(ctor-init-list)\nCounter(int start) { n = start; }\n"
        "// stylewarden-allow-end(ctor-init-list)",
        "maintainability,suppression" },
      TextGate::holdsMarker, 1, 8, &makeRule<SuppressionComments> },
};

int ruleCount() { return static_cast<int>(sizeof ruleTable / sizeof ruleTable[0]); }

const RuleRow& ruleAt(int index) { return ruleTable[index]; }

int ruleIndexOf(const std::string& id) {
  for (int i = 0; i < ruleCount(); ++i)
    if (id == ruleTable[i].description.id)
      return i;
  return -1;
}

// The row of the markers that allow nothing, which some runs leave out.
int suppressionRuleIndex() { return catalogueIndexOf<SuppressionComments>(); }

static RuleDescriptions describedRules() {
  RuleDescriptions descriptions;
  for (const RuleRow& row : ruleTable)
    descriptions.push_back(row.description);
  return descriptions;
}

// Made once, on first use; read only after that.
const RuleDescriptions& ruleDescriptions() {
  static const RuleDescriptions descriptions = describedRules();
  return descriptions;
}

// The rows by their places in one order: the places of the rows are 1 to
// the number of rules.
static std::vector<int> rowsByPlace(bool madeOrder) {
  std::vector<int> rows;
  for (int place = 1; place <= ruleCount(); ++place)
    for (int i = 0; i < ruleCount(); ++i)
      if ((madeOrder ? ruleTable[i].madeAs : ruleTable[i].offeredAs) == place)
        rows.push_back(i);
  return rows;
}

const std::vector<int>& rulesInMadeOrder() {
  static const std::vector<int> made = rowsByPlace(true);
  return made;
}

const std::vector<int>& rulesInOfferedOrder() {
  static const std::vector<int> offered = rowsByPlace(false);
  return offered;
}

#ifdef TEST_RULECATALOG
#include <iostream>

// The rows by id, with the orders in which the rules are made and offered.
int main() {
  for (int i = 0; i < ruleCount(); ++i)
    std::cout << "\n  " << i << " " << ruleAt(i).description.id << ": " << ruleAt(i).description.className;
  std::cout << "\n  made:";
  for (int index : rulesInMadeOrder())
    std::cout << " " << ruleAt(index).description.className;
  std::cout << "\n  offered:";
  for (int index : rulesInOfferedOrder())
    std::cout << " " << ruleAt(index).description.className;
  std::cout << "\n";
  return 0;
}
#endif
