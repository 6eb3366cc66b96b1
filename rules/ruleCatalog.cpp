// ruleCatalog.cpp: the table of the seven rules.
//
// Module Operations: the rows stand in the order of the rule ids in the
//   help text and the SARIF log. The report texts are the ones each rule has
//   always printed. The rules are made in the order of madeAs and offered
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
        "A file opens with a manual and maintenance page: comments naming enough page keywords." },
      TextGate::none, 1, 3, &makeRule<manualMaintanRule> },
    { { "include-guard", "ifndefPreprocRule", "MISSING #ifndef preprocessor statement",
        "\n---->MISSING #ifndef preprocessor statement\n", "", "", "", false,
        "A header carries an include guard: an #ifndef line directly followed by a #define line." },
      TextGate::none, 4, 1, &makeRule<ifndefPreprocRule> },
    { { "test-stub", "ifDefTestStubRule", "MISSING #ifdef TEST preprocessor statement.",
        "\n---->MISSING #ifdef TEST preprocessor statement.\n", "", "", "", false,
        "An implementation file carries a test stub: a main between an #ifdef line naming TEST and an #endif line." },
      TextGate::none, 5, 2, &makeRule<ifDefTestStubRule> },
    { { "global-data", "noGlobalConstData", "Non Const Global Data found",
        "\n---->Non Const Global Data found:\n\t", "", "\n\t", "", false,
        "There is no global data that is not constant." },
      TextGate::none, 6, 6, &makeRule<noGlobalConstData> },
    { { "ctor-init-list", "CtorInitialzationRule", "MISSING initialization lists on all non-default constructors",
        "\n---->MISSING initialization lists on all non-default constructors:\n\t", "\n\t", "", "\n", false,
        "Every constructor with parameters has an initialization list." },
      TextGate::none, 2, 4, &makeRule<CtorInitialzationRule> },
    { { "virtual-dtor", "virtualDestructorRule", "Class MISSING virtual destructor if it has any virtual functions",
        "\n---->Class MISSING virtual destructor if it has any virtual functions:\n\t", "\n\t", "", "\n", false,
        "Every class with a virtual function has a virtual destructor." },
      TextGate::saysVirtual, 3, 5, &makeRule<virtualDestructorRule> },
    { { "virtual-overload", "VirtualOverloadRule", "Virtual Overloaded Function Found",
        "\n---->Virtual Overloaded Function Found:\n\t", "\n\t", "", "", true,
        "No class overloads a virtual function." },
      TextGate::makesVirtual, 7, 7, &makeRule<VirtualOverloadRule> },
};

int ruleCount() { return static_cast<int>(sizeof ruleTable / sizeof ruleTable[0]); }

const RuleRow& ruleAt(int index) { return ruleTable[index]; }

int ruleIndexOf(const std::string& id) {
  for (int i = 0; i < ruleCount(); ++i)
    if (id == ruleTable[i].description.id)
      return i;
  return -1;
}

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
