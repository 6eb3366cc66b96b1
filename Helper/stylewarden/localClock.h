// localClock.h: the local wall-clock time of the trace records, field by
//   field, and the time text "hh:mm:ss:ms" written into a character buffer.
//
// Module Operations: readLocalClock fills a localClock with the current
//   local time; writeTimeText writes the time text of a moment, given in
//   milliseconds since the epoch, without allocating. The "hh:mm:ss:" part
//   is kept by the caller (each thread keeps one) and made again only when
//   the second changes: reading the calendar time is the dear part.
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

// "00" to "99", for writing two digits at a time.
inline const char* digitPairs() {
  return "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
         "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
         "8081828384858687888990919293949596979899";
}

inline unsigned decimalDigits(unsigned long long value) {
  unsigned digits = 1;
  for (int step = 0; step < 2 && value >= 100000000; ++step) {
    value /= 100000000;
    digits += 8;
  }
  unsigned rest = static_cast<unsigned>(value);
  if (rest >= 10000) {
    rest /= 10000;
    digits += 4;
  }
  if (rest >= 100) {
    rest /= 100;
    digits += 2;
  }
  return rest >= 10 ? digits + 1 : digits;
}

inline unsigned shortDecimalDigits(unsigned value) {
  unsigned digits = 1;
  for (unsigned limit = 10; digits < 10 && value >= limit; limit *= 10)
    ++digits;
  return digits;
}

// The last digits digits of value, zero-filled on the left, two at a time
// in 32-bit arithmetic.
inline char* writeShortDigits(char* out, unsigned value, unsigned digits) {
  char* const end = out + digits;
  char* at = end;
  while (at - out >= 2) {
    at -= 2;
    std::memcpy(at, digitPairs() + 2 * (value % 100), 2);
    value /= 100;
  }
  if (at != out)
    *--at = static_cast<char>('0' + value % 10);
  return end;
}

// Writes the last digits digits of value in decimal at out, zero-filled on
// the left; returns the end.
inline char* writeDigits(char* out, unsigned long long value, unsigned digits) {
  if (value <= 0xFFFFFFFFULL)
    return writeShortDigits(out, static_cast<unsigned>(value), digits);
  if (digits <= 8)
    return writeShortDigits(out, static_cast<unsigned>(value % 100000000), digits);
  writeDigits(out, value / 100000000, digits - 8);
  return writeShortDigits(out + digits - 8, static_cast<unsigned>(value % 100000000), 8);
}

// Writes value in decimal, at least two digits, at out; returns the end.
inline char* writeTwoDigits(char* out, unsigned value) {
  const unsigned digits = decimalDigits(value);
  return writeDigits(out, value, digits < 2 ? 2 : digits);
}

// The hh:mm:ss: part of the time text of one second: always 9 characters
// (each field is below 100), kept in a buffer of 16 so that it is copied
// by two moves; each thread keeps its own.
struct secondText {
  long long secondStart;  // milliseconds since the epoch
  char text[16];
  bool made;
};

// Milliseconds (below 1000) in at least two digits.
inline char* writeMilliseconds(char* out, unsigned milliseconds) {
  if (milliseconds >= 100) {
    *out++ = static_cast<char>('0' + milliseconds / 100);
    milliseconds %= 100;
  }
  std::memcpy(out, digitPairs() + 2 * milliseconds, 2);
  return out + 2;
}

inline void makeSecondText(secondText& cached, long long sinceEpoch) {
  const long long second = sinceEpoch / 1000;
  localClock now = localClock();
  readLocalSecond(second, now);
  char* end = writeTwoDigits(cached.text, now.hour);
  *end++ = ':';
  end = writeTwoDigits(end, now.minute);
  *end++ = ':';
  end = writeTwoDigits(end, now.second);
  *end = ':';
  cached.made = true;
  cached.secondStart = second * 1000;
}

// Writes the time text of a moment, given in milliseconds since the epoch,
// at out and returns its end: hours, minutes, seconds and milliseconds,
// each at least two digits, joined by ":". out has room for 24 characters.
inline char* writeTimeText(char* out, long long sinceEpoch, secondText& cached) {
  const unsigned long long sinceSecond = static_cast<unsigned long long>(sinceEpoch - cached.secondStart);
  if (!cached.made || sinceSecond >= 1000)
    makeSecondText(cached, sinceEpoch);
  std::memcpy(out, cached.text, sizeof cached.text);
  return writeMilliseconds(out + 9, static_cast<unsigned>(sinceEpoch - cached.secondStart));
}

inline void appendTimeText(std::string& out) {
  char text[24];
  secondText cached = secondText();
  out.append(text,
             static_cast<std::string::size_type>(writeTimeText(text, millisecondsSinceEpoch(), cached) - text));
}

}  // namespace detail
}  // namespace stylewarden

#endif
