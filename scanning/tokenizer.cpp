// tokenizer.cpp: the token rules of Toker, as offsets into the held text.
//
// Module Operations: one pass over the source held in memory. The read
//   offset is the only state: the characters before it and at it decide
//   where a token ends (a backslash before a quote or comment opener, a
//   comment right after a token). Blanks before a token are skipped and one
//   table look-up cuts the common tokens (the inline getTok). The rest are
//   read by character: the first token, a token at a NUL, and one at a "/",
//   a quote or a line end outside the single-character set. Reading by character skips
//   whitespace, line ends included, and the comments it does not return.
//   Bad bytes are ordinary characters: only the end of the text ends it.
// Build Process: part of the stylewarden_scanning library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "tokenizer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "platformFiles.h"

// Line ends as the compiler reads them: the CR of every CR LF pair is
// dropped, as a text-mode stream does, and a lone CR becomes a line end of
// its own (g++ takes one for a line end), so comments, preprocessor lines,
// line numbers and columns end there too. The stretches between CRs move at
// once. Returns the new size.
static std::size_t foldLineEnds(char* text, std::size_t size) {
  const char* const end = text + size;
  const char* from = static_cast<const char*>(std::memchr(text, '\r', size));
  if (from == nullptr)
    return size;
  char* kept = text + (from - text);
  while (from < end) {
    const char* found = static_cast<const char*>(std::memchr(from, '\r', static_cast<std::size_t>(end - from)));
    const char* stretchEnd = found == nullptr ? end : found;
    std::memmove(kept, from, static_cast<std::size_t>(stretchEnd - from));
    kept += stretchEnd - from;
    if (found == nullptr)
      break;
    if (found + 1 == end || found[1] != '\n')
      *kept++ = '\n';
    from = found + 1;
  }
  return static_cast<std::size_t>(kept - text);
}

// Reads a regular file with its line ends folded (above), up to the size it
// had when it was opened: a file that keeps growing while it is read (a log,
// "yes > file") is taken as it was, not read until memory runs out. A file
// that shrank meanwhile gives what is left. One read into a buffer that is
// not cleared first; a NUL follows the text.
static bool readTextFile(const std::string& path, std::unique_ptr<char[]>& held, std::size_t& size, bool& fromDisk) {
  std::size_t got = 0;
  if (!PlatformFiles::readRegularFile(path, held, got, fromDisk))
    return false;
  size = foldLineEnds(held.get(), got);
  held[size] = '\0';
  return true;
}

Toker::Toker(const std::string& source, bool sourceIsFile)
    : buffer(), text(""), scanned(""), textSize(0), readOffset(0), endOffset(notStarted), charKinds(), cutActions(),
      linesCountedTo(0), lineCount(0), braceCount(0), bracesInRuns(false), doReturnComments(false),
      readFromDisk(false), mode(0) {
  setMode(0);
  if (!source.empty() && !attach(source, sourceIsFile))
    throw std::runtime_error("can't open " + source);
}

Toker::~Toker() {}

// Replaces the source and starts again from its first token. The counts go on.
bool Toker::attach(const std::string& source, bool sourceIsFile) {
  getLineCount();
  holdText(nullptr, 0);
  readFromDisk = false;
  if (!sourceIsFile) {
    const std::size_t size = std::strlen(source.c_str());
    std::unique_ptr<char[]> held(new char[size + 1]);
    std::memcpy(held.get(), source.c_str(), size + 1);
    holdText(std::move(held), size);
    return true;
  }
  std::unique_ptr<char[]> held;
  std::size_t size = 0;
  if (!readTextFile(source, held, size, readFromDisk))
    return false;
  holdText(std::move(held), size);
  return true;
}

void Toker::holdText(std::unique_ptr<char[]> held, std::size_t size) {
  buffer.reset();
  if (held) {
    std::shared_ptr<SourceText> source = std::make_shared<SourceText>();
    source->bytes = std::move(held);
    source->size = size;
    buffer = std::move(source);
  }
  text = buffer ? buffer->bytes.get() : "";
  scanned = "";
  textSize = buffer ? size : 0;
  readOffset = 0;
  endOffset = notStarted;
  linesCountedTo = 0;
}

