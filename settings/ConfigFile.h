// ConfigFile.h: reads one .stylewarden.toml into a ConfigLayer.
//
// Module Operations: the file is TOML (parsed by toml++, header only). Its
//   keys: root (a boolean), disable and enable (arrays of rule ids of the
//   catalogue), exclude (an array of globs), extensions and headers (arrays
//   of extensions, a leading "." allowed), baseline (a string: a path
//   relative to the file's folder). Anything else, a wrong type, an unknown
//   rule id, an empty list of extensions or bytes that are no TOML raise an
//   InputError "<file>:<line>: <what>", the line of the offending key or
//   value. fileName is the name looked for in every folder.
// Build Process: part of the stylewarden_settings library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef CONFIGFILE_H
#define CONFIGFILE_H

#include <string>

#include "ConfigLayer.h"

class ConfigFile {
public:
  static const char* fileName();
  static ConfigLayer read(const std::string& path, bool onlyRegular);
  static ConfigLayer parse(const std::string& text, const std::string& shownPath, const std::string& folder);
};

#endif
