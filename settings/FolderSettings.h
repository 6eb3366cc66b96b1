// FolderSettings.h: what applies to the files of one folder.
//
// Module Operations: the kinds of source (which names are checked, and
//   which kind the rules see), the rules whose findings are dropped, the
//   exclusion globs with the folder each is relative to, and the baseline
//   (an absolute path, or empty). ConfigLookup makes one per folder from
//   the configuration files above it and the command line.
// Build Process: header only, part of the stylewarden_settings library.
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef FOLDERSETTINGS_H
#define FOLDERSETTINGS_H

#include <set>
#include <string>
#include <vector>

#include "ExcludeGlob.h"
#include "SourceKinds.h"

struct FolderSettings {
  SourceKinds kinds;
  std::set<int> disabled;
  std::vector<ExcludeGlob> excludes;
  std::string baseline;
};

#endif
