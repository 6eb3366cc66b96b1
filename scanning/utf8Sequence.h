// utf8Sequence.h: the length of a well-formed UTF-8 sequence.
//
// Module Operations: utf8SequenceLength(text) is the length of the valid
//   UTF-8 sequence that starts at text[0], as the Unicode standard defines
//   the well-formed ones (no overlong form, no surrogate, nothing past
//   U+10FFFF), or 0 when none starts there. It reads no further than the
//   first byte that breaks the sequence, so a text that ends in a NUL (a
//   held source, a std::string) is never read past its end.
// Build Process: header only, part of the stylewarden_scanning library.
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef UTF8SEQUENCE_H
#define UTF8SEQUENCE_H

#include <cstddef>

// The length of the valid UTF-8 sequence that starts at text[0], 0 when
// there is none. The NUL that ends the text stops the look at once.
inline std::size_t utf8SequenceLength(const unsigned char* text) {
  const unsigned char lead = text[0];
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF)
    length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
    length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4)
    length = 4;
  if (lead == 0xE0)
    low = 0xA0;
  else if (lead == 0xED)
    high = 0x9F;
  else if (lead == 0xF0)
    low = 0x90;
  else if (lead == 0xF4)
    high = 0x8F;
  if (length == 0 || text[1] < low || text[1] > high)
    return 0;
  for (std::size_t i = 2; i < length; ++i)
    if ((text[i] & 0xC0) != 0x80)
      return 0;
  return length;
}

#endif
