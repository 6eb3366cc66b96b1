// shownStretch.h: a semi-expression's display text, held as a stretch of
//   its source text instead of a copy.
//
// Module Operations: begin is where the first shown token (not a line end)
//   starts, end where the last one ends; the display text is that of the
//   tokens the tokenizer cuts between them, line ends left out, less at
//   most two tokens a rule removed (those starting at omittedFirst and
//   omittedSecond). Toker::showStretch writes it as show() does. 16 bytes,
//   where the copy of a statement's text costs its length and a string.
// Build Process: header only, part of the stylewarden_scanning library.
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef SHOWNSTRETCH_H
#define SHOWNSTRETCH_H

#include <cstdint>

struct ShownStretch {
  static const std::uint32_t noneOmitted = 0xFFFFFFFF;
  std::uint32_t begin = 0;
  std::uint32_t end = 0;
  std::uint32_t omittedFirst = noneOmitted;
  std::uint32_t omittedSecond = noneOmitted;
  // An empty stretch stands for no stretch: the entry is text of its own.
  bool isStretch() const { return end > begin; }
};

#endif
