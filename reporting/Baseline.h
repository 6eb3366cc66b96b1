// Baseline.h: the findings a team has accepted for now, by identity.
//
// Module Operations: a baseline is a text file of one finding a line
//   (identityLine: path relative to the file's own folder, rule id, entry,
//   occurrence), sorted, so that its changes read well in a review. read
//   loads one; a line that is not of that form, a rule id the catalogue
//   does not know or a file that can't be read raises an InputError
//   "<file>:<line>: <what>". Lines that begin with "#" and empty lines are
//   comments. emptyAt is a baseline of no entries (one not yet written) at
//   an absolute path. entriesOf gives the entries of one file (by its path relative
//   to the baseline's folder), each key (identityKey) with its rule, or
//   nothing when the file has none. write sorts lines (by path, rule id,
//   entry, then occurrence as a number) and replaces the file with them
//   whole, after one comment line that says what the file is.
// Build Process: part of the stylewarden_reporting library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef BASELINE_H
#define BASELINE_H

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ruleDescription.h"

struct BaselineFileEntries {
  std::unordered_map<std::string, int> ruleOfKey;
};

class Baseline {
public:
  Baseline();
  static Baseline read(const std::string& path, const RuleDescriptions& rules);
  static Baseline emptyAt(const std::string& fullPath);
  void readText(const std::string& text, const std::string& shownPath, const RuleDescriptions& rules);
  const std::string& getFolder() const;
  const BaselineFileEntries* entriesOf(const std::string& relativePath) const;
  std::size_t entryCount() const;
  static void write(const std::string& path, std::vector<std::string> lines);

private:
  void readLine(std::string_view line, const std::string& shownPath, std::size_t lineNumber,
                const RuleDescriptions& rules);

  std::string folder;
  std::unordered_map<std::string, BaselineFileEntries> files;
  std::size_t entries;
  // While reading: the path field of the last line, and its file's entries
  // (an unordered_map keeps its elements in place as it grows).
  std::string lastPathField;
  BaselineFileEntries* lastFile;
};

#endif
