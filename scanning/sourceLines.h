// sourceLines.h: turns offsets into a source text into lines and columns.
//
// Module Operations: the line starts are found only as far as the offsets
//   asked for reach, one memchr per line, so a file without findings costs
//   nothing; later questions about earlier offsets are a binary search.
//   standsAlone tells whether a span has only blanks beside it on its lines.
//   A location holds the byte column and the UTF-16 column.
// Build Process: part of the stylewarden_scanning library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef SOURCELINES_H
#define SOURCELINES_H

#include <cstddef>
#include <vector>

#include "tokenLocation.h"

class SourceLines {
public:
  SourceLines();
  TokenLocation locate(const char* text, std::size_t offset);
  bool standsAlone(const char* text, std::size_t offset, std::size_t size);
  void reset();

private:
  int utf16UnitsBefore(const char* text, std::size_t lineStart, std::size_t offset);

  std::vector<std::size_t> lineStarts;
  std::size_t scannedTo;
  // The UTF-16 units counted on the line starting at countedFrom, up to
  // the byte at countedTo.
  std::size_t countedFrom;
  std::size_t countedTo;
  int countedUnits;
};

#endif
