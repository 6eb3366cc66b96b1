// FileFindingFilter.cpp: filtering and stamping one file's findings.
//
// Module Operations: a disabled rule still runs (the rules after it see the
//   semi-expressions as it leaves them); only its findings are dropped here.
// Build Process: part of the stylewarden_core library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "FileFindingFilter.h"

#include <new>

FileFindingFilter::FileFindingFilter(const std::string& displayPath, const SuppressionComments& allowed,
                                     const std::set<std::string>& disabledRules, IRunReport& runReport,
                                     std::size_t& keptCount)
    : path(displayPath), suppressions(allowed), disabled(disabledRules), rendering(runReport), kept(keptCount),
      silenced(false), lost(false), finished(false) {}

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

void FileFindingFilter::report(const Finding& finding) {
  if (silenced)
    return;
  if (disabled.count(finding.ruleId) > 0 || suppressions.isSuppressed(finding.ruleId, finding.location.line))
    return;
  Finding stamped = finding;
  stamped.path = path;
  ++kept;
  rendering.report(stamped);
}

void FileFindingFilter::endRule(const std::string& ruleId) {
  if (!silenced)
    rendering.endRule(ruleId);
}

void FileFindingFilter::silence() { silenced = true; }

// The file's report is incomplete: nothing more of it is passed on, and the
// run checks the file again or fails it.
void FileFindingFilter::findingsLost() {
  lost = true;
  silenced = true;
}

bool FileFindingFilter::lostFindings() const { return lost; }

#ifdef TEST_FILEFINDINGFILTER
#include <iostream>

#include "GccRunReport.h"

int main() {
  GccRunReport gcc(std::cout);
  SuppressionComments none;
  std::set<std::string> disabled;
  disabled.insert("ctor-init-list");
  std::size_t kept = 0;
  {
    FileFindingFilter filter("src/a.cpp", none, disabled, gcc, kept);
    Finding finding;
    finding.ruleId = "global-data";
    finding.location.line = 2;
    finding.location.column = 1;
    finding.entry = "  int count = 0 ;";
    filter.report(finding);
    finding.ruleId = "ctor-init-list";
    filter.report(finding);
  }
  std::cout << "  kept: " << kept << "\n";
  return 0;
}
#endif
