// FileFindingFilter.cpp: filtering and stamping one file's findings.
//
// Module Operations: a disabled rule still runs (the rules after it see the
//   semi-expressions as it leaves them); only its findings are dropped here.
// Build Process: part of the stylewarden_reporting library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "FileFindingFilter.h"

#include <new>
#include <utility>

FileFindingFilter::FileFindingFilter(const std::string& displayPath, const FindingAllowances& allowed,
                                     const std::set<int>& disabledRules, IRunReport& runReport,
                                     std::size_t& keptCount)
    : path(displayPath), allowances(allowed), disabled(disabledRules), rendering(runReport), kept(keptCount),
      lost(false), finished(false) {}

// Left by a failed check, the file ends all the same; nothing may leave a
// destructor, so a rendering that runs out of memory here is let be.
FileFindingFilter::~FileFindingFilter() {
  try {
    finish();
  } catch (const std::bad_alloc&) {
  }
}

// Once, after the rules' reports: the rendering closes the file.
void FileFindingFilter::finish() {
  if (finished)
    return;
  finished = true;
  rendering.endFile();
}

void FileFindingFilter::report(Finding&& finding) {
  if (lost)
    return;
  if (disabled.count(finding.rule) > 0 || allowances.isAllowed(finding.rule, finding.location.line))
    return;
  finding.path = path;
  ++kept;
  rendering.report(std::move(finding));
}

void FileFindingFilter::endRule(int rule) {
  if (!lost)
    rendering.endRule(rule);
}

void FileFindingFilter::fileParsed(const std::string& bareName) { rendering.fileParsed(bareName); }

// The file's report is incomplete: nothing more of it is passed on, and the
// run checks the file again or fails it.
void FileFindingFilter::findingsLost() { lost = true; }

bool FileFindingFilter::lostFindings() const { return lost; }

#ifdef TEST_FILEFINDINGFILTER
#include <iostream>

#include "RecordedReport.h"

// Three findings of one file: one of a disabled rule, one allowed on its
// line, one passed on to the rendering with the file's path.
int main() {
  RecordedReport rendering(4096);
  FindingAllowances allowed;
  allowed.allowOnLine(3, 5);
  std::set<int> disabled;
  disabled.insert(4);
  std::size_t kept = 0;
  {
    FileFindingFilter filter("src/a.cpp", allowed, disabled, rendering, kept);
    Finding finding;
    finding.rule = 3;
    finding.location.line = 2;
    filter.report(std::move(finding));
    Finding allowedOne;
    allowedOne.rule = 3;
    allowedOne.location.line = 5;
    filter.report(std::move(allowedOne));
    Finding disabledOne;
    disabledOne.rule = 4;
    filter.report(std::move(disabledOne));
  }
  std::cout << "\n  passed on: " << kept << " of 3\n";
  return 0;
}
#endif
