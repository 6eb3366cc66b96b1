// CmdLineHandler.cpp: the switch search of the command line.
//
// Module Operations: every element of the argument vector is examined in
//   order, the program path included; the first switch with an element after
//   it wins, and that element is the folder whatever it looks like.
// Build Process: part of the stylewarden_shell library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "CmdLineHandler.h"

#include <exception>
#include <iostream>

CmdLineHandler::CmdLineHandler()
    : filePathToAnnotate(), fileGivenForRules(), isAnnotate(false), isRules(false) {}

bool CmdLineHandler::procCmdArg(int argc, char* argv[]) {
  try {
    if (argc != 3)
      return false;
    if (findSwitch(argc, argv))
      return true;
    std::cout << "\nCANNOT RECOGNIZE BETWEEN CORRECT SWITCH\n" << std::flush;
    return false;
  } catch (const std::exception& ex) {
    std::cout << "\n  " << ex.what() << "\n\n";
    return false;
  }
}

bool CmdLineHandler::findSwitch(int argc, char* argv[]) {
  for (int i = 0; i < argc; ++i) {
    std::string arg(argv[i]);
    if (arg == "-Annotate") {
      isAnnotate = true;
      if (i + 1 < argc) {
        setFilePathToAnnotate(argv[i + 1]);
        return true;
      }
    }
    if (arg == "-Rules") {
      isRules = true;
      if (i + 1 < argc) {
        setFileGivenForRules(argv[i + 1]);
        return true;
      }
    }
  }
  return false;
}

void CmdLineHandler::setFileGivenForRules(std::string folder) { fileGivenForRules = folder; }

std::string CmdLineHandler::getFileGivenForRules() { return fileGivenForRules; }

void CmdLineHandler::setFilePathToAnnotate(std::string folder) { filePathToAnnotate = folder; }

std::string CmdLineHandler::getFilePathToAnnotate() { return filePathToAnnotate; }

bool CmdLineHandler::getIsRules() { return isRules; }

bool CmdLineHandler::getIsAnnotate() { return isAnnotate; }

#ifdef TEST_CMDLINEHANDLER
// What the handler keeps of "-Rules src".
int main() {
  char program[] = "stylewarden";
  char rulesSwitch[] = "-Rules";
  char folder[] = "src";
  char* arguments[] = { program, rulesSwitch, folder };
  CmdLineHandler handler;
  bool found = handler.procCmdArg(3, arguments);
  std::cout << "\n  found: " << found << "  rules: " << handler.getIsRules()
            << "  folder: " << handler.getFileGivenForRules() << "\n";
  return 0;
}
#endif
