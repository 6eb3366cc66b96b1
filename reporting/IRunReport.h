// IRunReport.h: one rendering of a rule-check run.
//
// Module Operations: besides one file's findings (IFindingSink), a rendering
//   hears of each folder as its files are about to be checked, of the end of
//   each file, and of the end of the run: endRun when it completed,
//   endFailedRun with the failure's message when it stopped part way. It is
//   handed each finding that a comment or the baseline dropped
//   (reportSuppressed; the finding's state says which), in its place among
//   the file's findings. Each does nothing unless the rendering needs it.
// Build Process: header only, part of the stylewarden_reporting library.
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef IRUNREPORT_H
#define IRUNREPORT_H

#include <string>

#include "IFindingSink.h"

class IRunReport : public IFindingSink {
public:
  virtual ~IRunReport() {}
  virtual void reportSuppressed(Finding&& finding) { (void)finding; }
  virtual void beginFolder(const std::string& fullFolder) { (void)fullFolder; }
  virtual void endFile() {}
  virtual void endRun() {}
  virtual void endFailedRun(const std::string& failure) { (void)failure; }
};

#endif
