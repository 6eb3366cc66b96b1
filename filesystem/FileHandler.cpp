// FileHandler.cpp: path splitting and listings over the platform services.
//
// Module Operations: listings keep the platform's order and take only files
//   or only directories; full specs are the folder's absolute path, one
//   separator, and the entry's name. A folder that could not be read to its
//   end gives what was read, and anyListingFailed says so from then on.
// Build Process: part of the stylewarden_filesystem library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "FileHandler.h"

#include "platformFiles.h"

FileHandler::FileHandler() : listingFailed(false) {}

std::string FileHandler::getFullPath(const std::string& fileSpec) {
  return PlatformFiles::fullPathName(fileSpec);
}

std::string FileHandler::getPath(const std::string& fileSpec) {
  std::size_t separator = fileSpec.rfind('\\');
  if (separator == std::string::npos)
    separator = fileSpec.rfind('/');
  if (separator == std::string::npos)
    return ".";
  return fileSpec.substr(0, separator + 1);
}

// The part of the absolute path after its last separator.
std::string FileHandler::getFileName(const std::string& fileSpec) {
  std::string full = getFullPath(fileSpec);
  std::size_t separator = full.rfind('/');
  if (separator == std::string::npos)
    return "";
  return full.substr(separator + 1);
}

std::string FileHandler::getCurrentDirectory() { return PlatformFiles::currentDirectory(); }

void FileHandler::setCurrentDirectory(const std::string& path) {
  PlatformFiles::changeDirectory(path);
}

char FileHandler::getSeperatorChar(const std::string& path) {
  if (path.find('\\') != std::string::npos)
    return '\\';
  if (path.find('/') != std::string::npos)
    return '/';
  return '\\';
}

bool FileHandler::isDirectory(const std::string& path) { return PlatformFiles::isDirectory(path); }

bool FileHandler::anyListingFailed() { return listingFailed; }

std::vector<std::string> FileHandler::getFileSpecs(const std::string& path, const std::string& pattern) {
  return getSpecs(path, pattern, false);
}

std::vector<std::string> FileHandler::getSubDirectorySpecs(const std::string& path,
                                                           const std::string& pattern) {
  return getSpecs(path, pattern, true);
}

// The same as getFileSpecs(path, "*") and getSubDirectorySpecs(path, "*"),
// read from the folder once.
void FileHandler::getFolderSpecs(const std::string& path, std::vector<std::string>& files,
                                 std::vector<std::string>& folders) {
  files.clear();
  folders.clear();
  const std::string full = folderPrefix(path);
  std::vector<FoundEntry> entries;
  if (!PlatformFiles::findEntries(full + "*", entries))
    listingFailed = true;
  for (const FoundEntry& entry : entries)
    (entry.second ? folders : files).push_back(full + entry.first);
}

std::vector<std::string> FileHandler::getFiles(const std::string& pattern) {
  return getNames(pattern, false);
}

std::vector<std::string> FileHandler::getDirectories(const std::string& pattern) {
  return getNames(pattern, true);
}

// The folder's absolute path always ends in the host separator before the
// name is appended; a backslash in a Linux name is an ordinary character.
std::string FileHandler::folderPrefix(const std::string& path) {
  std::string full = getFullPath(path);
  if (!full.empty() && full.back() != '/')
    full += '/';
  return full;
}

std::vector<std::string> FileHandler::getSpecs(const std::string& path, const std::string& pattern,
                                               bool directories) {
  const std::string full = folderPrefix(path);
  std::vector<std::string> specs;
  std::vector<FoundEntry> entries;
  if (!PlatformFiles::findEntries(full + pattern, entries))
    listingFailed = true;
  for (const FoundEntry& entry : entries)
    if (entry.second == directories)
      specs.push_back(full + entry.first);
  return specs;
}

std::vector<std::string> FileHandler::getNames(const std::string& pattern, bool directories) {
  std::vector<std::string> names;
  std::vector<FoundEntry> entries;
  if (!PlatformFiles::findEntries(pattern, entries))
    listingFailed = true;
  for (const FoundEntry& entry : entries)
    if (entry.second == directories)
      names.push_back(entry.first);
  return names;
}

#ifdef TEST_FILEHANDLER
#include <iostream>

int main() {
  FileHandler fh;
  std::cout << "\n  full path of \".\": " << fh.getFullPath(".");
  std::vector<std::string> files = fh.getFileSpecs(".", "*.cpp");
  for (const std::string& file : files)
    std::cout << "\n  " << fh.getFileName(file) << "  in  " << fh.getPath(file);
  std::cout << "\n";
  return 0;
}
#endif
