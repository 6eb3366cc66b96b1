// findingIdentity.h: what makes a finding the same one from run to run.
//
// Module Operations: a finding is known by its rule's id, its file's path
//   relative to a chosen folder (the baseline's), its entry text with every
//   run of blanks, tabs and line ends made one blank and none at either end
//   (normalizedEntry), and its occurrence: 1 for the first finding of that
//   rule with that text in the file, 2 for the next, and so on. Its line is
//   no part of it, so an edit elsewhere in the file leaves it the same,
//   and an edit of the entry makes another finding. identityLine writes the
//   four as one line of a baseline: the path, the id, the text and the
//   number, separated by tabs, with backslashes, tabs, line ends and other
//   control characters escaped (\\, \t, \n, \r, \xHH), so that every path
//   and text has one line; identityKey is the part that follows the path,
//   unescaped, as a baseline looks findings up within a file.
//   identityHash is a text's 64-bit FNV-1a hash, mixed by MurmurHash3's
//   finaliser, the same on every platform and in every release;
//   identityDigest is a line's hash in 16 hexadecimal digits, so a SARIF
//   log's fingerprint of a finding stays put.
// Build Process: part of the stylewarden_reporting library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef FINDINGIDENTITY_H
#define FINDINGIDENTITY_H

#include <string>

std::string normalizedEntry(const std::string& entry);
std::string identityKey(const std::string& ruleId, const std::string& normalized, int occurrence);
std::string identityLine(const std::string& relativePath, const std::string& ruleId, const std::string& normalized,
                         int occurrence);
std::string escapedField(const std::string& text);
bool unescapeField(const std::string& field, std::string& text);
unsigned long long identityHash(const std::string& text);
std::string identityDigest(const std::string& line);

#endif
