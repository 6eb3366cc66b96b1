// annotateFiles.cpp: the annotation run, not yet available in this build.
//
// Module Operations: raises an error naming the folder, which the entry
//   point prints with exit status 1.
// Build Process: part of the stylewarden_core library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "annotateFiles.h"

#include <stdexcept>

void annotateFiles(std::string folder) {
  throw std::runtime_error("-Annotate is not available in this build (folder " + folder + ")");
}

#ifdef TEST_ANNOTATEFILES
#include <iostream>

int main() {
  try {
    annotateFiles(".");
  } catch (const std::exception& ex) {
    std::cout << "\n  " << ex.what() << "\n";
  }
  return 0;
}
#endif
