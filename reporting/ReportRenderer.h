// ReportRenderer.h: the plain report of the rules' findings.
//
// Module Operations: prints each finding on the stream as it is handed
//   over, laid out as its rule's report (ruleCatalog.h): the opening before
//   the first entry, the text between entries, the closing once the rule
//   ends. A rule whose findings were all dropped prints nothing.
//   consoleReport is the renderer on standard output that rules made
//   without a sink of their own use.
// Build Process: part of the stylewarden_core library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef REPORTRENDERER_H
#define REPORTRENDERER_H

#include <ostream>
#include <string>

#include "IFindingSink.h"

class ReportRenderer : public IFindingSink {
public:
  ReportRenderer(std::ostream& stream);
  virtual ~ReportRenderer();
  void report(const Finding& finding) override;
  void endRule(const std::string& ruleId) override;

private:
  std::ostream& out;
  int entriesOfRule;
};

IFindingSink* consoleReport();

#endif
