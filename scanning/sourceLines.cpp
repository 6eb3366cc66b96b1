// sourceLines.cpp: lazy line index over one source text.
//
// Module Operations: lineStarts holds the offset of every line start found
//   so far (the first is 0); scannedTo is where the search for line ends
//   stopped. The text is the Toker's, which ends in a NUL.
// Build Process: part of the stylewarden_scanning library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "sourceLines.h"

#include <algorithm>
#include <cstring>

SourceLines::SourceLines() : lineStarts(1, 0), scannedTo(0) {}

void SourceLines::reset() {
  lineStarts.assign(1, 0);
  scannedTo = 0;
}

TokenLocation SourceLines::locate(const char* text, std::size_t offset) {
  while (scannedTo < offset) {
    const void* found = std::memchr(text + scannedTo, '\n', offset - scannedTo);
    if (found == nullptr) {
      scannedTo = offset;
      break;
    }
    scannedTo = static_cast<std::size_t>(static_cast<const char*>(found) - text) + 1;
    lineStarts.push_back(scannedTo);
  }
  std::vector<std::size_t>::iterator after = std::upper_bound(lineStarts.begin(), lineStarts.end(), offset);
  const std::size_t line = static_cast<std::size_t>(after - lineStarts.begin());
  TokenLocation location;
  location.line = static_cast<int>(line);
  location.column = static_cast<int>(offset - lineStarts[line - 1] + 1);
  return location;
}

static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }

// Only blanks between the line start and offset, and between the end of the
// span and the line end (or the end of the text).
bool SourceLines::standsAlone(const char* text, std::size_t offset, std::size_t size) {
  for (std::size_t i = offset; i > 0 && text[i - 1] != '\n'; --i)
    if (!isBlank(text[i - 1]))
      return false;
  for (const char* after = text + offset + size; *after != '\n' && *after != '\0'; ++after)
    if (!isBlank(*after))
      return false;
  return true;
}

#ifdef TEST_SOURCELINES
#include <iostream>

int main() {
  const char* text = "int a;\n  // note\nint b; // tail\n";
  SourceLines lines;
  TokenLocation note = lines.locate(text, 9);
  TokenLocation tail = lines.locate(text, 24);
  std::cout << "\n  note at " << note.line << ":" << note.column << (lines.standsAlone(text, 9, 7) ? " alone" : "")
            << "\n  tail at " << tail.line << ":" << tail.column << (lines.standsAlone(text, 24, 7) ? " alone" : "")
            << "\n";
  return 0;
}
#endif
