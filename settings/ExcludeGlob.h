// ExcludeGlob.h: one exclusion glob and the folder it is relative to.
//
// Module Operations: a glob ("*" any run of characters, "/" included; "?"
//   one character; letters without regard to case) is matched against a
//   path relative to its folder, and against every trailing part of that
//   path that begins after a "/": "third_party" leaves out every folder of
//   that name and "third_party/**" everything inside one (and the folder
//   itself). A glob of the command line has no folder: it is matched
//   against the path as printed, which begins with the root as given, and
//   its trailing parts. matchesWalked is for a path reached by a walk, whose
//   folders above were already matched; matchesGiven for a path named on
//   the command line, which is also left out when a folder above it is.
// Build Process: part of the stylewarden_settings library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef EXCLUDEGLOB_H
#define EXCLUDEGLOB_H

#include <string>
#include <vector>

class ExcludeGlob {
public:
  ExcludeGlob(const std::string& pattern, const std::string& baseFolder);
  bool matchesWalked(const std::string& fullPath, const std::string& shownPath) const;
  bool matchesGiven(const std::string& fullPath, const std::string& shownPath) const;
  const std::string& getPattern() const;

private:
  std::vector<std::string> partsOf(const std::string& fullPath, const std::string& shownPath) const;
  bool matchesRun(const std::vector<std::string>& parts, std::size_t first, std::size_t end) const;

  std::string glob;
  // The glob without a trailing "/**", which also matches the folder itself.
  std::string folderGlob;
  std::string folder;
};

#endif
