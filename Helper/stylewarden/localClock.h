// localClock.h: the local wall-clock time of the trace records, field by
//   field, and the time text "hh:mm:ss:ms" written into a character buffer.
//
// Module Operations: readLocalClock fills a localClock with the current
//   local time; writeTimeText writes the time text of a moment, given in
//   milliseconds since the epoch, without allocating. The "hh:mm:ss:" part
//   is kept per thread and made again only when the second changes: reading
//   the calendar time is the dear part.
// Build Process: header only, included by tracer.h.
// Maintenance History: kept in version control.
// Language: C++11 and later   Platform: Linux   Application: Stylewarden

#ifndef STYLEWARDEN_LOCALCLOCK_H
#define STYLEWARDEN_LOCALCLOCK_H

#include <chrono>
#include <cstring>
#include <ctime>
#include <string>

#include "platform.h"

namespace stylewarden {
namespace detail {

// Local wall-clock time, field by field, down to the millisecond.
struct localClock {
  unsigned short year;
  unsigned short month;
  unsigned short day;
  unsigned short hour;
  unsigned short minute;
  unsigned short second;
  unsigned short milliseconds;
};

inline long long millisecondsSinceEpoch() {
  return static_cast<long long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count());
}

// Fills the calendar fields of now from whole seconds since the epoch.
inline void readLocalSecond(long long wholeSeconds, localClock& now) {
  const std::time_t seconds = static_cast<std::time_t>(wholeSeconds);
  std::tm fields = std::tm();
  system::localFields(&seconds, &fields);
  now.year = static_cast<unsigned short>(fields.tm_year + 1900);
  now.month = static_cast<unsigned short>(fields.tm_mon + 1);
  now.day = static_cast<unsigned short>(fields.tm_mday);
  now.hour = static_cast<unsigned short>(fields.tm_hour);
  now.minute = static_cast<unsigned short>(fields.tm_min);
  now.second = static_cast<unsigned short>(fields.tm_sec);
}

// Fills now with the current local time. Seconds and milliseconds come from
// one reading of the clock, so they always belong together.
inline void readLocalClock(localClock& now) {
  const long long sinceEpoch = millisecondsSinceEpoch();
  readLocalSecond(sinceEpoch / 1000, now);
  now.milliseconds = static_cast<unsigned short>(sinceEpoch % 1000);
}

// Writes value in decimal, at least width digits, so that the text ends just
// before end; returns where the text begins.
inline char* writeDecimalBefore(char* end, unsigned long long value, unsigned width) {
  unsigned count = 0;
  while (value != 0 || count < width || count == 0) {
    *--end = static_cast<char>('0' + value % 10);
    value /= 10;
    ++count;
  }
  return end;
}

// Writes value in decimal, at least two digits, at out; returns the end.
inline char* writeTwoDigits(char* out, unsigned value) {
  char digits[8];
  char* const end = digits + sizeof digits;
  const char* const begin = writeDecimalBefore(end, value, 2);
  std::memcpy(out, begin, static_cast<std::size_t>(end - begin));
  return out + (end - begin);
}

// The hh:mm:ss: part of the time text of one second.
struct secondText {
  long long second;
  char text[24];
  unsigned length;
};

// Writes the time text of a moment, given in milliseconds since the epoch,
// at out and returns its end: hours, minutes, seconds and milliseconds,
// each at least two digits, joined by ":". out has room for 24 characters.
inline char* writeTimeText(char* out, long long sinceEpoch) {
  static thread_local secondText cached = secondText();
  const long long second = sinceEpoch / 1000;
  if (cached.length == 0 || cached.second != second) {
    localClock now = localClock();
    readLocalSecond(second, now);
    char* end = writeTwoDigits(cached.text, now.hour);
    *end++ = ':';
    end = writeTwoDigits(end, now.minute);
    *end++ = ':';
    end = writeTwoDigits(end, now.second);
    *end++ = ':';
    cached.length = static_cast<unsigned>(end - cached.text);
    cached.second = second;
  }
  std::memcpy(out, cached.text, cached.length);
  return writeTwoDigits(out + cached.length, static_cast<unsigned>(sinceEpoch % 1000));
}

inline void appendTimeText(std::string& out) {
  char text[24];
  out.append(text, static_cast<std::string::size_type>(writeTimeText(text, millisecondsSinceEpoch()) - text));
}

}  // namespace detail
}  // namespace stylewarden

#endif
