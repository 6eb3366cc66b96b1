// IFindingSink.h: where the rules hand their findings.
//
// Module Operations: a rule hands each finding, in its report's order, to
//   report, and calls endRule once its report is complete (also when it
//   found nothing), so a rendering can close the rule's report. A rule
//   that runs out of memory while it reports calls findingsLost instead:
//   its report is then incomplete. reportFinding builds and hands over one
//   finding.
// Build Process: header only, part of the stylewarden_core library.
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef IFINDINGSINK_H
#define IFINDINGSINK_H

#include <string>

#include "finding.h"

class IFindingSink {
public:
  virtual ~IFindingSink() {}
  virtual void report(const Finding& finding) = 0;
  virtual void endRule(const std::string& ruleId) = 0;
  // A sink that can fail the file's check does so; others keep what came.
  virtual void findingsLost() {}
};

// Hands one finding of ruleId, at the given location, to sink.
inline void reportFinding(IFindingSink* sink, const char* ruleId, TokenLocation at, const std::string& entry) {
  Finding finding;
  finding.ruleId = ruleId;
  finding.location = at;
  finding.entry = entry;
  sink->report(finding);
}

// The location of a finding about the whole file.
inline TokenLocation fileStart() {
  TokenLocation start;
  start.line = 1;
  start.column = 1;
  return start;
}

#endif
