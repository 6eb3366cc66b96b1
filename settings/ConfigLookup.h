// ConfigLookup.h: the settings of each folder, from the configuration files
//   above it and the command line.
//
// Module Operations: with searching on, the configuration of a folder is
//   its own .stylewarden.toml, if it has one, over that of its parent, up to
//   a file that says root = true or the top of the file system: nearer keys
//   override farther ones key by key. With a file named (--config), that
//   file alone applies everywhere; with searching off (--no-config, and the
//   two-argument command line) none does. The command line's settings
//   (CommandLineSettings) come last: its disabled rules and exclusion globs
//   add to the configuration's, its lists of extensions and its baseline
//   replace theirs. Enabled rules are the only ones that report (but for
//   unknown-suppression, which only disable turns off); disabled rules never
//   do. Each folder is looked at once: its layers and its settings are kept,
//   so a tree costs one look per folder, not one per parent per file. The
//   settings stay where they are while the lookup lives.
// Build Process: part of the stylewarden_settings library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef CONFIGLOOKUP_H
#define CONFIGLOOKUP_H

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ConfigLayer.h"
#include "FolderSettings.h"

enum class ConfigSearch { nearest, namedFile, none };

struct CommandLineSettings {
  ConfigSearch search = ConfigSearch::nearest;
  std::string configFile;
  bool classicKinds = false;
  std::optional<std::vector<std::string>> extensions;
  std::optional<std::vector<std::string>> headers;
  std::set<int> disabled;
  std::vector<std::string> excludes;
  std::string baseline;
};

class ConfigLookup {
public:
  ConfigLookup(const CommandLineSettings& commandLine);
  const FolderSettings& settingsFor(const std::string& fullFolder);

private:
  const ConfigLayer& mergedLayersOf(const std::string& fullFolder);
  const ConfigLayer& namedFileLayer();
  FolderSettings settingsFrom(const ConfigLayer& merged) const;

  const CommandLineSettings& given;
  // By absolute folder: the keys of the files from there up, merged.
  std::map<std::string, std::unique_ptr<ConfigLayer>> mergedLayers;
  std::map<std::string, std::unique_ptr<FolderSettings>> folderSettings;
  std::unique_ptr<ConfigLayer> named;
  ConfigLayer noLayer;
};

#endif
