// runtimeInclude.cpp: the runtime's include directory, found from the
//   program's own place.
//
// Module Operations: tries the installed place first, so that an installed
//   program never takes a Helper folder that happens to lie beside it.
// Build Process: part of the stylewarden_shell library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "runtimeInclude.h"

#include "FileHandler.h"
#include "platformFiles.h"

std::string runtimeIncludeFolder() {
  const std::string program = PlatformFiles::executablePath();
  if (program.empty())
    return "";
  FileHandler fh;
  const std::string programFolder = fh.getPath(program);
  const char* const places[] = { "../share/stylewarden/Helper", "Helper" };
  for (const char* place : places) {
    const std::string folder = fh.getFullPath(programFolder + place);
    if (PlatformFiles::isFile(folder + "/stylewarden/tracer.h"))
      return folder;
  }
  return "";
}

#ifdef TEST_RUNTIMEINCLUDE
#include <iostream>

int main() {
  const std::string folder = runtimeIncludeFolder();
  std::cout << "\n  runtime include: " << (folder.empty() ? std::string("(none beside this program)") : folder) << "\n";
  return 0;
}
#endif
