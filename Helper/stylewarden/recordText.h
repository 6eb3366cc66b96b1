// recordText.h: the texts of the trace records, written into character
//   buffers without allocating (so the same code serves a signal handler).
//
// Module Operations: writeTextRecord writes "\nstarting: name at time:
//   hh:mm:ss:ms" or "\nending: ...", with " [thread n]" after it for any
//   thread but the first. writeEvent writes one event of Trace Event
//   Format, ",\n{...}", a complete call ("X") or an instant ("i"), and
//   writeUnfinishedEvent a call still open at the end of the trace. Names
//   and pieces are written as JSON strings that are valid UTF-8 whatever
//   their bytes: a byte that begins no well-formed sequence becomes
//   U+FFFD. Each writer needs at most recordRoom(length) bytes.
// Build Process: header only, included by the other runtime headers.
// Maintenance History: kept in version control.
// Language: C++11 and later   Platform: Linux   Application: Stylewarden

#ifndef STYLEWARDEN_RECORDTEXT_H
#define STYLEWARDEN_RECORDTEXT_H

#include <cstddef>
#include <cstring>

#include "localClock.h"

namespace stylewarden {
namespace detail {

enum class recordKind { starting, ending };

// The room a record of a name (or piece) of length bytes may take.
inline std::size_t recordRoom(std::size_t length) {
  return 6 * length + 192;
}

inline char* copyText(char* out, const char* text, std::size_t length) {
  std::memcpy(out, text, length);
  return out + length;
}

inline char* writeDecimal(char* out, unsigned long long value) {
  if (value > 0xFFFFFFFFULL)
    return writeDigits(out, value, decimalDigits(value));
  const unsigned shortValue = static_cast<unsigned>(value);
  return writeShortDigits(out, shortValue, shortDecimalDigits(shortValue));
}

const unsigned threadMarkRoom = 32;

// What follows the time text of a thread's records: " [thread n]", or
// nothing for the first thread. out has room for 32 characters.
inline unsigned writeThreadMark(char* out, unsigned threadNumber) {
  if (threadNumber <= 1)
    return 0;
  char* end = copyText(out, " [thread ", 9);
  end = writeDecimal(end, threadNumber);
  *end++ = ']';
  return static_cast<unsigned>(end - out);
}

// "\nstarting: name at time: " or "\nending: name at time: ".
inline char* writeRecordHead(char* out, recordKind kind, const char* name, std::size_t nameLength) {
  out = kind == recordKind::starting ? copyText(out, "\nstarting: ", 11) : copyText(out, "\nending: ", 9);
  out = copyText(out, name, nameLength);
  return copyText(out, " at time: ", 10);
}

// The time text and the thread's mark, in its buffer of 32 bytes.
inline char* writeRecordTime(char* out, long long wallMilliseconds, secondText& second, const char* mark,
                             unsigned markLength) {
  out = writeTimeText(out, wallMilliseconds, second);
  if (markLength == 0)
    return out;
  std::memcpy(out, mark, threadMarkRoom);
  return out + markLength;
}

inline char* writeTextRecord(char* out, recordKind kind, const char* name, std::size_t nameLength,
                             long long wallMilliseconds, secondText& second, const char* mark, unsigned markLength) {
  out = writeRecordHead(out, kind, name, nameLength);
  return writeRecordTime(out, wallMilliseconds, second, mark, markLength);
}

// The length of the well-formed UTF-8 sequence at text (at most left bytes
// long), or 0 when the byte there begins none.
inline std::size_t utf8SequenceLength(const unsigned char* text, std::size_t left) {
  const unsigned char first = text[0];
  if (first < 0x80)
    return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (first >= 0xC2 && first <= 0xDF) {
    length = 2;
  } else if (first >= 0xE0 && first <= 0xEF) {
    length = 3;
    low = first == 0xE0 ? 0xA0 : 0x80;
    high = first == 0xED ? 0x9F : 0xBF;
  } else if (first >= 0xF0 && first <= 0xF4) {
    length = 4;
    low = first == 0xF0 ? 0x90 : 0x80;
    high = first == 0xF4 ? 0x8F : 0xBF;
  } else {
    return 0;
  }
  if (length > left || text[1] < low || text[1] > high)
    return 0;
  for (std::size_t index = 2; index < length; ++index)
    if (text[index] < 0x80 || text[index] > 0xBF)
      return 0;
  return length;
}

inline bool isPlainJsonByte(unsigned char byte) {
  return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\';
}

// Writes text as the inside of a JSON string: quotes, backslashes and
// control characters escaped, anything that is not UTF-8 replaced.
inline char* writeJsonText(char* out, const char* text, std::size_t length) {
  const char* const hex = "0123456789abcdef";
  const unsigned char* const bytes = reinterpret_cast<const unsigned char*>(text);
  std::size_t index = 0;
  while (index < length) {
    const unsigned char byte = bytes[index];
    if (isPlainJsonByte(byte)) {
      *out++ = static_cast<char>(byte);
      ++index;
    } else if (byte == '"' || byte == '\\') {
      *out++ = '\\';
      *out++ = static_cast<char>(byte);
      ++index;
    } else if (byte < 0x20) {
      out = copyText(out, "\\u00", 4);
      *out++ = hex[byte >> 4];
      *out++ = hex[byte & 15];
      ++index;
    } else {
      const std::size_t sequence = utf8SequenceLength(bytes + index, length - index);
      out = sequence == 0 ? copyText(out, "\\ufffd", 6) : copyText(out, text + index, sequence);
      index += sequence == 0 ? 1 : sequence;
    }
  }
  return out;
}

// A value below 1000 in decimal, without leading zeros.
inline char* writeBelowThousand(char* out, unsigned value) {
  if (value >= 100) {
    *out++ = static_cast<char>('0' + value / 100);
    std::memcpy(out, digitPairs() + 2 * (value % 100), 2);
    return out + 2;
  }
  if (value >= 10) {
    std::memcpy(out, digitPairs() + 2 * value, 2);
    return out + 2;
  }
  *out = static_cast<char>('0' + value);
  return out + 1;
}

// "." and three digits of a value below 1000.
inline char* writeThreeDecimals(char* out, unsigned value) {
  out[0] = '.';
  out[1] = static_cast<char>('0' + value / 100);
  std::memcpy(out + 2, digitPairs() + 2 * (value % 100), 2);
  return out + 4;
}

// Writes nanoseconds as microseconds with three decimals.
inline char* writeMicroseconds(char* out, long long nanoseconds) {
  const unsigned long long value = static_cast<unsigned long long>(nanoseconds < 0 ? 0 : nanoseconds);
  if (value < 1000000)
    out = writeBelowThousand(out, static_cast<unsigned>(value / 1000));
  else
    out = writeDecimal(out, value / 1000);
  return writeThreeDecimals(out, static_cast<unsigned>(value % 1000));
}

// The whole microseconds of a thread's last timestamp, as written: the
// next one usually differs in its last two digits at most.
struct timestampText {
  unsigned long long microseconds;
  unsigned long long hundreds;
  unsigned length;
  char text[24];
};

inline char* writeTimestamp(char* out, timestampText& last, long long nanoseconds) {
  const unsigned long long value = static_cast<unsigned long long>(nanoseconds < 0 ? 0 : nanoseconds);
  const unsigned long long microseconds = value / 1000;
  if (microseconds != last.microseconds || last.length == 0) {
    const unsigned long long hundreds = microseconds / 100;
    if (last.length < 2 || hundreds != last.hundreds)
      last.length = static_cast<unsigned>(writeDecimal(last.text, microseconds) - last.text);
    else
      std::memcpy(last.text + last.length - 2, digitPairs() + 2 * (microseconds - hundreds * 100), 2);
    last.microseconds = microseconds;
    last.hundreds = hundreds;
  }
  std::memcpy(out, last.text, sizeof last.text);
  return writeThreeDecimals(out + last.length, static_cast<unsigned>(value - microseconds * 1000));
}

const unsigned eventTailRoom = 64;

// The end of every event of a thread: ",\"pid\":p,\"tid\":t}". out has room
// for 64 characters.
inline unsigned writeEventTail(char* out, long processNumber, long kernelThread) {
  char* end = copyText(out, ",\"pid\":", 7);
  end = writeDecimal(end, static_cast<unsigned long long>(processNumber));
  end = copyText(end, ",\"tid\":", 7);
  end = writeDecimal(end, static_cast<unsigned long long>(kernelThread));
  *end++ = '}';
  return static_cast<unsigned>(end - out);
}

// The head of an event up to its timestamp: ",\n{\"name\":\"...\",\"ph\":\"X\",\"ts\":".
inline char* writeEventName(char* out, const char* name, std::size_t nameLength, char phase) {
  out = copyText(out, ",\n{\"name\":\"", 11);
  out = writeJsonText(out, name, nameLength);
  out = copyText(out, "\",\"ph\":\"", 8);
  *out++ = phase;
  return copyText(out, "\",\"ts\":", 7);
}

// One event. Timestamps are microseconds since the trace began, to the
// nanosecond, so that short calls keep their order and their length.
inline char* writeEventHead(char* out, const char* name, std::size_t nameLength, char phase, long long startedAt) {
  return writeMicroseconds(writeEventName(out, name, nameLength, phase), startedAt);
}

// What follows the head of a complete event: the duration and tail, a
// thread's event tail in its buffer of 64 bytes: all of them are copied (a
// copy of known size costs two moves), the length counted.
inline char* writeEventEnd(char* out, char phase, long long duration, const char* tail, unsigned tailLength) {
  if (phase == 'X') {
    out = copyText(out, ",\"dur\":", 7);
    out = writeMicroseconds(out, duration);
  }
  std::memcpy(out, tail, eventTailRoom);
  return out + tailLength;
}

inline char* writeEvent(char* out, const char* name, std::size_t nameLength, char phase, long long startedAt,
                        long long duration, const char* tail, unsigned tailLength) {
  out = writeEventHead(out, name, nameLength, phase, startedAt);
  return writeEventEnd(out, phase, duration, tail, tailLength);
}

// A call still open when the trace ended, marked with how it ended.
inline char* writeUnfinishedEvent(char* out, const char* name, std::size_t nameLength, long long startedAt,
                                  long long duration, const char* ending, const char* tail, unsigned tailLength) {
  out = writeEventHead(out, name, nameLength, 'X', startedAt);
  out = copyText(out, ",\"dur\":", 7);
  out = writeMicroseconds(out, duration);
  out = copyText(out, ",\"args\":{\"unfinished\":\"", 23);
  out = copyText(out, ending, std::strlen(ending));
  out = copyText(out, "\"}", 2);
  return copyText(out, tail, tailLength);
}

}  // namespace detail
}  // namespace stylewarden

#endif
