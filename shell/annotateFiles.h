// annotateFiles.h: the annotation run of stylewarden.
//
// Module Operations: annotateFiles writes an annotated copy of every *.cpp
//   and then every *.h file of a folder into ../Quillbrook, relative to the
//   current directory, with the scripts compile.bat and run.bat. A missing
//   folder or anything that cannot be written raises an error.
//   annotateFilesInto does what an annotationRequest asks: the copies of
//   the sources of the given kinds (each folder's implementation files
//   first, then its headers) of one or more folders (and of their
//   subfolders, with recursive) in the output folder, which is made with its parents, named
//   as AnnotationSources has them; with keepLayout each copy keeps the
//   original bytes (layoutAnnotator), made on jobs workers (0: one per
//   processor); the copies and the failures are the same for any number.
//   A copy that would replace a source of the run is refused before any
//   copy is written.
// Build Process: part of the stylewarden_shell library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef ANNOTATEFILES_H
#define ANNOTATEFILES_H

#include <string>
#include <vector>

#include "SourceKinds.h"

struct annotationRequest {
  std::vector<std::string> folders;
  SourceKinds kinds;
  std::string outputFolder = "../Quillbrook";
  bool keepLayout = false;
  bool recursive = false;
  unsigned jobs = 0;
};

void annotateFiles(std::string folder);
void annotateFilesInto(const annotationRequest& request);

#endif
