// ArtifactUris.h: the URIs of checked files in a SARIF log.
//
// Module Operations: made from the source root (an absolute folder; empty
//   when there is none) and the current folder, against which a path printed
//   relative is read. uriOf gives a file under the root as a relative
//   reference to it, and says so (the log then names the root's base id);
//   any other file, and every file when there is no root, as an absolute
//   file:// URI. Paths are made absolute and normal on their text alone
//   ("." and ".." resolved, repeated separators folded), so "//srv/a.cpp"
//   is the local /srv/a.cpp, never a host. Every byte but the unreserved
//   ones and "/" is percent-encoded. rootUri is the root as a file:// URI
//   ending in "/", as a base URI must. identityPathOf is the path relative
//   to the root, with ".." parts for a file outside it (absolute without a
//   root): what a finding's fingerprint names, the same wherever the tree
//   lies.
// Build Process: part of the stylewarden_reporting library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux   Application: Stylewarden

#ifndef ARTIFACTURIS_H
#define ARTIFACTURIS_H

#include <string>

class ArtifactUris {
public:
  ArtifactUris(const std::string& rootFolder, const std::string& currentFolder);
  bool hasRoot() const;
  std::string rootUri() const;
  std::string uriOf(const std::string& path, bool& underRoot) const;
  std::string identityPathOf(const std::string& path) const;

private:
  // Absolute and normal, ending in "/"; empty without a root.
  std::string root;
  std::string current;
};

#endif
