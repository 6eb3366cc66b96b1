// runtimeInclude.h: the include directory of the runtime headers that
//   layout-keeping copies include as <stylewarden/...>.
//
// Module Operations: runtimeIncludeFolder finds the folder that holds
//   stylewarden/tracer.h from the running program's own file, never from the
//   current directory: share/stylewarden/Helper beside the program's bin
//   folder, as an installation has it, or else the Helper folder beside the
//   program, as its build tree has it (a link to the sources' Helper). The
//   path comes without "." or ".." parts, and is empty when neither folder
//   holds the headers.
// Build Process: part of the stylewarden_shell library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef RUNTIMEINCLUDE_H
#define RUNTIMEINCLUDE_H

#include <string>

std::string runtimeIncludeFolder();

#endif
