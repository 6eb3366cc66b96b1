// SourceKinds.h: which file names are C++ sources, and of which kind.
//
// Module Operations: two lists of extensions, one for implementation files
//   and one for headers, compared without regard to ASCII case with the
//   text after a name's last ".". The default lists are those of the
//   extended command lines; classic() gives the two patterns of the
//   two-argument run, "*.cpp" and "*.h", and for such a run the kind of a
//   file is told by the last character of its name ('p' or 'P' an
//   implementation file, 'h' or 'H' a header), as the rules have always told
//   it. kindForRules says which of the two a run uses. A name in both lists
//   counts as an implementation file. readList takes a comma-separated list
//   ("cc,hpp", a leading "." allowed on each) and refuses an empty one or an
//   empty item.
// Build Process: part of the stylewarden_filesystem library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef SOURCEKINDS_H
#define SOURCEKINDS_H

#include <string>
#include <string_view>
#include <vector>

enum class SourceKind { neither, implementation, header };

SourceKind kindByLastCharacter(std::string_view bareName);

class SourceKinds {
public:
  SourceKinds();
  static SourceKinds classic();
  static bool readList(const std::string& commaList, std::vector<std::string>& extensions);
  void setImplementationExtensions(const std::vector<std::string>& extensions);
  void setHeaderExtensions(const std::vector<std::string>& extensions);
  const std::vector<std::string>& implementationExtensions() const;
  const std::vector<std::string>& headerExtensions() const;
  SourceKind kindOf(const std::string& bareName) const;
  SourceKind kindForRules(const std::string& bareName) const;
  bool isSource(const std::string& bareName) const;
  bool isClassic() const;
  std::string describe() const;

private:
  static bool holdsExtension(const std::vector<std::string>& list, const std::string& bareName);

  std::vector<std::string> implementations;
  std::vector<std::string> headers;
  bool classicKinds;
};

std::string joinedExtensions(const std::vector<std::string>& extensions);

#endif
