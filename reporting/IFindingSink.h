// IFindingSink.h: where the check of one source hands its findings.
//
// Module Operations: each rule hands its findings, in its report's order, to
//   report, and calls endRule once its report is complete (also when it
//   found nothing), so a rendering can close the rule's report. A rule that
//   runs out of memory while it reports calls findingsLost instead: its
//   report is then incomplete. fileParsed comes once the source is parsed,
//   before the rules hand their findings over. Only report must be
//   written; the others do nothing unless a sink needs them.
// Build Process: header only, part of the stylewarden_reporting library.
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef IFINDINGSINK_H
#define IFINDINGSINK_H

#include <string>

#include "finding.h"

class IFindingSink {
public:
  virtual ~IFindingSink() {}
  virtual void report(Finding&& finding) = 0;
  virtual void endRule(int rule) { (void)rule; }
  virtual void fileParsed(const std::string& bareName) { (void)bareName; }
  // A sink that can fail the file's check does so; others keep what came.
  virtual void findingsLost() {}
};

#endif
