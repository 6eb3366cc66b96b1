// outputText.cpp: the three escapings of the machine-readable outputs.
//
// Module Operations: each is one pass over the text; "\n", "\r" and "\t"
//   get their letter escapes, other control bytes a hexadecimal one.
// Build Process: part of the stylewarden_reporting library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "outputText.h"

static const char* const hexDigits = "0123456789ABCDEF";

static bool isControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

static std::string letterEscape(char c) {
  if (c == '\n')
    return "\\n";
  if (c == '\r')
    return "\\r";
  if (c == '\t')
    return "\\t";
  return "";
}

std::string escapeControls(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (!isControl(byte)) {
      escaped += c;
      continue;
    }
    const std::string letter = letterEscape(c);
    escaped += letter.empty() ? std::string("\\x") + hexDigits[byte >> 4] + hexDigits[byte & 15] : letter;
  }
  return escaped;
}

// The length of the valid UTF-8 sequence at text[at], or 0 if there is none.
static std::size_t utf8Length(const std::string& text, std::size_t at) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF)
    length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
    length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4)
    length = 4;
  if (length == 0 || at + length > text.size())
    return 0;
  for (std::size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
      return 0;
  return length;
}

static std::string unicodeEscape(unsigned char byte) {
  return std::string("\\u00") + hexDigits[byte >> 4] + hexDigits[byte & 15];
}

std::string jsonString(const std::string& text) {
  std::string json = "\"";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const unsigned char byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (isControl(byte)) {
      const std::string letter = letterEscape(c);
      json += letter.empty() ? unicodeEscape(byte) : letter;
    } else if (byte < 0x80) {
      json += c;
    } else {
      const std::size_t length = utf8Length(text, i);
      json += length == 0 ? unicodeEscape(byte) : text.substr(i, length);
      i += length == 0 ? 0 : length - 1;
    }
  }
  return json + "\"";
}

static bool isUriSafe(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
    return true;
  return c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
}

std::string uriOfPath(const std::string& path) {
  std::string uri;
  for (char c : path) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (isUriSafe(byte))
      uri += c;
    else
      uri += std::string("%") + hexDigits[byte >> 4] + hexDigits[byte & 15];
  }
  return uri;
}

#ifdef TEST_OUTPUTTEXT
#include <iostream>

int main() {
  std::cout << "\n  " << escapeControls("a\nb:1:1: warning: forged") << "\n  " << jsonString("say \"hi\"\t\x01")
            << "\n  " << uriOfPath("src/with blank.cpp") << "\n";
  return 0;
}
#endif
