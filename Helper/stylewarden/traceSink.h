// traceSink.h: the one destination of all trace records: the trace held to
//   the exit, or a file written as the records come.
//
// Module Operations: enter and leave write a call's records, piece the text
//   that the program writes through a tracer, close ends the trace. Two
//   settings of the environment are read once, when the sink is made at the
//   first record: STYLEWARDEN_TRACE=<file> streams the records into that
//   file (a name ending in .json gets Trace Event Format, one complete event
//   per call, written when the call ends; any other name the text records),
//   and STYLEWARDEN_TRACE_DEPTH=<n> keeps only the calls nested at most n
//   deep. Records from any number of threads go through one lock, whole.
// Build Process: header only, included by tracer.h.
// Maintenance History: kept in version control.
// Language: C++11 and later   Platform: Linux   Application: Stylewarden

#ifndef STYLEWARDEN_TRACESINK_H
#define STYLEWARDEN_TRACESINK_H

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "heldTrace.h"
#include "localClock.h"
#include "platform.h"
#include "runtimeGuard.h"
#include "traceClock.h"

namespace stylewarden {
namespace detail {

// The kernel's number of this thread, asked once per thread.
inline long kernelThread() {
  static thread_local long number = 0;
  if (number == 0)
    number = static_cast<long>(system::kernelThreadNumber());
  return number;
}

// Where the records go.
enum class traceMode { held, text, json };

enum class recordKind { starting, ending };

// Made on first use and never destroyed, so a thread still tracing after
// the report finds it closed, not gone.
class traceSink {
public:
  traceSink();
  static traceSink& get();

  long long enter(const char* name, bool outermost);
  void leave(const char* name, long long startedAt);
  void piece(const std::string& text);
  // The lock is held by the caller.
  void close(const char* outermostName);

  heldTrace held;
  std::mutex lock;
  unsigned long depthLimit;

private:
  void openFile(const char* fileName);
  void readDepthLimit(const char* setting);
  void appendTextRecord(std::string& out, recordKind kind, const char* name);
  void appendEvent(const char* name, std::size_t nameLength, char phase, long long startedAt, long long duration);
  void flushIfFull();
  void flush();

  traceMode mode;
  bool closed;
  bool firstEvent;
  std::FILE* file;
  std::string path;
  std::string buffer;
  long processNumber;
  traceClock clock;
  long long outermostStart;
};

inline traceSink::traceSink()
    : held(), lock(), depthLimit(static_cast<unsigned long>(-1)), mode(traceMode::held), closed(false),
      firstEvent(true), file(nullptr), path(), buffer(), processNumber(static_cast<long>(system::processNumber())),
      clock(), outermostStart(0) {
  const char* depthSetting = std::getenv("STYLEWARDEN_TRACE_DEPTH");
  if (depthSetting != nullptr && *depthSetting != '\0')
    readDepthLimit(depthSetting);
  const char* fileSetting = std::getenv("STYLEWARDEN_TRACE");
  if (fileSetting != nullptr && *fileSetting != '\0')
    openFile(fileSetting);
}

// Made inside a guard: whoever asks first, the sink is not the program's
// allocation.
inline traceSink* makeTraceSink() {
  runtimeGuard guard;
  return new traceSink();
}

inline traceSink& traceSink::get() {
  static traceSink* const sink = makeTraceSink();
  return *sink;
}

inline void traceSink::readDepthLimit(const char* setting) {
  unsigned long limit = 0;
  for (const char* digit = setting; *digit != '\0'; ++digit) {
    if (*digit < '0' || *digit > '9' || limit > 100000000) {
      std::fprintf(stderr, "stylewarden trace: STYLEWARDEN_TRACE_DEPTH=%s is not a depth; every call is traced\n",
                   setting);
      return;
    }
    limit = limit * 10 + static_cast<unsigned long>(*digit - '0');
  }
  depthLimit = limit;
}

// A file that cannot be opened leaves the trace held to the exit.
inline void traceSink::openFile(const char* fileName) {
  file = std::fopen(fileName, "wb");
  if (file == nullptr) {
    std::fprintf(stderr, "stylewarden trace: cannot open %s; the trace is printed at exit\n", fileName);
    return;
  }
  std::setvbuf(file, nullptr, _IONBF, 0);
  path = fileName;
  const std::string::size_type length = path.size();
  const bool json = length >= 5 && path.compare(length - 5, 5, ".json") == 0;
  mode = json ? traceMode::json : traceMode::text;
  buffer.reserve(1 << 16);
  if (json)
    buffer += "{\"traceEvents\": [\n";
}

inline void traceSink::appendTextRecord(std::string& out, recordKind kind, const char* name) {
  if (kind == recordKind::starting)
    out.append("\nstarting: ", 11);
  else
    out.append("\nending: ", 9);
  out += name;
  clock.now();
  char tail[40] = " at time: ";
  out.append(tail, static_cast<std::string::size_type>(writeTimeText(tail + 10, clock.wallMilliseconds()) - tail));
}

// Writes text as the inside of a JSON string.
inline void appendJsonText(std::string& out, const char* text, std::size_t length) {
  const char* const hex = "0123456789abcdef";
  for (std::size_t index = 0; index < length; ++index) {
    const char c = text[index];
    const unsigned char byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      out.append("\\u00", 4);
      out += hex[byte >> 4];
      out += hex[byte & 15];
    } else {
      out += c;
    }
  }
}

inline bool needsJsonEscape(const char* text, std::size_t length) {
  for (std::size_t index = 0; index < length; ++index) {
    const char c = text[index];
    if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20)
      return true;
  }
  return false;
}

// The end of every event of this thread: its pid and tid, made once.
struct eventTail {
  char text[64];
  unsigned length;
};

