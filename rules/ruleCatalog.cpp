// ruleCatalog.cpp: the table of the seven rules.
//
// Module Operations: the report texts are the ones each rule has always
//   printed; the one-line message is the title, ": " and the entry without
//   its outer blanks, or the entry alone where it already says it all.
// Build Process: part of the stylewarden_core library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "ruleCatalog.h"

static const RuleInfo ruleTable[] = {
    { "manual-page", "manualMaintanRule",
      "Possibility that this file does not contain Manual and Maintanence Page.",
      "\n---->Possibility that this file does not contain Manual and Maintanence Page.\n", "", "", "", false,
      "A file opens with a manual and maintenance page: comments naming enough page keywords." },
    { "include-guard", "ifndefPreprocRule", "MISSING #ifndef preprocessor statement",
      "\n---->MISSING #ifndef preprocessor statement\n", "", "", "", false,
      "A header carries an include guard: an #ifndef line directly followed by a #define line." },
    { "test-stub", "ifDefTestStubRule", "MISSING #ifdef TEST preprocessor statement.",
      "\n---->MISSING #ifdef TEST preprocessor statement.\n", "", "", "", false,
      "An implementation file carries a test stub: a main between an #ifdef line naming TEST and an #endif line." },
    { "global-data", "noGlobalConstData", "Non Const Global Data found",
      "\n---->Non Const Global Data found:\n\t", "", "\n\t", "", false,
      "There is no global data that is not constant." },
    { "ctor-init-list", "CtorInitialzationRule", "MISSING initialization lists on all non-default constructors",
      "\n---->MISSING initialization lists on all non-default constructors:\n\t", "\n\t", "", "\n", false,
      "Every constructor with parameters has an initialization list." },
    { "virtual-dtor", "virtualDestructorRule", "Class MISSING virtual destructor if it has any virtual functions",
      "\n---->Class MISSING virtual destructor if it has any virtual functions:\n\t", "\n\t", "", "\n", false,
      "Every class with a virtual function has a virtual destructor." },
    { "virtual-overload", "VirtualOverloadRule", "Virtual Overloaded Function Found",
      "\n---->Virtual Overloaded Function Found:\n\t", "\n\t", "", "", true,
      "No class overloads a virtual function." },
};

int ruleCount() { return static_cast<int>(sizeof ruleTable / sizeof ruleTable[0]); }

const RuleInfo& ruleInfoAt(int index) { return ruleTable[index]; }

// The table index of the rule with this id, or -1.
int ruleIndexOf(const std::string& id) {
  for (int i = 0; i < ruleCount(); ++i)
    if (id == ruleTable[i].id)
      return i;
  return -1;
}

static std::string withoutOuterBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos)
    return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string messageOf(const RuleInfo& info, const std::string& entry) {
  const std::string trimmed = withoutOuterBlanks(entry);
  if (info.messageIsEntry)
    return trimmed;
  if (trimmed.empty())
    return info.title;
  return std::string(info.title) + ": " + trimmed;
}

#ifdef TEST_RULECATALOG
#include <iostream>

int main() {
  for (int i = 0; i < ruleCount(); ++i)
    std::cout << "\n  " << ruleInfoAt(i).id << ": " << messageOf(ruleInfoAt(i), "  an entry ;");
  std::cout << "\n";
  return 0;
}
#endif
