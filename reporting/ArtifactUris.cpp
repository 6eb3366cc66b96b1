// ArtifactUris.cpp: relative references under the root, file URIs elsewhere.
//
// Module Operations: a path is under the root when its normal absolute
//   form starts with the root's, separator included, so /src2/a.cpp is not
//   under /src.
// Build Process: part of the stylewarden_reporting library.
// Language: C++17   Platform: Linux   Application: Stylewarden

#include "ArtifactUris.h"

#include "outputText.h"
#include "platformFiles.h"
#include "relativePath.h"

static std::string folderWithSeparator(const std::string& folder) {
  if (folder.empty())
    return "";
  const std::string normal = PlatformFiles::fullPathIn("/", folder);
  return normal.back() == '/' ? normal : normal + "/";
}

ArtifactUris::ArtifactUris(const std::string& rootFolder, const std::string& currentFolder)
    : root(folderWithSeparator(rootFolder)), current(currentFolder.empty() ? "/" : currentFolder) {}

bool ArtifactUris::hasRoot() const { return !root.empty(); }

std::string ArtifactUris::rootUri() const { return "file://" + uriOfPath(root); }

std::string ArtifactUris::uriOf(const std::string& path, bool& underRoot) const {
  const std::string full = PlatformFiles::fullPathIn(current, path);
  underRoot = hasRoot() && full.size() > root.size() && full.compare(0, root.size(), root) == 0;
  if (underRoot)
    return uriOfPath(full.substr(root.size()));
  return "file://" + uriOfPath(full);
}

std::string ArtifactUris::identityPathOf(const std::string& path) const {
  const std::string full = PlatformFiles::fullPathIn(current, path);
  return hasRoot() ? relativePath(full, root) : full;
}

#ifdef TEST_ARTIFACTURIS
#include <iostream>

// Paths under the root, beside it and through "..", from the folder /work.
int main() {
  ArtifactUris uris("/work/src", "/work");
  std::cout << "\n  root: " << uris.rootUri();
  const char* const paths[] = { "src/a.cpp", "/work/src/sub/b c.h", "src/../src2/d.cpp", "//srv/e.cpp" };
  for (const char* path : paths) {
    bool underRoot = false;
    const std::string uri = uris.uriOf(path, underRoot);
    std::cout << "\n  " << path << " -> " << uri << (underRoot ? " (under the root)" : "") << ", identity "
              << uris.identityPathOf(path);
  }
  std::cout << "\n";
  return 0;
}
#endif
