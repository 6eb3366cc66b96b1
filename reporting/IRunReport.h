// IRunReport.h: one rendering of a rule-check run.
//
// Module Operations: besides the findings (IFindingSink), a rendering hears
//   of each folder as its files are about to be checked, of each file once
//   it is parsed (before its rules hand over their findings), of the end of
//   each file, and of the end of the run.
// Build Process: header only, part of the stylewarden_core library.
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef IRUNREPORT_H
#define IRUNREPORT_H

#include <string>

#include "IFindingSink.h"

class IRunReport : public IFindingSink {
public:
  virtual ~IRunReport() {}
  virtual void beginFolder(const std::string& fullFolder) = 0;
  virtual void fileParsed(const std::string& bareName) = 0;
  virtual void endFile() = 0;
  virtual void endRun() = 0;
};

#endif
