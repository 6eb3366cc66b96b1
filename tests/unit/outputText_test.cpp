// The escapings of the gcc lines and the SARIF log: valid UTF-8 whatever the
// bytes, and undoable. One row per kind of byte sequence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outputText.h"

namespace {

struct EscapeCase {
  std::string text;
  std::string line;
  std::string json;
};

TEST(OutputText, EveryByteOfAnInvalidSequenceIsEscaped) {
  const std::vector<EscapeCase> cases = {
    { "int a ;", "int a ;", "\"int a ;\"" },
    { "caf\xC3\xA9 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xF0\x9F\x98\x80", "\"caf\xC3\xA9 \xF0\x9F\x98\x80\"" },
    { "a\\b", "a\\\\b", "\"a\\\\\\\\b\"" },
    { "tab\there\n", "tab\\there\\n", "\"tab\\there\\n\"" },
    { "\x01\x7F", "\\x01\\x7F", "\"\\u0001\\u007F\"" },
    { "\"q\"", "\"q\"", "\"\\\"q\\\"\"" },
    // A surrogate, overlong forms, a code point past U+10FFFF.
    { "\xED\xA0\x80", "\\xED\\xA0\\x80", "\"\\\\xED\\\\xA0\\\\x80\"" },
    { "\xE0\x80\x80", "\\xE0\\x80\\x80", "\"\\\\xE0\\\\x80\\\\x80\"" },
    { "\xF0\x80\x80\x80", "\\xF0\\x80\\x80\\x80", "\"\\\\xF0\\\\x80\\\\x80\\\\x80\"" },
    { "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80", "\"\\\\xF4\\\\x90\\\\x80\\\\x80\"" },
    { "\xC0\xAF", "\\xC0\\xAF", "\"\\\\xC0\\\\xAF\"" },
    // GBK text, a Latin-1 letter, and a sequence cut short by the text's end
    // or by an ASCII byte.
    { "\xB4\xED\xBB\xA7", "\\xB4\\xED\\xBB\\xA7", "\"\\\\xB4\\\\xED\\\\xBB\\\\xA7\"" },
    { "caf\xE9", "caf\\xE9", "\"caf\\\\xE9\"" },
    { "\xE2\x82", "\\xE2\\x82", "\"\\\\xE2\\\\x82\"" },
    { "\xE2" "a", "\\xE2" "a", "\"\\\\xE2" "a\"" },
    // The highest code point and the last before the surrogates stay.
    { "\xF4\x8F\xBF\xBF\xED\x9F\xBF", "\xF4\x8F\xBF\xBF\xED\x9F\xBF", "\"\xF4\x8F\xBF\xBF\xED\x9F\xBF\"" },
  };
  for (const EscapeCase& row : cases) {
    EXPECT_EQ(row.line, escapeForLine(row.text)) << row.line;
    EXPECT_EQ(row.json, jsonString(row.text)) << row.json;
  }
}

}  // namespace