void Toker::returnComments(bool doReturn) { doReturnComments = doReturn; }

void Toker::setMode(int newMode) {
  mode = newMode;
  installSingleCharTokens(newMode == 1 ? "<>!()[]{};.\n" : "()[]{};.\n");
}

void Toker::setSingleCharTokens(const std::string& tokens) {
  mode = 2;
  installSingleCharTokens(tokens);
}

// Letters, digits and "_" are identifier characters and " \t\n\v\f\r"
// whitespace, as in the C locale. The cut actions follow from the kinds; a
// "/", a quote or a NUL that is not a single-character token, and a line end
// that is none, are read by character.
Toker::CharTables Toker::tablesFor(const std::string& tokens) {
  CharTables tables;
  std::array<unsigned char, 256>& kinds = tables.kinds;
  kinds.fill(0);
  for (int c = 0; c < 256; ++c) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit = c >= '0' && c <= '9';
    if (letter || digit || c == '_')
      kinds[c] = kindIdentifier;
  }
  for (char blank : std::string(" \t\v\f\r"))
    kinds[static_cast<unsigned char>(blank)] = kindBlank | kindWhiteSpace;
  kinds['\n'] = kindWhiteSpace;
  for (char c : tokens)
    kinds[static_cast<unsigned char>(c)] |= kindSingleChar;
  for (int c = 0; c < 256; ++c) {
    if ((kinds[c] & (kindIdentifier | kindSingleChar)) == kindIdentifier)
      kinds[c] |= kindIdentifierRun;
    if (kinds[c] == 0)
      kinds[c] |= kindOperator;
    const bool special = c == '/' || c == '\'' || c == '"' || c == '\0' || c == '{' || c == '}';
    if (kinds[c] == kindOperator && !special)
      kinds[c] |= kindPlainOperator;
    const bool readByChar = c == '/' || c == '\'' || c == '"' || c == '\0';
    CutAction action = cutByChar;
    if ((kinds[c] & kindSingleChar) != 0)
      action = c == '{' ? cutOpenBrace : (c == '}' ? cutCloseBrace : cutSingle);
    else if ((kinds[c] & kindIdentifierRun) != 0)
      action = cutIdentifier;
    else if ((kinds[c] & kindOperator) != 0 && !readByChar)
      action = cutOperator;
    tables.actions[c] = action;
  }
  tables.actions[0] = cutByChar;
  tables.bracesInRuns = (kinds['{'] & kindOperator) != 0 || (kinds['}'] & kindOperator) != 0;
  return tables;
}

// The default set's tables are made once: every file's Toker starts with them.
void Toker::installSingleCharTokens(const std::string& tokens) {
  static const std::string defaultSet = "()[]{};.\n";
  static const CharTables defaultTables = tablesFor(defaultSet);
  const CharTables made = tokens == defaultSet ? defaultTables : tablesFor(tokens);
  charKinds = made.kinds;
  cutActions = made.actions;
  bracesInRuns = made.bracesInRuns;
}

// The line ends read so far, of this text and the ones attached before.
int Toker::getLineCount() {
  if (readOffset > linesCountedTo) {
    lineCount += static_cast<int>(std::count(text + linesCountedTo, text + readOffset, '\n'));
    linesCountedTo = readOffset;
  }
  return lineCount;
}

int Toker::getBraceCount() { return braceCount; }

