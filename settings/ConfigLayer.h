// ConfigLayer.h: the keys one .stylewarden.toml sets, or the command line.
//
// Module Operations: every key is optional, so that a nearer layer
//   overrides a farther one key by key: disable and enable (rule indexes of
//   the catalogue, with the line of the key for messages), exclude (globs,
//   relative to the layer's folder), extensions and headers (lists as
//   SourceKinds reads them), baseline (an absolute path), and root, which
//   stops the search for farther layers. folder is the absolute folder of
//   the file (its globs and its baseline are relative to it).
// Build Process: header only, part of the stylewarden_settings library.
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef CONFIGLAYER_H
#define CONFIGLAYER_H

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ExcludeGlob.h"

struct ConfigLayer {
  std::string folder;
  bool root = false;
  std::optional<std::set<int>> disable;
  std::optional<std::set<int>> enable;
  std::optional<std::vector<ExcludeGlob>> exclude;
  std::optional<std::vector<std::string>> extensions;
  std::optional<std::vector<std::string>> headers;
  std::optional<std::string> baseline;
};

#endif