inline const eventTail& threadEventTail(long processNumber) {
  static thread_local eventTail tail = eventTail();
  if (tail.length != 0)
    return tail;
  char digits[32];
  char* const end = digits + sizeof digits;
  char* out = tail.text;
  std::memcpy(out, ",\"pid\":", 7);
  out += 7;
  const char* begin = writeDecimalBefore(end, static_cast<unsigned long long>(processNumber), 1);
  std::memcpy(out, begin, static_cast<std::size_t>(end - begin));
  out += end - begin;
  std::memcpy(out, ",\"tid\":", 7);
  out += 7;
  begin = writeDecimalBefore(end, static_cast<unsigned long long>(kernelThread()), 1);
  std::memcpy(out, begin, static_cast<std::size_t>(end - begin));
  out += end - begin;
  *out++ = '}';
  tail.length = static_cast<unsigned>(out - tail.text);
  return tail;
}

// Writes nanoseconds as microseconds with three decimals so that the text
// ends just before end; returns where it begins.
inline char* writeMicrosecondsBefore(char* end, long long nanoseconds) {
  const unsigned long long value = static_cast<unsigned long long>(nanoseconds < 0 ? 0 : nanoseconds);
  char* begin = writeDecimalBefore(end, value % 1000, 3);
  *--begin = '.';
  return writeDecimalBefore(begin, value / 1000, 1);
}

// One event: a complete call ("X", with its duration) or an instant ("i").
// Timestamps are microseconds since the trace was opened, to the nanosecond,
// so that short calls keep their order and their length.
inline void traceSink::appendEvent(const char* name, std::size_t nameLength, char phase, long long startedAt,
                                   long long duration) {
  if (firstEvent)
    buffer.append("{\"name\":\"", 9);
  else
    buffer.append(",\n{\"name\":\"", 11);
  firstEvent = false;
  if (needsJsonEscape(name, nameLength))
    appendJsonText(buffer, name, nameLength);
  else
    buffer.append(name, nameLength);
  const eventTail& tail = threadEventTail(processNumber);
  char text[160];
  char* const end = text + sizeof text - sizeof tail.text;
  char* begin = end;
  if (phase == 'X') {
    begin = writeMicrosecondsBefore(begin, duration);
    begin -= 7;
    std::memcpy(begin, ",\"dur\":", 7);
  }
  begin = writeMicrosecondsBefore(begin, startedAt);
  const char* const head = "\",\"ph\":\"?\",\"ts\":";
  begin -= 16;
  std::memcpy(begin, head, 16);
  begin[8] = phase;
  std::memcpy(end, tail.text, tail.length);
  buffer.append(begin, static_cast<std::string::size_type>(end + tail.length - begin));
}

// The entry of a call: its starting record, or, for a JSON trace, only the
// time it began, returned (its event is written when it ends).
inline long long traceSink::enter(const char* name, bool outermost) {
  std::lock_guard<std::mutex> hold(lock);
  if (closed)
    return 0;
  if (mode == traceMode::held) {
    appendTextRecord(held.recent(), recordKind::starting, name);
    held.spillIfLarge();
    return 0;
  }
  if (mode == traceMode::json) {
    const long long now = clock.now();
    if (outermost)
      outermostStart = now;
    return now;
  }
  appendTextRecord(buffer, recordKind::starting, name);
  flushIfFull();
  return 0;
}

inline void traceSink::leave(const char* name, long long startedAt) {
  std::lock_guard<std::mutex> hold(lock);
  if (closed)
    return;
  if (mode == traceMode::held) {
    appendTextRecord(held.recent(), recordKind::ending, name);
    return held.spillIfLarge();
  }
  if (mode == traceMode::text) {
    appendTextRecord(buffer, recordKind::ending, name);
  } else {
    const long long now = clock.now();
    appendEvent(name, std::strlen(name), 'X', startedAt, now - startedAt);
  }
  flushIfFull();
}

// Text that the program writes through a tracer: in place among the text
// records, an instant event in a JSON trace.
inline void traceSink::piece(const std::string& text) {
  std::lock_guard<std::mutex> hold(lock);
  if (closed)
    return;
  if (mode == traceMode::held) {
    held.recent() += text;
    return held.spillIfLarge();
  }
  if (mode == traceMode::text)
    buffer += text;
  else
    appendEvent(text.data(), text.size(), 'i', clock.now(), 0);
  flushIfFull();
}

inline void traceSink::flushIfFull() {
  if (buffer.size() >= (1 << 16) - 4096)
    flush();
}

// A failed write is told once; the run goes on without the file.
inline void traceSink::flush() {
  if (file != nullptr && !buffer.empty() && std::fwrite(buffer.data(), 1, buffer.size(), file) != buffer.size()) {
    std::fprintf(stderr, "stylewarden trace: cannot write %s\n", path.c_str());
    std::fclose(file);
    file = nullptr;
  }
  buffer.clear();
}

// A JSON trace gets the event of the outermost call, the report's own, which
// spans the whole run. Records that come later are dropped.
inline void traceSink::close(const char* outermostName) {
  if (closed)
    return;
  closed = true;
  if (mode == traceMode::held)
    return;
  if (mode == traceMode::json) {
    const long long now = clock.now();
    appendEvent(outermostName, std::strlen(outermostName), 'X', outermostStart, now - outermostStart);
    buffer += "\n]}\n";
  }
  flush();
  if (file != nullptr && std::fclose(file) != 0)
    std::fprintf(stderr, "stylewarden trace: cannot write %s\n", path.c_str());
  file = nullptr;
}

}  // namespace detail
}  // namespace stylewarden

#endif
