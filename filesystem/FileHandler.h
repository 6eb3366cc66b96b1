// FileHandler.h: paths and directory listings for the two runs.
//
// Module Operations: absolute paths, the folder and file-name parts of a
//   path, the current directory, and the files or subdirectories of a folder
//   that match a wildcard pattern, in a fixed listing order, and whether a
//   listing failed part way. getFolderSpecs gives all the files and all the
//   subdirectories of a folder (with "." and "..") from one listing.
// Build Process: part of the stylewarden_filesystem library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef FILEHANDLER_H
#define FILEHANDLER_H

#include <string>
#include <vector>

class FileHandler {
public:
  FileHandler();
  std::string getFullPath(const std::string& fileSpec);
  std::string getPath(const std::string& fileSpec);
  std::string getFileName(const std::string& fileSpec);
  std::string getCurrentDirectory();
  void setCurrentDirectory(const std::string& path);
  char getSeperatorChar(const std::string& path);
  bool isDirectory(const std::string& path);
  bool anyListingFailed();
  std::vector<std::string> getFileSpecs(const std::string& path, const std::string& pattern);
  std::vector<std::string> getSubDirectorySpecs(const std::string& path, const std::string& pattern);
  void getFolderSpecs(const std::string& path, std::vector<std::string>& files, std::vector<std::string>& folders);
  std::vector<std::string> getFiles(const std::string& pattern);
  std::vector<std::string> getDirectories(const std::string& pattern);

private:
  std::string folderPrefix(const std::string& path);
  std::vector<std::string> getSpecs(const std::string& path, const std::string& pattern, bool directories);
  std::vector<std::string> getNames(const std::string& pattern, bool directories);

  // A listing of this object found a folder it could not read to its end.
  bool listingFailed;
};

#endif
