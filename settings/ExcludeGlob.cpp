// ExcludeGlob.cpp: matching a glob against a path and its trailing parts.
//
// Module Operations: the path is cut into its parts once; each trailing
//   part is joined back and matched. A path outside the glob's folder (a
//   configuration named with --config) is matched by its absolute path
//   without the leading "/".
// Build Process: part of the stylewarden_settings library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "ExcludeGlob.h"

#include "platformFiles.h"
#include "relativePath.h"

static const std::string anythingBelow = "/**";

static bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

ExcludeGlob::ExcludeGlob(const std::string& pattern, const std::string& baseFolder)
    : glob(pattern), folderGlob(endsWith(pattern, anythingBelow) ? pattern.substr(0, pattern.size() - 3) : ""),
      folder(baseFolder) {}

const std::string& ExcludeGlob::getPattern() const { return glob; }

std::vector<std::string> ExcludeGlob::partsOf(const std::string& fullPath, const std::string& shownPath) const {
  if (folder.empty())
    return pathParts(shownPath);
  const std::string prefix = folder == "/" ? folder : folder + "/";
  if (fullPath.compare(0, prefix.size(), prefix) == 0)
    return pathParts(fullPath.substr(prefix.size()));
  return pathParts(fullPath);
}

// The parts first to end, joined with "/", against the glob.
bool ExcludeGlob::matchesRun(const std::vector<std::string>& parts, std::size_t first, std::size_t end) const {
  std::string joined;
  for (std::size_t i = first; i < end; ++i)
    joined += (i == first ? "" : "/") + parts[i];
  if (PlatformFiles::matchesPattern(joined, glob))
    return true;
  return !folderGlob.empty() && PlatformFiles::matchesPattern(joined, folderGlob);
}

bool ExcludeGlob::matchesWalked(const std::string& fullPath, const std::string& shownPath) const {
  const std::vector<std::string> parts = partsOf(fullPath, shownPath);
  for (std::size_t first = 0; first < parts.size(); ++first)
    if (matchesRun(parts, first, parts.size()))
      return true;
  return false;
}

bool ExcludeGlob::matchesGiven(const std::string& fullPath, const std::string& shownPath) const {
  const std::vector<std::string> parts = partsOf(fullPath, shownPath);
  for (std::size_t end = 1; end <= parts.size(); ++end)
    for (std::size_t first = 0; first < end; ++first)
      if (matchesRun(parts, first, end))
        return true;
  return false;
}

#ifdef TEST_EXCLUDEGLOB
#include <iostream>

// Which paths two globs leave out.
int main() {
  const ExcludeGlob byName("third_party", "/src");
  const ExcludeGlob below("third_party/**", "/src");
  const char* const paths[] = { "/src/third_party", "/src/lib/third_party/x.cpp", "/src/lib/party.cpp" };
  for (const char* path : paths)
    std::cout << "\n  " << path << ": walked " << byName.matchesWalked(path, path) << " "
              << below.matchesWalked(path, path) << ", given " << byName.matchesGiven(path, path);
  std::cout << "\n";
  return 0;
}
#endif
