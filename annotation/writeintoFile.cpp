// writeintoFile.cpp: renders semi-expressions into the annotated copy.
//
// Module Operations: each semi-expression becomes its display text and a
//   line end; an #include with angle brackets is written back whole, with
//   no blanks inside the brackets, so the compiler finds the header; the
//   include block ends with its own line end, so a preprocessor line after
//   the first "{" stays on a line of its own.
// Build Process: part of the stylewarden_annotation library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "writeintoFile.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platformFiles.h"
#include "tokenView.h"

writeintoFile::writeintoFile(std::string fileName, std::string outputFolder)
    : annotatedText(), annotatedSize(0), fileName(fileName), outputFolder(outputFolder), includesAdded(false) {}

writeintoFile::~writeintoFile() {}

bool writeintoFile::isSpecialKeyWord(std::string_view tok) { return isControlKeyword(tok); }

bool writeintoFile::doTestFunc(ITokCollection* pTc) { return opensFunctionBody(TokenView(pTc)); }

bool writeintoFile::opensFunctionBody(const TokenView& se) {
  int len = se.length();
  if (len == 0 || !isToken(se[len - 1], "{"))
    return false;
  int open = se.find("(");
  if (open >= len || open == 0)
    return false;
  // A line end before the "(" is no name: the tracer line would not compile.
  if (isToken(se[open - 1], "\n"))
    return false;
  return !isSpecialKeyWord(se[open - 1]);
}

// "# include ... < name parts > rest" comes out as "#include <nameparts> rest":
// the bracketed tokens joined with nothing between them, then every later
// token but the line end after one blank. False, with nothing appended, for
// any other semi-expression.
bool writeintoFile::appendAngleInclude(const TokenView& se) {
  if (!se.mayHold("#"))
    return false;
  int len = se.length();
  int first = 0;
  while (first < len && isToken(se[first], "\n"))
    ++first;
  if (first + 1 >= len || !isToken(se[first], "#") || !isToken(se[first + 1], "include"))
    return false;
  int open = se.find("<");
  int close = open + 1;
  while (close < len && !isToken(se[close], ">"))
    ++close;
  if (close >= len)
    return false;
  appendText("#include <");
  for (int i = open + 1; i < close; ++i)
    appendText(se[i]);
  appendText(">");
  for (int i = close + 1; i < len; ++i) {
    if (isToken(se[i], "\n"))
      continue;
    appendText(" ");
    appendText(se[i]);
  }
  appendText("\n");
  return true;
}

static const int longLineTokens = 4096;

// Room for n more bytes of the text: annotatedText runs ahead of the text
// (annotatedSize), so that a line is written in place with no resize per line.
char* writeintoFile::roomFor(std::size_t n) {
  if (annotatedSize + n > annotatedText.size())
    growTextTo(std::max(2 * annotatedText.size(), annotatedSize + n + 4096));
  char* room = &annotatedText[annotatedSize];
  annotatedSize += n;
  return room;
}

// Room for n more bytes, and no more than that when doubling the text would
// still fall short.
void writeintoFile::reserveRoom(std::size_t n) {
  if (annotatedSize + n <= annotatedText.size())
    return;
  const std::size_t doubled = 2 * annotatedText.size();
  growTextTo(annotatedSize + n > doubled ? annotatedSize + n : doubled);
}

// A text of many megabytes grows on huge pages where the system offers them.
void writeintoFile::growTextTo(std::size_t size) {
  annotatedText.reserve(size);
  PlatformFiles::offerHugePages(&annotatedText[0], annotatedText.capacity());
  annotatedText.resize(size);
}

// The bytes appendLine writes for the semi-expression.
static std::size_t lineSize(const TokenView& se) {
  const int len = se.length();
  std::size_t size = len > 0 ? 2 : 1;
  for (int i = 0; i < len; ++i)
    if (!isToken(se[i], "\n"))
      size += 1 + se[i].size();
  return size;
}

void writeintoFile::appendText(std::string_view text) {
  if (!text.empty())
    std::memcpy(roomFor(text.size()), text.data(), text.size());
}

// Most tokens are a few bytes long: two fixed-size copies that overlap in
// the middle cost less than a library call with a size.
static void copyToken(char* out, std::string_view tok) {
  const std::size_t size = tok.size();
  const char* in = tok.data();
  if (size > 16) {
    std::memcpy(out, in, size);
  } else if (size >= 8) {
    std::memcpy(out, in, 8);
    std::memcpy(out + size - 8, in + size - 8, 8);
  } else if (size >= 4) {
    std::memcpy(out, in, 4);
    std::memcpy(out + size - 4, in + size - 4, 4);
  } else if (size > 0) {
    out[0] = in[0];
    out[size / 2] = in[size / 2];
    out[size - 1] = in[size - 1];
  }
}

// The display text of the semi-expression (show()) as one line, written
// straight into the copy: a blank, then a blank and the token for every
// token but "\n", then the line end.
void writeintoFile::appendLine(const TokenView& se) {
  const int len = se.length();
  // A long line gets its room at once: grown token by token, its last
  // doubling would hold the copy three times over for a moment.
  if (len > longLineTokens)
    reserveRoom(lineSize(se));
  if (len > 0)
    *roomFor(1) = ' ';
  for (int i = 0; i < len; ++i) {
    const std::string_view tok = se[i];
    if (isToken(tok, "\n"))
      continue;
    char* out = roomFor(tok.size() + 1);
    *out = ' ';
    copyToken(out + 1, tok);
  }
  *roomFor(1) = '\n';
}

// One view serves the whole statement: nothing here changes the collection.
bool writeintoFile::doTest(ITokCollection* pTc) {
  const TokenView se(pTc);
  if (appendAngleInclude(se))
    return true;
  if (!includesAdded && se.find("{") < se.length()) {
    appendText("\n #include\"../Helper/tracer.h\"\n #include\"../Helper/OverloadNewAndDelete.h\"\n\n");
    appendLine(se);
    includesAdded = true;
    return true;
  }
  appendLine(se);
  if (!opensFunctionBody(se))
    return true;
  appendText("tracer t1(\"");
  appendText(se[se.find("(") - 1]);
  appendText("\");\n");
  return true;
}

// Replaces what the file held with text, whole: a reader, a second run or a
// failure part way sees either the old text or the new one.
void writeTextFile(const std::string& path, const std::string& text) {
  if (!PlatformFiles::replaceFile(path, text))
    throw std::runtime_error("can't write " + path);
}

void writeintoFile::writeFile() {
  writeTextFile(outputFolder + "/" + fileName, getAnnotatedText());
}

// The text written so far, with the room kept ahead of it cut off.
const std::string& writeintoFile::getAnnotatedText() {
  annotatedText.resize(annotatedSize);
  return annotatedText;
}

// The whole text, moved out: the rule holds nothing afterwards.
std::string writeintoFile::takeAnnotatedText() {
  getAnnotatedText();
  annotatedSize = 0;
  std::string text;
  text.swap(annotatedText);
  return text;
}

#ifdef TEST_WRITEINTOFILE
#include <iostream>

#include "semiexp.h"
#include "tokenizer.h"

int main() {
  writeintoFile rule("demo.cpp", ".");
  Toker toker("#include <string>\nint twice(int n) {\n  if (n) { return 2 * n; }\n  return 0;\n}\n", false);
  toker.returnComments(true);
  SemiExp se(&toker);
  se.makeCommentSemiExp(true);
  Parser parser(&se);
  parser.addRule(&rule);
  while (se.get())
    parser.parse();
  std::cout << rule.getAnnotatedText();
  return 0;
}
#endif
