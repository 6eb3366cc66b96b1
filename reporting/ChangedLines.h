// ChangedLines.h: the lines a unified diff adds or changes, by file.
//
// Module Operations: read takes the text of a unified diff (git diff,
//   with any number of context lines, or diff -u) and keeps, for each file
//   of the new side, the numbers of its added or changed lines and whether
//   the diff adds the file. A path of the new side ("+++ b/src/a.cpp", the
//   "b/" of git dropped, a quoted one unquoted, a tab and what follows it
//   cut) is taken relative to the current directory, as git writes paths
//   from the repository's top. A hunk header that can't be read raises an
//   InputError "<file>:<line>: <what>"; lines outside hunks that are not
//   headers are skipped, so any text reads without harm. changesOf finds a
//   file by its absolute path: nothing for a file the diff does not touch.
// Build Process: part of the stylewarden_reporting library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef CHANGEDLINES_H
#define CHANGEDLINES_H

#include <map>
#include <string>
#include <utility>
#include <vector>

struct FileChanges {
  bool added = false;
  // First and last line of each run of added lines, in order.
  std::vector<std::pair<int, int>> runs;
  bool holds(int line) const;
};

class ChangedLines {
public:
  ChangedLines();
  static ChangedLines read(const std::string& path);
  void readText(const std::string& text, const std::string& shownPath);
  const FileChanges* changesOf(const std::string& fullPath) const;
  std::size_t fileCount() const;

private:
  void startFile(const std::string& oldPath, const std::string& newPath);
  void addLine(int line);

  std::map<std::string, FileChanges> files;
  FileChanges* current;
};

#endif
