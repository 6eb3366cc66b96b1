// annotateCommand.h: reads the -Annotate command line that carries options.
//
// Module Operations: parse accepts "-Annotate [--keep-layout] [--output
//   <dir>] [--jobs=<n>] [--extensions=<list>] [--headers=<list>] <folder>"
//   with at least one option word, that is three or more
//   arguments after the program; the last argument is always the folder. A
//   command line of two arguments is left to CmdLineHandler, so that it is
//   read exactly as before. After a parse that returned true, getError is
//   "" or the one-line complaint about a bad option; getJobs is 0 when no
//   number of workers was asked for; getKinds the kinds of source copied
//   (the default lists unless the options name others).
// Build Process: part of the stylewarden_shell library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef ANNOTATECOMMAND_H
#define ANNOTATECOMMAND_H

#include <string>

#include "SourceKinds.h"

class annotateCommand {
public:
  annotateCommand();
  bool parse(int argc, char* argv[]);
  const std::string& getError() const;
  const std::string& getFolder() const;
  const std::string& getOutputFolder() const;
  bool getKeepLayout() const;
  unsigned getJobs() const;
  const SourceKinds& getKinds() const;

private:
  void readJobs(const std::string& count);
  void readExtensions(const std::string& option);

  std::string error;
  std::string folder;
  std::string outputFolder;
  bool keepLayout;
  unsigned jobs;
  SourceKinds kinds;
};

#endif
