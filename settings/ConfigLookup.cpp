// ConfigLookup.cpp: finding, merging and keeping the folders' settings.
//
// Module Operations: a folder's merged layer is its own file's keys, each
//   filled from the parent's merged layer where the file leaves it unset;
//   the walk upwards stops at root = true. Only a regular file counts as a
//   configuration found in a tree. A file that can't be used raises its
//   InputError.
// Build Process: part of the stylewarden_settings library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "ConfigLookup.h"

#include "ConfigFile.h"
#include "platformFiles.h"
#include "ruleCatalog.h"

template <class Value>
static void fillFrom(std::optional<Value>& key, const std::optional<Value>& farther) {
  if (!key && farther)
    key = farther;
}

static void fillUnset(ConfigLayer& nearer, const ConfigLayer& farther) {
  fillFrom(nearer.disable, farther.disable);
  fillFrom(nearer.enable, farther.enable);
  fillFrom(nearer.exclude, farther.exclude);
  fillFrom(nearer.extensions, farther.extensions);
  fillFrom(nearer.headers, farther.headers);
  fillFrom(nearer.baseline, farther.baseline);
}

// The parent of an absolute folder; "" above the top.
static std::string parentOf(const std::string& fullFolder) {
  if (fullFolder.empty() || fullFolder == "/")
    return "";
  const std::size_t slash = fullFolder.rfind('/');
  if (slash == std::string::npos)
    return "";
  return slash == 0 ? std::string("/") : fullFolder.substr(0, slash);
}

static std::string withoutTrailingSlash(const std::string& folder) {
  if (folder.size() > 1 && folder.back() == '/')
    return folder.substr(0, folder.size() - 1);
  return folder;
}

ConfigLookup::ConfigLookup(const CommandLineSettings& commandLine)
    : given(commandLine), mergedLayers(), folderSettings(), named(), noLayer() {}

const ConfigLayer& ConfigLookup::namedFileLayer() {
  if (!named)
    named.reset(new ConfigLayer(ConfigFile::read(given.configFile, false)));
  return *named;
}

const ConfigLayer& ConfigLookup::mergedLayersOf(const std::string& fullFolder) {
  auto kept = mergedLayers.find(fullFolder);
  if (kept != mergedLayers.end())
    return *kept->second;
  std::unique_ptr<ConfigLayer> merged(new ConfigLayer());
  const std::string file = (fullFolder == "/" ? std::string() : fullFolder) + "/" + ConfigFile::fileName();
  if (PlatformFiles::isFile(file))
    *merged = ConfigFile::read(file, true);
  const std::string parent = parentOf(fullFolder);
  if (!merged->root && !parent.empty())
    fillUnset(*merged, mergedLayersOf(parent));
  const ConfigLayer& result = *merged;
  mergedLayers[fullFolder] = std::move(merged);
  return result;
}

// The rules that report: the enabled ones (all, when none are named) but
// the disabled ones; unknown-suppression answers to disable alone.
static std::set<int> disabledBy(const ConfigLayer& merged, const std::set<int>& alsoDisabled) {
  std::set<int> disabled = alsoDisabled;
  const int unknownSuppression = suppressionRuleIndex();
  for (int rule = 0; rule < ruleCount(); ++rule) {
    const bool notEnabled = merged.enable && merged.enable->count(rule) == 0 && rule != unknownSuppression;
    const bool turnedOff = merged.disable && merged.disable->count(rule) > 0;
    if (notEnabled || turnedOff)
      disabled.insert(rule);
  }
  return disabled;
}

FolderSettings ConfigLookup::settingsFrom(const ConfigLayer& merged) const {
  FolderSettings settings;
  if (given.classicKinds)
    settings.kinds = SourceKinds::classic();
  if (given.extensions || merged.extensions)
    settings.kinds.setImplementationExtensions(given.extensions ? *given.extensions : *merged.extensions);
  if (given.headers || merged.headers)
    settings.kinds.setHeaderExtensions(given.headers ? *given.headers : *merged.headers);
  settings.disabled = disabledBy(merged, given.disabled);
  if (merged.exclude)
    settings.excludes = *merged.exclude;
  for (const std::string& glob : given.excludes)
    settings.excludes.push_back(ExcludeGlob(glob, ""));
  settings.baseline = !given.baseline.empty() ? given.baseline : merged.baseline.value_or("");
  return settings;
}

const FolderSettings& ConfigLookup::settingsFor(const std::string& fullFolder) {
  const std::string folder = withoutTrailingSlash(fullFolder);
  auto kept = folderSettings.find(folder);
  if (kept != folderSettings.end())
    return *kept->second;
  const ConfigLayer* merged = &noLayer;
  if (given.search == ConfigSearch::namedFile)
    merged = &namedFileLayer();
  else if (given.search == ConfigSearch::nearest)
    merged = &mergedLayersOf(folder);
  std::unique_ptr<FolderSettings> settings(new FolderSettings(settingsFrom(*merged)));
  const FolderSettings& result = *settings;
  folderSettings[folder] = std::move(settings);
  return result;
}

#ifdef TEST_CONFIGLOOKUP
#include <iostream>

// The settings of the folder it runs in, without configuration files.
int main() {
  CommandLineSettings commandLine;
  commandLine.search = ConfigSearch::none;
  commandLine.excludes.push_back("third_party");
  ConfigLookup lookup(commandLine);
  const FolderSettings& settings = lookup.settingsFor(PlatformFiles::currentDirectory());
  std::cout << "\n  kinds: " << settings.kinds.describe() << "\n  excludes: " << settings.excludes.size()
            << "  disabled: " << settings.disabled.size() << "\n";
  return 0;
}
#endif
