// SourceKinds.cpp: telling sources by their extensions.
//
// Module Operations: the classic lists are "cpp" and "h", which match
//   exactly the names the patterns "*.cpp" and "*.h" match, so one test
//   serves both forms; only the kind the rules see differs. A name without
//   a "." has no extension and is no source.
// Build Process: part of the stylewarden_filesystem library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "SourceKinds.h"

static const char* const defaultImplementations[] = { "cpp", "cc", "cxx", "c++", "cp" };
static const char* const defaultHeaders[] = { "h", "hh", "hpp", "hxx", "h++", "inl", "ipp", "tpp" };

// Folds only A to Z, whatever the locale: 'P' - 'A' + 'a' is 'p', while digits, '+' and bytes
// outside ASCII pass unchanged.
static char foldedCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

static bool sameFolded(const std::string& first, std::string_view second) {
  // Equal lengths are settled first, since the loop uses one index for both strings.
  if (first.size() != second.size())
    return false;
  for (std::size_t i = 0; i < first.size(); ++i)
    if (foldedCase(first[i]) != foldedCase(second[i]))
      return false;
  return true;
}

// Looks at the last character alone, with or without a dot: "a.cpp" and "map" both give
// implementation, "graph" gives header, and an empty name gives neither.
SourceKind kindByLastCharacter(std::string_view bareName) {
  const char last = bareName.empty() ? '\0' : bareName.back();
  if (last == 'p' || last == 'P')
    return SourceKind::implementation;
  if (last == 'h' || last == 'H')
    return SourceKind::header;
  return SourceKind::neither;
}

SourceKinds::SourceKinds()
    : implementations(std::begin(defaultImplementations), std::end(defaultImplementations)),
      headers(std::begin(defaultHeaders), std::end(defaultHeaders)), classicKinds(false) {}

// Sets the flag that makes kindForRules go by the last character; either setter clears it again.
SourceKinds SourceKinds::classic() {
  SourceKinds kinds;
  kinds.implementations.assign(1, "cpp");
  kinds.headers.assign(1, "h");
  kinds.classicKinds = true;
  return kinds;
}

// Splits at commas and stops at the first bad item, so on false the list may hold the items before
// it: "cpp,,h" leaves "cpp". An empty text or a trailing comma fails too, as each yields an empty
// item.
bool SourceKinds::readList(const std::string& commaList, std::vector<std::string>& extensions) {
  extensions.clear();
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = commaList.find(',', start);
    std::string item = commaList.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // One leading dot is dropped, so ".cc" becomes "cc". A dot that remains, as in "tar.gz", is
    // refused because holdsExtension compares only what follows a name's last dot.
    if (!item.empty() && item[0] == '.')
      item.erase(0, 1);
    if (item.empty() || item.find('.') != std::string::npos || item.find('/') != std::string::npos)
      return false;
    extensions.push_back(item);
    if (comma == std::string::npos)
      return true;
    start = comma + 1;
  }
}

// Replaces this list alone: after classic(), the headers remain just "h", but the rules now see
// kinds from the lists.
void SourceKinds::setImplementationExtensions(const std::vector<std::string>& extensions) {
  implementations = extensions;
  classicKinds = false;
}

void SourceKinds::setHeaderExtensions(const std::vector<std::string>& extensions) {
  headers = extensions;
  classicKinds = false;
}

const std::vector<std::string>& SourceKinds::implementationExtensions() const { return implementations; }

const std::vector<std::string>& SourceKinds::headerExtensions() const { return headers; }

// The extension starts after the last dot, so "a.tar.CC" is tested as "CC" and matches "cc", and
// ".h" counts as having extension "h".
bool SourceKinds::holdsExtension(const std::vector<std::string>& list, const std::string& bareName) {
  const std::size_t dot = bareName.rfind('.');
  if (dot == std::string::npos)
    return false;
  const std::string_view extension = std::string_view(bareName).substr(dot + 1);
  for (const std::string& listed : list)
    if (sameFolded(listed, extension))
      return true;
  return false;
}

// Implementations are tried first, so an extension present in both lists makes an implementation.
SourceKind SourceKinds::kindOf(const std::string& bareName) const {
  if (holdsExtension(implementations, bareName))
    return SourceKind::implementation;
  if (holdsExtension(headers, bareName))
    return SourceKind::header;
  return SourceKind::neither;
}

// The two ways can differ: with the classic lists "x.cp" is no source to kindOf, yet an
// implementation here.
SourceKind SourceKinds::kindForRules(const std::string& bareName) const {
  return classicKinds ? kindByLastCharacter(bareName) : kindOf(bareName);
}

bool SourceKinds::isSource(const std::string& bareName) const { return kindOf(bareName) != SourceKind::neither; }

bool SourceKinds::isClassic() const { return classicKinds; }

std::string SourceKinds::describe() const {
  return "extensions " + joinedExtensions(implementations) + "; headers " + joinedExtensions(headers);
}

// Keeps the list's order and puts the comma before every item but the first: "h", "hh" gives
// "h,hh".
std::string joinedExtensions(const std::vector<std::string>& extensions) {
  std::string joined;
  for (const std::string& extension : extensions)
    joined += (joined.empty() ? "" : ",") + extension;
  return joined;
}

#ifdef TEST_SOURCEKINDS
#include <iostream>

// The kinds of a few names under the default lists and the classic ones.
int main() {
  const SourceKinds lists;
  const SourceKinds classic = SourceKinds::classic();
  // "b.HPP" exercises case folding; "a.cc" and "c.inl" are sources under the default lists but not
  // the classic ones.
  const char* const names[] = { "a.cc", "b.HPP", "c.inl", "d.cpp", "e.txt", "Makefile" };
  for (const char* name : names)
    std::cout << "\n  " << name << ": " << static_cast<int>(lists.kindOf(name)) << " classic "
              << static_cast<int>(classic.kindOf(name));
  std::cout << "\n  " << lists.describe() << "\n";
  return 0;
}
#endif
