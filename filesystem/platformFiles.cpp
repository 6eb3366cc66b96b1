// platformFiles.cpp: host file-system services on std::filesystem.
//
// Module Operations: a search spec is a folder and a wildcard pattern ("*"
//   any run, "?" one character, letters without regard to case); "." and
//   ".." are listed where the pattern matches them. A link counts as what
//   it points to; a link that points nowhere counts as a file.
// Build Process: part of the stylewarden_core library.
// Language: C++17   Platform: Linux   Application: Stylewarden

#include "platformFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

static char foldCase(char c) {
  if (c >= 'a' && c <= 'z')
    return static_cast<char>(c - 'a' + 'A');
  return c;
}

static bool listedBefore(const FoundEntry& left, const FoundEntry& right) {
  const std::string& a = left.first;
  const std::string& b = right.first;
  std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    unsigned char x = static_cast<unsigned char>(foldCase(a[i]));
    unsigned char y = static_cast<unsigned char>(foldCase(b[i]));
    if (x != y)
      return x < y;
  }
  if (a.size() != b.size())
    return a.size() < b.size();
  return a < b;
}

static void splitPath(const std::string& spec, std::vector<std::string>& parts) {
  std::size_t start = 0;
  while (start <= spec.size()) {
    std::size_t end = spec.find('/', start);
    if (end == std::string::npos)
      end = spec.size();
    std::string part = spec.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty())
        parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
}

// Absolute against the current directory, purely on the text: "." dropped,
// ".." removes the component before it, repeated separators folded, a
// trailing separator kept. Empty for an empty spec.
std::string PlatformFiles::fullPathName(const std::string& spec) {
  if (spec.empty())
    return "";
  std::vector<std::string> parts;
  if (spec[0] != '/')
    splitPath(currentDirectory(), parts);
  splitPath(spec, parts);
  std::string full;
  for (const std::string& part : parts)
    full += "/" + part;
  if (full.empty() || spec.back() == '/')
    full += "/";
  return full;
}

std::string PlatformFiles::currentDirectory() {
  std::error_code error;
  std::filesystem::path current = std::filesystem::current_path(error);
  if (error)
    return "";
  return current.string();
}

void PlatformFiles::changeDirectory(const std::string& path) {
  std::error_code error;
  std::filesystem::current_path(path, error);
}

bool PlatformFiles::isDirectory(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

// Anything that exists and is not a directory counts as a file.
bool PlatformFiles::isFile(const std::string& path) {
  std::error_code error;
  std::filesystem::file_status status = std::filesystem::status(path, error);
  return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

std::string PlatformFiles::canonicalPath(const std::string& path) {
  std::error_code error;
  std::filesystem::path resolved = std::filesystem::canonical(path, error);
  return error ? std::string() : resolved.string();
}

// Makes the one folder (never its parents); false when it was not made,
// also when it already exists.
bool PlatformFiles::createDirectory(const std::string& path) {
  std::error_code error;
  return std::filesystem::create_directory(path, error);
}

// Wildcard match, letters compared without regard to case; a "*" that has
// matched too little is widened by backtracking to the latest "*".
bool PlatformFiles::matchesPattern(const std::string& name, const std::string& pattern) {
  std::size_t n = 0;
  std::size_t p = 0;
  std::size_t starAt = std::string::npos;
  std::size_t resumeAt = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      resumeAt = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || foldCase(pattern[p]) == foldCase(name[n]))) {
      ++p;
      ++n;
    } else if (starAt != std::string::npos) {
      p = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*')
    ++p;
  return p == pattern.size();
}

// Lists the entries of the folder part of searchSpec whose names match its
// last part; nothing when the folder cannot be read.
std::vector<FoundEntry> PlatformFiles::findEntries(const std::string& searchSpec) {
  std::vector<FoundEntry> found;
  std::size_t slash = searchSpec.rfind('/');
  std::string folder = slash == std::string::npos ? "." : searchSpec.substr(0, slash + 1);
  std::string pattern = slash == std::string::npos ? searchSpec : searchSpec.substr(slash + 1);
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (error || pattern.empty())
    return found;
  const std::string dots[] = { ".", ".." };
  for (const std::string& dot : dots)
    if (matchesPattern(dot, pattern))
      found.push_back(FoundEntry(dot, true));
  const std::filesystem::directory_iterator end;
  while (entries != end) {
    std::string name = entries->path().filename().string();
    std::error_code statError;
    if (matchesPattern(name, pattern))
      found.push_back(FoundEntry(name, entries->is_directory(statError)));
    if (entries.increment(error) == end || error)
      break;
  }
  std::sort(found.begin(), found.end(), listedBefore);
  return found;
}

#ifdef TEST_PLATFORMFILES
#include <iostream>

int main() {
  std::cout << "\n  current directory: " << PlatformFiles::currentDirectory();
  std::cout << "\n  full path of src/../x.cpp: " << PlatformFiles::fullPathName("src/../x.cpp");
  std::vector<FoundEntry> entries = PlatformFiles::findEntries("*");
  for (const FoundEntry& entry : entries)
    std::cout << "\n  " << entry.first << (entry.second ? " (directory)" : "");
  std::cout << "\n";
  return 0;
}
#endif