// Whether the source holds needle anywhere, comments and literals included.
// The search jumps with memchr from one occurrence of the needle's first
// byte that is no identifier character (rarer in source text), or else of
// its first byte, to the next, and compares the needle there: a few times
// faster than a skipping search, which reads the text a byte at a time.
bool Toker::holdsText(const std::string& needle) {
  if (needle.empty())
    return true;
  std::size_t anchor = 0;
  while (anchor < needle.size() && isKind(static_cast<unsigned char>(needle[anchor]), kindIdentifier))
    ++anchor;
  if (anchor == needle.size())
    anchor = 0;
  const char* const end = text + textSize;
  const char* from = text + std::min(anchor, textSize);
  while (from < end) {
    const char* hit = static_cast<const char*>(std::memchr(from, needle[anchor], static_cast<std::size_t>(end - from)));
    if (hit == nullptr)
      return false;
    const char* start = hit - anchor;
    if (static_cast<std::size_t>(end - start) >= needle.size() && std::memcmp(start, needle.data(), needle.size()) == 0)
      return true;
    from = hit + 1;
  }
  return false;
}

// Where the operator run ends that has taken the characters before from:
// at a character of another kind, at the end, or before a quote or a "/"
// opening a comment, unless a backslash comes right before them.
std::size_t Toker::operatorRunEnd(std::size_t from) const {
  std::size_t end = from;
  while (end < textSize && isKind(byteAt(end), kindOperator)) {
    const char c = text[end];
    const bool opener = c == '\'' || c == '"' || (c == '/' && (text[end + 1] == '/' || text[end + 1] == '*'));
    if (opener && text[end - 1] != '\\')
      break;
    ++end;
  }
  return end;
}

// The operator run starting at from, with its braces counted.
std::size_t Toker::takeOperatorRun(std::size_t from) {
  const std::size_t end = operatorRunEnd(from + 1);
  if (bracesInRuns)
    for (std::size_t i = from; i < end; ++i)
      braceCount += (text[i] == '{') - (text[i] == '}');
  return end;
}

// A line comment ends before the first line end after its opener that does
// not follow a backslash, or with the text.
std::size_t Toker::lineCommentEnd(std::size_t opener) const {
  std::size_t from = opener + 2;
  while (from < textSize) {
    const void* found = std::memchr(text + from, '\n', textSize - from);
    if (found == nullptr)
      break;
    const std::size_t end = static_cast<std::size_t>(static_cast<const char*>(found) - text);
    if (text[end - 1] != '\\')
      return end;
    from = end + 1;
  }
  return textSize;
}

// A block comment ends after the first "*/" whose "*" does not follow a
// backslash, the "*" of the opener included ("/*/" is a whole comment).
std::size_t Toker::blockCommentEnd(std::size_t opener) const {
  std::size_t from = opener + 2;
  while (from < textSize) {
    const void* found = std::memchr(text + from, '/', textSize - from);
    if (found == nullptr)
      break;
    const std::size_t slash = static_cast<std::size_t>(static_cast<const char*>(found) - text);
    if (text[slash - 1] == '*' && text[slash - 2] != '\\')
      return slash + 1;
    from = slash + 1;
  }
  return textSize;
}

// A literal ends after its next own quote that follows no backslash, or
// follows two; or with the text.
std::size_t Toker::quoteEnd(std::size_t opener) const {
  const char quote = text[opener];
  if (opener + 1 < textSize && text[opener + 1] == quote)
    return opener + 2;
  std::size_t from = opener + 2;
  while (from < textSize) {
    const void* found = std::memchr(text + from, quote, textSize - from);
    if (found == nullptr)
      break;
    const std::size_t end = static_cast<std::size_t>(static_cast<const char*>(found) - text);
    if (text[end - 1] != '\\' || text[end - 2] == '\\')
      return end + 1;
    from = end + 1;
  }
  return textSize;
}

// The token at from that the inline cut leaves: the first token, or one read
// by character.
Toker::Cut Toker::cutElsewhere(std::size_t from) {
  Cut cut;
  cut.start = from;
  cut.size = 1;
  if (endOffset == notStarted) {
    cutFirstTok(cut.start, cut.size);
    return cut;
  }
  readOffset = from;
  cutTokByChar(cut.start, cut.size);
  return cut;
}

