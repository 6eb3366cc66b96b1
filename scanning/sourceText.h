// sourceText.h: the text of one source as the tokenizer holds it.
//
// Module Operations: the bytes (line ends folded for a file), followed by a
//   NUL that no scan takes for part of a run, and their number. The Toker
//   that reads a source holds it through a shared pointer, and so may
//   whatever keeps stretches of it after the Toker is gone (the findings of
//   a file, until they are printed): the text lives as long as either.
// Build Process: header only, part of the stylewarden_scanning library.
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef SOURCETEXT_H
#define SOURCETEXT_H

#include <cstddef>
#include <memory>

struct SourceText {
  std::unique_ptr<char[]> bytes;
  std::size_t size = 0;
};

#endif
