// manualMaintanRule.h: reports a file that lacks a manual and maintenance page.
//
// Module Operations: manualMaintanRule counts the distinct page keywords
//   (History, Author, Module, ...) named in the file's comments; a header
//   needs seven, an implementation file four. The page counts as found on the
//   semi-expression after the one that reached the threshold. Until then the
//   rule trims the leading line ends of every semi-expression it is offered.
//   The destructor hands the finding over when the page was never found.
//   A caller that reads only the report (the rule-check run, readsOnlyReport
//   in the setting) has it search in batches: the comments are then
//   searched once enough of them are held, and at the end, which finds the
//   same page on the same files but recognises it later than the
//   semi-expression after the threshold.
// Build Process: part of the stylewarden_rules library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef MANUALMAINTANRULE_H
#define MANUALMAINTANRULE_H

#include <map>
#include <string>
#include <string_view>

#include "parser.h"
#include "ruleSetting.h"

class manualMaintanRule : public IRule {
public:
  manualMaintanRule(const RuleSetting& setting);
  virtual ~manualMaintanRule();
  bool doTest(ITokCollection* pTc) override;
  void isSpecialKeyWord(std::string_view text);
  void searchInBatches();

private:
  static const std::size_t neverComplete = static_cast<std::size_t>(-1);
  static std::size_t mostKeywordsShortOf(SourceKind kind);
  bool isPageComplete() const;
  bool canComplete() const;
  void holdForSearch(std::string_view tok);
  void searchHeldText();

  std::map<std::string, bool> keywordsSeen;
  // Bit i set: keyword i of the page's list is in keywordsSeen (no lookup
  // per token and keyword).
  unsigned long seenKeywordBits;
  std::string fileName;
  bool satisfied;
  bool tested;
  // Batched searching: the texts to search, one line each, and where the
  // texts of the last semi-expression begin. Those are left out at the end:
  // no semi-expression after them could recognise the page.
  bool searchesInBatches;
  std::string heldText;
  std::size_t lastHeldStart;
  // The threshold the count must pass, or neverComplete.
  std::size_t mostKeywordsShort;
  RuleFindings findings;
};

#endif