// The first token. A NUL in the single-character set makes the first
// character a token of its own, whatever it is.
void Toker::cutFirstTok(std::size_t& start, std::size_t& size) {
  endOffset = textSize;
  scanned = text;
  if (!isKind(0, kindSingleChar)) {
    cutTokByChar(start, size);
    return;
  }
  start = readOffset - 1;
  size = 1;
  if (textSize == 0)
    return;
  braceCount += (text[0] == '{') - (text[0] == '}');
  readOffset = 1;
  start = 0;
}

// The token read one character at a time from the read offset: whitespace
// is skipped, line ends included; a comment or literal opener comes first,
// then the runs, then the single-character tokens. A comment not returned
// is skipped too. The empty token at the end of the text is its end.
void Toker::cutTokByChar(std::size_t& start, std::size_t& size) {
  std::size_t at = readOffset;
  while (at < textSize) {
    const unsigned char c = byteAt(at);
    const bool escaped = at > 0 && text[at - 1] == '\\';
    const char next = text[at + 1];
    std::size_t end = at + 1;
    if (c == '/' && !escaped && (next == '*' || next == '/')) {
      end = next == '/' ? lineCommentEnd(at) : blockCommentEnd(at);
      if (!doReturnComments) {
        at = end;
        continue;
      }
    } else if ((c == '\'' || c == '"') && !escaped) {
      end = quoteEnd(at);
    } else if (isKind(c, kindIdentifierRun)) {
      end = identifierRunEnd(at + 1);
    } else if (isKind(c, kindOperator)) {
      end = takeOperatorRun(at);
    } else if (isKind(c, kindWhiteSpace)) {
      ++at;
      continue;
    } else {
      braceCount += (c == '{') - (c == '}');
    }
    start = at;
    size = end - at;
    readOffset = end;
    return;
  }
  readOffset = at;
  start = at;
  size = 0;
}

std::shared_ptr<const SourceText> Toker::sharedText() const { return buffer; }

// The tokens from the stretch's begin on are cut again from the same text
// with the same settings as when it was read (the default set, comments
// returned), so they are the tokens that were shown; a stretch only ever
// starts at a token, and none of its tokens is a first one of the text
// unless it starts at 0, where both ways of cutting agree but for a line
// end, which no stretch starts with.
std::string Toker::showStretch(const std::shared_ptr<const SourceText>& source, const ShownStretch& stretch) {
  std::string shown = " ";
  if (!source || stretch.end > source->size)
    return shown;
  Toker cutter("", false);
  cutter.returnComments(true);
  cutter.text = source->bytes.get();
  cutter.scanned = cutter.text;
  cutter.textSize = source->size;
  cutter.endOffset = source->size;
  cutter.readOffset = stretch.begin;
  while (true) {
    std::size_t start = 0;
    std::size_t size = 0;
    cutter.getTok(start, size);
    if (size == 0 || start >= stretch.end)
      break;
    const bool omitted = start == stretch.omittedFirst || start == stretch.omittedSecond;
    if (omitted || (size == 1 && cutter.text[start] == '\n'))
      continue;
    shown += ' ';
    shown.append(cutter.text + start, size);
  }
  return shown;
}

void Toker::getTok(std::string& tok) {
  std::size_t start = 0;
  std::size_t size = 0;
  getTok(start, size);
  // Only a NUL in the single-character set cuts a token before an empty text.
  if (start > textSize || size > textSize - start)
    throw std::out_of_range("Toker: a token before an empty text");
  tok.assign(text + start, size);
}

std::string Toker::getTok() {
  std::string tok;
  getTok(tok);
  return tok;
}

#ifdef TEST_TOKENIZER
#include <iostream>

int main() {
  Toker toker("class A : public B {\n  x=a->b; // note\n};\n", false);
  toker.returnComments(true);
  std::string tok = toker.getTok();
  while (!toker.isFileEnd()) {
    std::cout << "[" << (tok == "\n" ? "newline" : tok) << "] ";
    tok = toker.getTok();
  }
  std::cout << "[" << tok << "]\n";
  return 0;
}
#endif
