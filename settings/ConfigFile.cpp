// ConfigFile.cpp: the keys of a configuration file, checked one by one.
//
// Module Operations: toml++ gives each key and value its line; a value is
//   checked against the key's type before anything of it is kept. The
//   library refuses bytes that are not UTF-8 and nesting past its limit, so
//   no input makes the parse fail otherwise than with its message.
// Build Process: part of the stylewarden_settings library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "ConfigFile.h"

#include <toml++/toml.h>

#include "FileHandler.h"
#include "InputError.h"
#include "SourceKinds.h"
#include "inputText.h"
#include "ruleCatalog.h"

static std::size_t lineOf(const toml::node& node) { return node.source().begin.line; }

// The strings of an array value; an InputError for anything else.
static std::vector<std::string> stringsOf(const toml::node& value, const std::string& key, const std::string& file) {
  const toml::array* items = value.as_array();
  if (items == nullptr)
    throw inputErrorAt(file, lineOf(value), key + " must be an array of strings");
  std::vector<std::string> strings;
  for (const toml::node& item : *items) {
    const toml::value<std::string>* text = item.as_string();
    if (text == nullptr)
      throw inputErrorAt(file, lineOf(item), key + " must be an array of strings");
    strings.push_back(text->get());
  }
  return strings;
}

static std::vector<ExcludeGlob> globsOf(const toml::node& value, const std::string& key, const std::string& file,
                                        const std::string& folder) {
  std::vector<ExcludeGlob> globs;
  for (const std::string& glob : stringsOf(value, key, file))
    globs.push_back(ExcludeGlob(glob, folder));
  return globs;
}

static std::set<int> rulesOf(const toml::node& value, const std::string& key, const std::string& file) {
  std::set<int> rules;
  const std::vector<std::string> ids = stringsOf(value, key, file);
  const toml::array& items = *value.as_array();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const int rule = ruleIndexOf(ids[i]);
    if (rule < 0)
      throw inputErrorAt(file, lineOf(items[i]), "unknown rule id: " + ids[i]);
    rules.insert(rule);
  }
  return rules;
}

static std::vector<std::string> extensionsOf(const toml::node& value, const std::string& key,
                                             const std::string& file) {
  const std::vector<std::string> items = stringsOf(value, key, file);
  std::string list;
  for (const std::string& item : items)
    list += (list.empty() ? "" : ",") + item;
  std::vector<std::string> extensions;
  // An item holding a comma would pass as two: each must be one extension.
  if (list.empty() || !SourceKinds::readList(list, extensions) || extensions.size() != items.size())
    throw inputErrorAt(file, lineOf(value), key + " must list extensions such as \"cc\" or \".hpp\"");
  return extensions;
}

static std::string stringOf(const toml::node& value, const std::string& key, const std::string& file) {
  const toml::value<std::string>* text = value.as_string();
  if (text == nullptr || text->get().empty())
    throw inputErrorAt(file, lineOf(value), key + " must be a string naming a file");
  return text->get();
}

// A path relative to the folder, made absolute; an absolute one as it is.
static std::string underFolder(const std::string& folder, const std::string& path) {
  FileHandler fh;
  if (!path.empty() && path[0] == '/')
    return fh.getFullPath(path);
  return fh.getFullPath(folder + "/" + path);
}

static void readKey(const std::string& key, const toml::node& value, const std::string& file, ConfigLayer& layer) {
  if (key == "root") {
    const toml::value<bool>* flag = value.as_boolean();
    if (flag == nullptr)
      throw inputErrorAt(file, lineOf(value), "root must be true or false");
    layer.root = flag->get();
  } else if (key == "disable")
    layer.disable = rulesOf(value, key, file);
  else if (key == "enable")
    layer.enable = rulesOf(value, key, file);
  else if (key == "exclude")
    layer.exclude = globsOf(value, key, file, layer.folder);
  else if (key == "extensions")
    layer.extensions = extensionsOf(value, key, file);
  else if (key == "headers")
    layer.headers = extensionsOf(value, key, file);
  else if (key == "baseline")
    layer.baseline = underFolder(layer.folder, stringOf(value, key, file));
}

static bool isKnownKey(const std::string& key) {
  return key == "root" || key == "disable" || key == "enable" || key == "exclude" || key == "extensions" ||
         key == "headers" || key == "baseline";
}

const char* ConfigFile::fileName() { return ".stylewarden.toml"; }

ConfigLayer ConfigFile::parse(const std::string& text, const std::string& shownPath, const std::string& folder) {
  ConfigLayer layer;
  layer.folder = folder;
  toml::table keys;
  try {
    keys = toml::parse(text, shownPath);
  } catch (const toml::parse_error& error) {
    throw inputErrorAt(shownPath, error.source().begin.line, std::string(error.description()));
  }
  for (const auto& entry : keys) {
    const std::string key(entry.first.str());
    if (!isKnownKey(key))
      throw inputErrorAt(shownPath, entry.first.source().begin.line, "unknown key: " + key);
    readKey(key, entry.second, shownPath, layer);
  }
  return layer;
}

ConfigLayer ConfigFile::read(const std::string& path, bool onlyRegular) {
  std::string text;
  const bool whole = onlyRegular ? readRegularText(path, text) : readInputText(path, text);
  if (!whole)
    throw InputError("can't read the configuration file " + path);
  FileHandler fh;
  const std::string full = fh.getFullPath(path);
  return parse(text, path, full.substr(0, full.rfind('/')));
}

#ifdef TEST_CONFIGFILE
#include <iostream>

// The keys of a small configuration, and the message of a bad one.
int main() {
  const ConfigLayer layer = ConfigFile::parse("root = true\ndisable = [\"manual-page\"]\nexclude = [\"third_party\"]\n",
                                              "demo.toml", "/src");
  std::cout << "\n  root: " << layer.root << "  disabled: " << layer.disable->size()
            << "  excluded: " << layer.exclude->front().getPattern();
  try {
    ConfigFile::parse("disable = [\"no-such-rule\"]\n", "bad.toml", "/src");
  } catch (const InputError& error) {
    std::cout << "\n  " << error.what();
  }
  std::cout << "\n";
  return 0;
}
#endif
