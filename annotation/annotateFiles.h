// annotateFiles.h: the annotation run of stylewarden.
//
// Module Operations: annotateFiles takes the folder given after -Annotate.
//   The annotated copies are not written by this build yet: the run fails
//   with a message, so no caller takes it for a success.
// Build Process: part of the stylewarden_core library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef ANNOTATEFILES_H
#define ANNOTATEFILES_H

#include <string>

void annotateFiles(std::string folder);

#endif
