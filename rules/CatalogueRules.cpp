// CatalogueRules.cpp: making, offering and ending the rules of one source.
//
// Module Operations: the destructor rule finds nothing in a text that
//   never says "virtual", the overload rule nothing in one that says none of
//   "virtual", "override" and "final" (the words that make a member
//   virtual), the suppression rule nothing in one without its marker, and
//   they change no semi-expression: such a text is not offered to them, and
//   their reports (empty) come out all the same.
//   A rule that can't be made ends those made before it, as ever in reverse.
// Build Process: part of the stylewarden_rules library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "CatalogueRules.h"

#include <exception>

#include "SuppressionComments.h"
#include "ruleCatalog.h"

CatalogueRules::CatalogueRules(const std::string& bareName, IFindingSink& sink, const SourceCheckSetting& checkSetting)
    : setting(checkSetting), rules(static_cast<std::size_t>(ruleCount())) {
  RuleSetting ruleSetting;
  ruleSetting.bareName = bareName;
  ruleSetting.kind = setting.kind;
  ruleSetting.allowances = setting.allowances;
  ruleSetting.readsOnlyReport = setting.readsOnlyReport;
  try {
    for (int index : rulesInMadeOrder()) {
      ruleSetting.findings = RuleFindings(&sink, index);
      rules[static_cast<std::size_t>(index)] = ruleAt(index).make(ruleSetting);
    }
  } catch (const std::exception&) {
    endInReverse();
    throw;
  }
}

CatalogueRules::~CatalogueRules() { endInReverse(); }

void CatalogueRules::endInReverse() {
  const std::vector<int>& made = rulesInMadeOrder();
  for (auto index = made.rbegin(); index != made.rend(); ++index)
    rules[static_cast<std::size_t>(*index)].reset();
}

static bool opensGate(TextGate gate, bool saysVirtual, bool makesVirtual, bool holdsMarker) {
  if (gate == TextGate::saysVirtual)
    return saysVirtual;
  if (gate == TextGate::makesVirtual)
    return makesVirtual;
  if (gate == TextGate::holdsMarker)
    return holdsMarker;
  return true;
}

void CatalogueRules::setUp(Parser& parser, Toker& toker) {
  if (setting.before != nullptr)
    setting.before->setUp(parser, toker);
  const bool saysVirtual = !setting.gateOnWords || toker.holdsText("virtual");
  // "verride" stands for "override": its rarer first byte lets the search
  // skip further.
  const bool makesVirtual = saysVirtual || toker.holdsText("verride") || toker.holdsText("final");
  // Only a file that holds a marker at all needs its comments read.
  const bool holdsMarker = !setting.gateOnWords || toker.holdsText(SuppressionComments::markerText());
  for (int index : rulesInOfferedOrder())
    if (opensGate(ruleAt(index).gate, saysVirtual, makesVirtual, holdsMarker))
      parser.addRule(rules[static_cast<std::size_t>(index)].get());
  if (setting.after != nullptr)
    setting.after->setUp(parser, toker);
}

#ifdef TEST_CATALOGUERULES
#include <iostream>

#include "FindingList.h"
#include "parseSource.h"

// Each finding of a small header, by rule, in the order the rules end.
int main() {
  FindingList found;
  {
    SourceCheckSetting setting;
    CatalogueRules made("a.h", found, setting);
    parseSource("int count = 0;\n", false, made);
  }
  for (const Finding& finding : found.all())
    std::cout << "\n  " << ruleAt(finding.rule).description.className << " at " << finding.location.line << ":"
              << finding.location.column << finding.entry;
  std::cout << "\n";
  return 0;
}
#endif
