// findingIdentity.cpp: normalising entries and writing identities.
//
// Module Operations: escaping is undone exactly by unescapeField, which
//   refuses an escape it does not know; bytes above 0x7F are kept as they
//   are, so a name in any encoding comes back the same.
// Build Process: part of the stylewarden_reporting library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "findingIdentity.h"

static const char* const hexDigits = "0123456789abcdef";

static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string normalizedEntry(const std::string& entry) {
  std::string normalized;
  normalized.reserve(entry.size());
  bool blankPending = false;
  for (char c : entry) {
    if (isBlank(c)) {
      blankPending = !normalized.empty();
      continue;
    }
    if (blankPending)
      normalized += ' ';
    blankPending = false;
    normalized += c;
  }
  return normalized;
}

// Built in place: a baseline of 10,000 entries makes as many keys.
std::string identityKey(const std::string& ruleId, const std::string& normalized, int occurrence) {
  const std::string number = std::to_string(occurrence);
  std::string key;
  key.reserve(ruleId.size() + normalized.size() + number.size() + 2);
  key.append(ruleId).append(1, '\t').append(normalized).append(1, '\t').append(number);
  return key;
}

std::string escapedField(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (c == '\\')
      escaped += "\\\\";
    else if (c == '\t')
      escaped += "\\t";
    else if (c == '\n')
      escaped += "\\n";
    else if (c == '\r')
      escaped += "\\r";
    else if (byte < 0x20 || byte == 0x7F)
      escaped += std::string("\\x") + hexDigits[byte >> 4] + hexDigits[byte & 15];
    else
      escaped += c;
  }
  return escaped;
}

static int hexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// The byte an escape stands for, and how many characters it takes after
// the backslash; 0 for none it knows.
static std::size_t escapedByte(const std::string& field, std::size_t at, char& byte) {
  const char letter = at < field.size() ? field[at] : '\0';
  if (letter == '\\' || letter == 't' || letter == 'n' || letter == 'r') {
    byte = letter == 't' ? '\t' : letter == 'n' ? '\n' : letter == 'r' ? '\r' : '\\';
    return 1;
  }
  if (letter != 'x' || at + 2 >= field.size() || hexValue(field[at + 1]) < 0 || hexValue(field[at + 2]) < 0)
    return 0;
  byte = static_cast<char>(hexValue(field[at + 1]) * 16 + hexValue(field[at + 2]));
  return 3;
}

bool unescapeField(const std::string& field, std::string& text) {
  text.clear();
  for (std::size_t at = 0; at < field.size(); ++at) {
    if (field[at] != '\\') {
      text += field[at];
      continue;
    }
    char byte = '\0';
    const std::size_t taken = escapedByte(field, at + 1, byte);
    if (taken == 0)
      return false;
    text += byte;
    at += taken;
  }
  return true;
}

std::string identityLine(const std::string& relativePath, const std::string& ruleId, const std::string& normalized,
                         int occurrence) {
  return escapedField(relativePath) + "\t" + ruleId + "\t" + escapedField(normalized) + "\t" +
         std::to_string(occurrence);
}

unsigned long long identityHash(const std::string& text) {
  unsigned long long hash = 0xcbf29ce484222325ULL;
  for (char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  // FNV-1a alone changes little but the low digits for a different last
  // byte (occurrence 1 against 2); MurmurHash3's finaliser spreads it.
  hash ^= hash >> 33;
  hash *= 0xff51afd7ed558ccdULL;
  hash ^= hash >> 33;
  hash *= 0xc4ceb9fe1a85ec53ULL;
  hash ^= hash >> 33;
  return hash;
}

std::string identityDigest(const std::string& line) {
  unsigned long long hash = identityHash(line);
  std::string digits(16, '0');
  for (std::size_t at = 16; at > 0; --at, hash >>= 4)
    digits[at - 1] = hexDigits[hash & 15];
  return digits;
}

#ifdef TEST_FINDINGIDENTITY
#include <iostream>

// The identity of a finding whose entry spans two lines, and its escaping
// undone.
int main() {
  const std::string normalized = normalizedEntry("  Tally ( int start )\n\t{");
  const std::string line = identityLine("src/a\tb.cpp", "a-rule", normalized, 1);
  std::string path;
  const bool undone = unescapeField(line.substr(0, line.find('\t')), path);
  std::cout << "\n  " << line << "\n  path back: " << undone << " " << (path == "src/a\tb.cpp")
            << "\n  digest: " << identityDigest(line) << "\n";
  return 0;
}
#endif
