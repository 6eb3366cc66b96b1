// outputText.cpp: the three escapings of the machine-readable outputs.
//
// Module Operations: each is one pass over the text. Runs of printable
//   ASCII, the whole of most texts, are copied at once; "\n", "\r" and "\t"
//   get their letter escapes, other control bytes a hexadecimal one. UTF-8
//   is checked as the Unicode standard defines its well-formed sequences.
// Build Process: part of the stylewarden_reporting library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "outputText.h"

#include "utf8Sequence.h"

static const char* const hexDigits = "0123456789ABCDEF";

static bool isControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

// Copied as it is in both escapings.
static bool isPlain(unsigned char c) { return c >= 0x20 && c < 0x7f && c != '\\' && c != '"'; }

static std::string letterEscape(char c) {
  if (c == '\n')
    return "\\n";
  if (c == '\r')
    return "\\r";
  if (c == '\t')
    return "\\t";
  return "";
}

// The length of the well-formed UTF-8 sequence at text[at], or 0.
static std::size_t utf8Length(const std::string& text, std::size_t at) {
  return utf8SequenceLength(reinterpret_cast<const unsigned char*>(text.c_str()) + at);
}

static void appendHexEscape(std::string& out, unsigned char byte) {
  out += "\\x";
  out += hexDigits[byte >> 4];
  out += hexDigits[byte & 15];
}

// Appends the byte at text[at] and what belongs to it, as both escapings
// write anything but plain text and controls: a valid sequence as it is, a
// byte of an invalid one as \xHH, a backslash as \\ (written with
// backslashEscape, "\\" on a line, "\\\\" inside a JSON string). Returns
// the number of bytes taken.
static std::size_t appendByteOrSequence(std::string& out, const std::string& text, std::size_t at,
                                        const char* backslashEscape, const char* hexLead) {
  const unsigned char byte = static_cast<unsigned char>(text[at]);
  if (byte == '\\') {
    out += backslashEscape;
    return 1;
  }
  if (byte < 0x80) {
    out += static_cast<char>(byte);
    return 1;
  }
  const std::size_t length = utf8Length(text, at);
  if (length > 0) {
    out.append(text, at, length);
    return length;
  }
  out += hexLead;
  appendHexEscape(out, byte);
  return 1;
}

// Where the run of plain bytes from at ends.
static std::size_t plainRunEnd(const std::string& text, std::size_t at) {
  while (at < text.size() && isPlain(static_cast<unsigned char>(text[at])))
    ++at;
  return at;
}

std::string escapeForLine(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t plainEnd = plainRunEnd(text, at);
    escaped.append(text, at, plainEnd - at);
    at = plainEnd;
    if (at == text.size())
      break;
    const char c = text[at];
    if (!isControl(static_cast<unsigned char>(c))) {
      at += appendByteOrSequence(escaped, text, at, "\\\\", "");
      continue;
    }
    const std::string letter = letterEscape(c);
    if (letter.empty())
      appendHexEscape(escaped, static_cast<unsigned char>(c));
    else
      escaped += letter;
    ++at;
  }
  return escaped;
}

static std::string unicodeEscape(unsigned char byte) {
  return std::string("\\u00") + hexDigits[byte >> 4] + hexDigits[byte & 15];
}

// The text's own backslash escapes (\\ and \xHH) are themselves written
// with an escaped backslash inside the JSON literal.
std::string jsonString(const std::string& text) {
  std::string json = "\"";
  json.reserve(text.size() + 2);
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t plainEnd = plainRunEnd(text, at);
    json.append(text, at, plainEnd - at);
    at = plainEnd;
    if (at == text.size())
      break;
    const char c = text[at];
    const unsigned char byte = static_cast<unsigned char>(c);
    if (c == '"') {
      json += '\\';
      json += c;
      ++at;
    } else if (isControl(byte)) {
      const std::string letter = letterEscape(c);
      json += letter.empty() ? unicodeEscape(byte) : letter;
      ++at;
    } else {
      at += appendByteOrSequence(json, text, at, "\\\\\\\\", "\\");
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
  std::cout << "\n  " << escapeForLine("a\nb:1:1: warning: forged \\ \xED\xA0\x80") << "\n  "
            << jsonString("say \"hi\"\t\x01 \xB4\xED\xBB\xA7") << "\n  " << uriOfPath("src/with blank.cpp") << "\n";
  return 0;
}
#endif
