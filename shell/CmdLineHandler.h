// CmdLineHandler.h: reads the command line of stylewarden.
//
// Module Operations: procCmdArg accepts exactly two arguments, a switch
//   ("-Rules" or "-Annotate", matched exactly) and the folder after it, and
//   keeps the folder for the run that the switch names.
// Build Process: part of the stylewarden_shell library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef CMDLINEHANDLER_H
#define CMDLINEHANDLER_H

#include <string>

class CmdLineHandler {
public:
  CmdLineHandler();
  bool procCmdArg(int argc, char* argv[]);
  void setFileGivenForRules(std::string folder);
  std::string getFileGivenForRules();
  void setFilePathToAnnotate(std::string folder);
  std::string getFilePathToAnnotate();
  bool getIsRules();
  bool getIsAnnotate();

private:
  bool findSwitch(int argc, char* argv[]);

  std::string filePathToAnnotate;
  std::string fileGivenForRules;
  bool isAnnotate;
  bool isRules;
};

#endif
