// manualMaintanRule.h: reports a file that lacks a manual and maintenance page.
//
// Module Operations: manualMaintanRule counts the distinct page keywords
//   (History, Author, Module, ...) named in the file's comments; a header
//   needs seven, an implementation file four. The page counts as found on the
//   semi-expression after the one that reached the threshold. Until then the
//   rule trims the leading line ends of every semi-expression it is offered.
//   The destructor prints the message when the page was never found.
// Build Process: part of the stylewarden_core library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef MANUALMAINTANRULE_H
#define MANUALMAINTANRULE_H

#include <map>
#include <string>
#include <string_view>

#include "IFindingSink.h"
#include "parser.h"

class manualMaintanRule : public IRule {
public:
  manualMaintanRule(std::string name);
  manualMaintanRule(std::string name, IFindingSink* findingSink);
  virtual ~manualMaintanRule();
  bool doTest(ITokCollection* pTc) override;
  void isSpecialKeyWord(std::string_view text);

private:
  bool isPageComplete();

  std::map<std::string, bool> keywordsSeen;
  // Bit i set: keyword i of the page's list is in keywordsSeen (no lookup
  // per token and keyword).
  unsigned long seenKeywordBits;
  std::string fileName;
  bool satisfied;
  bool tested;
  IFindingSink* sink;
};

#endif
