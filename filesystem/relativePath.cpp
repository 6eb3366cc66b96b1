// relativePath.cpp: the parts the two paths share are dropped, and one ".."
//   stands for each part of the folder left over.
//
// Module Operations: empty parts (a doubled or trailing "/") are skipped.
// Build Process: part of the stylewarden_filesystem library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "relativePath.h"

std::vector<std::string> pathParts(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start < path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string::npos)
      slash = path.size();
    if (slash > start)
      parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

std::string relativePath(const std::string& fullPath, const std::string& fullFolder) {
  const std::vector<std::string> path = pathParts(fullPath);
  const std::vector<std::string> folder = pathParts(fullFolder);
  std::size_t shared = 0;
  while (shared < path.size() && shared < folder.size() && path[shared] == folder[shared])
    ++shared;
  std::string relative;
  for (std::size_t i = shared; i < folder.size(); ++i)
    relative += relative.empty() ? ".." : "/..";
  for (std::size_t i = shared; i < path.size(); ++i)
    relative += (relative.empty() ? "" : "/") + path[i];
  return relative.empty() ? std::string(".") : relative;
}

#ifdef TEST_RELATIVEPATH
#include <iostream>

int main() {
  std::cout << "\n  " << relativePath("/work/src/a.cpp", "/work") << "\n  " << relativePath("/other/a.cpp", "/work/b")
            << "\n  " << relativePath("/work", "/work") << "\n";
  return 0;
}
#endif
