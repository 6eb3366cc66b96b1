// ReportRenderer.cpp: streaming layout of the plain report.
//
// Module Operations: nothing is held but the count of the current rule's
//   entries, so the report needs no memory for the findings it prints.
// Build Process: part of the stylewarden_core library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "ReportRenderer.h"

#include <iostream>

#include "ruleCatalog.h"

ReportRenderer::ReportRenderer(std::ostream& stream) : out(stream), entriesOfRule(0) {}

ReportRenderer::~ReportRenderer() {}

void ReportRenderer::report(const Finding& finding) {
  const int index = ruleIndexOf(finding.ruleId);
  if (index < 0)
    return;
  const RuleInfo& info = ruleInfoAt(index);
  out << (entriesOfRule == 0 ? info.opening : info.between) << finding.entry << info.afterEach;
  ++entriesOfRule;
}

void ReportRenderer::endRule(const std::string& ruleId) {
  const int index = ruleIndexOf(ruleId);
  if (index >= 0 && entriesOfRule > 0)
    out << ruleInfoAt(index).closing;
  entriesOfRule = 0;
}

// A rule's report opens and closes within its destructor, so one renderer
// serves every rule that prints to the console.
IFindingSink* consoleReport() {
  static ReportRenderer console(std::cout);
  return &console;
}

#ifdef TEST_REPORTRENDERER
int main() {
  ReportRenderer renderer(std::cout);
  Finding first;
  first.ruleId = "global-data";
  first.location.line = 3;
  first.location.column = 1;
  first.entry = "  int count = 0 ;";
  Finding second = first;
  second.entry = "  static int total ;";
  renderer.report(first);
  renderer.report(second);
  renderer.endRule("global-data");
  std::cout << "\n";
  return 0;
}
#endif
