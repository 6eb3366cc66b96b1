// annotateCommand.h: reads the -Annotate command line that carries options.
//
// Module Operations: parse accepts "-Annotate [--keep-layout] [--recursive]
//   [--output <dir>] [--jobs=<n>] [--extensions=<list>] [--headers=<list>]
//   <folder>..." with at least one option word, that is three or more
//   arguments after the program. The options come
//   first; the first word that is no option begins the folders, and the last
//   argument is always a folder. A command line of two arguments is left to
//   CmdLineHandler, so that it is read exactly as before. After a parse that
//   returned true, getError is "" or the one-line complaint about a bad
//   option, and getRequest holds what the run is asked for (jobs 0 when no
//   number of workers was asked for; the kinds of source copied, the default
//   lists unless the options name others).
// Build Process: part of the stylewarden_shell library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef ANNOTATECOMMAND_H
#define ANNOTATECOMMAND_H

#include <string>

#include "annotateFiles.h"

class annotateCommand {
public:
  annotateCommand();
  bool parse(int argc, char* argv[]);
  const std::string& getError() const;
  const annotationRequest& getRequest() const;

private:
  int readOptions(int argc, char* argv[]);
  void readJobs(const std::string& count);
  void readExtensions(const std::string& option);
  void checkForm();

  std::string error;
  annotationRequest request;
};

#endif
