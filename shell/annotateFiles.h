// annotateFiles.h: the annotation run of stylewarden.
//
// Module Operations: annotateFiles writes an annotated copy of every *.cpp
//   and then every *.h file of a folder into ../Quillbrook, relative to the
//   current directory, with the scripts compile.bat and run.bat. A missing
//   folder or anything that cannot be written raises an error.
//   annotateFilesInto writes into the given output folder instead, the
//   sources of the given kinds (implementation files first, then headers),
//   and with keepLayout each copy keeps the original bytes
//   (layoutAnnotator), made on jobs workers (0: one per processor); the
//   copies and the failures are the same for any number.
// Build Process: part of the stylewarden_shell library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef ANNOTATEFILES_H
#define ANNOTATEFILES_H

#include <string>

#include "SourceKinds.h"

void annotateFiles(std::string folder);
void annotateFilesInto(std::string folder, const std::string& outputDirPath, bool keepLayout, unsigned jobs,
                       const SourceKinds& kinds);

#endif
