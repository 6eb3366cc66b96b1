// ruleCatalog.h: the table of the coding-standard rules, one row per rule.
//
// Module Operations: a row holds what the renderings know of the rule (its
//   RuleDescription: id, class name, report texts, summary, help), the
//   words a text must hold for it to find anything (for the suppression
//   rule, its marker), its places in the
//   order the rules are made (reversed, the order in which they report) and
//   in the order the parser offers them each semi-expression, and how it is
//   made. A finding's rule is its row's index. ruleIndexOf finds the row of
//   an id (-1 for none); ruleDescriptions is the list the renderings take;
//   catalogueIndexOf finds the row of a rule class, suppressionRuleIndex
//   that of the markers that allow nothing. A new rule is one file
//   pair, made from a RuleSetting, and one row.
// Build Process: part of the stylewarden_rules library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef RULECATALOG_H
#define RULECATALOG_H

#include <memory>
#include <string>
#include <vector>

#include "parser.h"
#include "ruleDescription.h"
#include "ruleSetting.h"

typedef std::unique_ptr<IRule> (*RuleMaker)(const RuleSetting& setting);

// The words a text must hold for a rule to find anything in it: none, the
// word "virtual", one of the words that make a member virtual, or the
// marker of the suppression comments.
enum class TextGate { none, saysVirtual, makesVirtual, holdsMarker };

struct RuleRow {
  RuleDescription description;
  TextGate gate;
  int madeAs;
  int offeredAs;
  RuleMaker make;
};

template <class Rule>
std::unique_ptr<IRule> makeRule(const RuleSetting& setting) {
  return std::unique_ptr<IRule>(new Rule(setting));
}

int ruleCount();
const RuleRow& ruleAt(int index);
int ruleIndexOf(const std::string& id);
int suppressionRuleIndex();
const RuleDescriptions& ruleDescriptions();
const std::vector<int>& rulesInMadeOrder();
const std::vector<int>& rulesInOfferedOrder();

template <class Rule>
int catalogueIndexOf() {
  for (int index = 0; index < ruleCount(); ++index)
    if (ruleAt(index).make == &makeRule<Rule>)
      return index;
  return -1;
}

#endif
