// platformFiles.h: the few file-system services of the host platform that
//   the path and listing code needs, behind one small class.
//
// Module Operations: lexical absolute paths (no link is resolved, the path
//   need not exist), against the current directory or a given folder
//   (fullPathIn), absolute paths as the system opens them (a ".." after a
//   link leads where the system goes, not where the text does), the
//   current directory, making folders, wildcard listings of a folder with
//   files told from directories, and whole-file replacement. A listing
//   comes in a fixed order: names compared with ASCII letters folded to
//   upper case, then by byte; it says whether the folder could be read to
//   its end. replaceFile writes a temporary file beside the target and
//   renames it into place, so the target is never seen torn; a target that
//   already holds the text is left untouched. canonicalPath resolves links
//   (empty when it cannot). fileIdentity tells the file a path leads to,
//   through any link, as its device and inode: two paths name the same file
//   exactly when these match. createDirectories makes a folder with the
//   parents it lacks. executablePath is the running program's own file,
//   links resolved. readRegularFile reads a regular file whole, as it was
//   when opened, and can tell whether some of it had to come from the disk
//   rather than from memory.
//   adviseReadSoon asks the system to start reading a regular file that
//   will be read shortly. offerHugePages marks the whole 2 MB stretches of a
//   buffer as fit for huge pages (a read buffer or a copy's text of many
//   megabytes): fewer page faults, the same bytes.
// Build Process: part of the stylewarden_filesystem library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux (std::filesystem)   Application: Stylewarden

#ifndef PLATFORMFILES_H
#define PLATFORMFILES_H

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A listed entry: its bare name, and whether it is a directory.
using FoundEntry = std::pair<std::string, bool>;

// The file a path leads to: its device and its inode number.
using FileIdentity = std::pair<unsigned long long, unsigned long long>;

class PlatformFiles {
public:
  static std::string fullPathName(const std::string& spec);
  static std::string fullPathIn(const std::string& folder, const std::string& spec);
  static std::string openedPathName(const std::string& spec);
  static std::string currentDirectory();
  static void changeDirectory(const std::string& path);
  static bool isDirectory(const std::string& path);
  static bool isFile(const std::string& path);
  static std::size_t fileSize(const std::string& path);
  static std::string canonicalPath(const std::string& path);
  static bool fileIdentity(const std::string& path, FileIdentity& identity);
  static bool createDirectories(const std::string& path);
  static std::string executablePath();
  static bool findEntries(const std::string& searchSpec, std::vector<FoundEntry>& found);
  static bool matchesPattern(const std::string& name, const std::string& pattern);
  static bool isSameDirectory(const std::string& first, const std::string& second);
  static bool replaceFile(const std::string& path, const std::string& text);
  static bool readRegularFile(const std::string& path, std::unique_ptr<char[]>& held, std::size_t& size,
                              bool& fromDisk);
  static void adviseReadSoon(const std::string& path);
  static void offerHugePages(char* buffer, std::size_t size);
};

#endif
