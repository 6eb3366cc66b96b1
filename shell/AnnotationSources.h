// AnnotationSources.h: the sources of an annotation run and where their
//   copies go.
//
// Module Operations: list(folders, recursive, outputFolder, kinds) takes
//   every given folder in turn: its implementation files, then its headers
//   (as kinds tells them), each group in listing order, and with recursive then each subfolder the same
//   way, in listing order, skipping names that begin with "." and the output
//   folder, and any folder already walked (a link back up the tree). A
//   copy's name is the source's path below the deepest folder that holds
//   all the given ones (commonFolder), so one folder's files keep their
//   bare names and a tree is mirrored: src/a.cpp and include/b.h, given as
//   src and include, become src/a.cpp and include/b.h under the output
//   folder. A folder that can't be listed whole raises "can't open".
//   overlapComplaint tells why folders can't be annotated together (""
//   when they can): one folder given twice, or, with recursive, one folder
//   inside another, since their copies would be written twice.
// Build Process: part of the stylewarden_shell library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef ANNOTATIONSOURCES_H
#define ANNOTATIONSOURCES_H

#include <set>
#include <string>
#include <vector>

#include "FileHandler.h"
#include "SourceKinds.h"

class AnnotationSources {
public:
  AnnotationSources();
  void list(const std::vector<std::string>& folders, bool recursive, const std::string& outputFolder,
            const SourceKinds& kinds);
  const std::vector<std::string>& getSources() const;
  const std::vector<std::string>& getCopyNames() const;
  static std::string commonFolder(const std::vector<std::string>& fullFolders);
  static std::string overlapComplaint(const std::vector<std::string>& folders, bool recursive);

private:
  void listFolder(const std::string& fullFolder, const std::string& copyFolder);
  void listSubfolders(const std::vector<std::string>& subfolders, const std::string& copyFolder);
  bool isOutput(const std::string& folder) const;

  FileHandler fh;
  bool walkSubfolders;
  SourceKinds sourceKinds;
  std::string skippedOutput;
  std::set<std::string> walked;
  std::vector<std::string> sources;
  std::vector<std::string> copyNames;
};

#endif
