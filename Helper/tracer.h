// tracer.h: records the entry and exit of traced functions, with the local
//   time, in one trace log for the whole program.
//
// Module Operations: an annotated function opens with tracer t1("name");
//   the constructor appends "\nstarting: name at time: hh:mm:ss:ms" to the
//   log and the destructor "\nending: ..." (also while an exception passes).
//   Nothing is printed during the run: the allocation-counting report prints
//   the log once, when the program ends. The runtime's own work runs inside
//   a runtimeGuard, so the counting allocation functions leave it out.
//   Two settings of the environment, read once at the first record:
//   STYLEWARDEN_TRACE=<file> streams the records into that file as they
//   happen (a name ending in .json gets Trace Event Format, one complete
//   event per call, written when the call ends; any other name the text
//   records), and STYLEWARDEN_TRACE_DEPTH=<n> keeps only the calls nested
//   at most n deep. Records from any number of threads go through one
//   lock, whole; each thread keeps its own nesting depth.
// Build Process: header only; annotated sources include it as
//   "../Helper/tracer.h", the unit tests by bare name. Link with -pthread
//   when the program starts threads.
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux (POSIX localtime_r, gettid)   Application: Stylewarden

#ifndef TRACER_H
#define TRACER_H

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <iomanip>
#include <mutex>
#include <ostream>
#include <sstream>
#include <string>

#include <sys/syscall.h>
#include <unistd.h>
#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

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
  localtime_r(&seconds, &fields);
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

// Depth of runtime work in progress on this thread. The counting allocation
// functions count only at depth 0, so the log, the tracers' buffers and the
// report are not counted as the program's allocations.
inline int& runtimeDepth() {
  static thread_local int depth = 0;
  return depth;
}

// Marks its scope as runtime work.
class runtimeGuard {
public:
  runtimeGuard() { ++runtimeDepth(); }
  ~runtimeGuard() { --runtimeDepth(); }
};

// Number of traced calls in progress on this thread.
inline unsigned long& callDepth() {
  static thread_local unsigned long depth = 0;
  return depth;
}

// The kernel's number of this thread, asked once per thread.
inline long threadNumber() {
  static thread_local long number = 0;
  if (number == 0)
    number = static_cast<long>(syscall(SYS_gettid));
  return number;
}

// Appends value in decimal, at least width digits, zero-filled on the left.
inline void appendDecimal(std::string& out, unsigned long long value, unsigned width) {
  char digits[24];
  unsigned count = 0;
  while (value != 0 || count < width || count == 0) {
    digits[sizeof digits - 1 - count] = static_cast<char>('0' + value % 10);
    value /= 10;
    ++count;
  }
  out.append(digits + sizeof digits - count, count);
}

// The hh:mm:ss: part of the time text, kept per thread and made again only
// when the second changes: reading the calendar time is the dear part.
struct secondText {
  long long second;
  char text[16];
  unsigned length;
};

// Writes the time text of a moment, given in milliseconds since the epoch,
// at out and returns its end: hours, minutes, seconds and milliseconds,
// each at least two digits, joined by ":". out has room for 16 characters.
inline char* writeTimeText(char* out, long long sinceEpoch) {
  static thread_local secondText cached = secondText();
  const long long second = sinceEpoch / 1000;
  if (cached.length == 0 || cached.second != second) {
    localClock now = localClock();
    readLocalSecond(second, now);
    std::string text;
    appendDecimal(text, now.hour, 2);
    text += ':';
    appendDecimal(text, now.minute, 2);
    text += ':';
    appendDecimal(text, now.second, 2);
    text += ':';
    std::memcpy(cached.text, text.data(), text.size());
    cached.length = static_cast<unsigned>(text.size());
    cached.second = second;
  }
  std::memcpy(out, cached.text, cached.length);
  out += cached.length;
  const unsigned milliseconds = static_cast<unsigned>(sinceEpoch % 1000);
  if (milliseconds >= 100)
    *out++ = static_cast<char>('0' + milliseconds / 100);
  *out++ = static_cast<char>('0' + milliseconds / 10 % 10);
  *out++ = static_cast<char>('0' + milliseconds % 10);
  return out;
}

inline void appendTimeText(std::string& out) {
  char text[16];
  out.append(text, static_cast<std::string::size_type>(writeTimeText(text, millisecondsSinceEpoch()) - text));
}

inline long long nanosecondsOf(std::chrono::steady_clock::time_point moment) {
  return static_cast<long long>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(moment.time_since_epoch()).count());
}

inline long long wallNanoseconds() {
  return static_cast<long long>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count());
}

// The processor's time-stamp counter where there is one: reading it costs a
// third of asking the steady clock.
inline bool hasTicks() {
#if defined(__x86_64__) || defined(__i386__)
  return true;
#else
  return false;
#endif
}

inline unsigned long long readTicks() {
#if defined(__x86_64__) || defined(__i386__)
  return __rdtsc();
#else
  return 0;
#endif
}

// The clock of the records: steady nanoseconds since the trace began and the
// wall-clock time that goes with them. Between two readings of the system's
// clocks, a millisecond or so apart, it counts processor ticks at the rate
// measured over the last such interval; it never goes back. Without a tick
// counter every reading asks the clocks. Used under the sink's lock.
class traceClock {
public:
  traceClock();
  // Steady nanoseconds since the clock was made; sets the wall time too.
  long long now();
  long long wallMilliseconds() const;

private:
  void measure(unsigned long long ticks);

  long long origin;
  unsigned long long anchorTicks;
  long long anchorNanoseconds;
  long long anchorWall;
  unsigned long long nanosecondsPerTick;  // 32 fraction bits; 0: not known
  unsigned long long refreshTicks;
  long long latest;
  long long latestWall;
};

inline traceClock::traceClock()
    : origin(nanosecondsOf(std::chrono::steady_clock::now())), anchorTicks(readTicks()), anchorNanoseconds(0),
      anchorWall(wallNanoseconds()), nanosecondsPerTick(0), refreshTicks(0), latest(0), latestWall(anchorWall) {}

// Reads the system's clocks; over an interval of at least a millisecond
// (and below four seconds, which the fixed-point rate holds) the tick rate
// is measured anew.
inline void traceClock::measure(unsigned long long ticks) {
  const long long nanoseconds = nanosecondsOf(std::chrono::steady_clock::now()) - origin;
  const long long wall = wallNanoseconds();
  const long long elapsed = nanoseconds - anchorNanoseconds;
  const bool measurable = ticks > anchorTicks && elapsed >= 1000000 && elapsed < (1LL << 32);
  if (measurable)
    nanosecondsPerTick = (static_cast<unsigned long long>(elapsed) << 32) / (ticks - anchorTicks);
  // Until the rate is known the anchor stays, so that the interval grows.
  if (measurable || nanosecondsPerTick != 0 || !hasTicks()) {
    anchorTicks = ticks;
    anchorNanoseconds = nanoseconds;
    anchorWall = wall;
    refreshTicks = nanosecondsPerTick == 0 ? 0 : (1000000ULL << 32) / nanosecondsPerTick;
  }
  latest = nanoseconds > latest ? nanoseconds : latest;
  latestWall = wall;
}

inline long long traceClock::now() {
  const unsigned long long ticks = readTicks();
  const unsigned long long sinceAnchor = ticks - anchorTicks;
  if (nanosecondsPerTick == 0 || ticks < anchorTicks || sinceAnchor >= refreshTicks) {
    measure(ticks);
    return latest;
  }
  const long long nanoseconds = anchorNanoseconds + static_cast<long long>((sinceAnchor * nanosecondsPerTick) >> 32);
  latest = nanoseconds > latest ? nanoseconds : latest;
  latestWall = anchorWall + (latest - anchorNanoseconds);
  return latest;
}

inline long long traceClock::wallMilliseconds() const {
  return latestWall / 1000000;
}

// Where the records go.
enum class traceMode { held, text, json };

enum class recordKind { starting, ending };

// The one destination of all records: the log held to the exit, or a file
// written as the records come. Made on first use and never destroyed, so a
// thread still tracing after the report finds it closed, not gone.
class traceSink {
public:
  traceSink();
  static traceSink& get();

  long long enter(const std::string& name, bool outermost);
  void leave(const std::string& name, long long startedAt);
  void piece(const std::string& text);
  void close(const std::string& outermostName);

  std::string heldLog;
  std::mutex lock;
  unsigned long depthLimit;

private:
  void openFile(const char* path);
  void reserveHeldLog();
  void readDepthLimit(const char* setting);
  void appendTextRecord(std::string& out, recordKind kind, const std::string& name);
  void appendEvent(const std::string& name, char phase, long long startedAt, long long duration);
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
    : heldLog(), lock(), depthLimit(static_cast<unsigned long>(-1)), mode(traceMode::held), closed(false),
      firstEvent(true), file(nullptr), path(), buffer(), processNumber(static_cast<long>(getpid())), clock(),
      outermostStart(0) {
  const char* depthSetting = std::getenv("STYLEWARDEN_TRACE_DEPTH");
  if (depthSetting != nullptr && *depthSetting != '\0')
    readDepthLimit(depthSetting);
  const char* fileSetting = std::getenv("STYLEWARDEN_TRACE");
  if (fileSetting != nullptr && *fileSetting != '\0')
    openFile(fileSetting);
  if (mode == traceMode::held)
    reserveHeldLog();
}

// Room for the held log, asked for once: the system hands out the pages only
// as the records fill them, and the log is not copied each time it doubles
// until it outgrows this. Where the room is refused, the log grows as it can.
inline void traceSink::reserveHeldLog() {
  const std::string::size_type room = sizeof(void*) >= 8 ? (std::string::size_type(1) << 28) : (1 << 24);
  try {
    heldLog.reserve(room);
  } catch (const std::exception&) {
    return;
  }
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
inline void traceSink::openFile(const char* name) {
  file = std::fopen(name, "wb");
  if (file == nullptr) {
    std::fprintf(stderr, "stylewarden trace: cannot open %s; the trace is printed at exit\n", name);
    return;
  }
  std::setvbuf(file, nullptr, _IONBF, 0);
  path = name;
  const std::string::size_type length = path.size();
  const bool json = length >= 5 && path.compare(length - 5, 5, ".json") == 0;
  mode = json ? traceMode::json : traceMode::text;
  buffer.reserve(1 << 16);
  if (json)
    buffer += "{\"traceEvents\": [\n";
}

inline void traceSink::appendTextRecord(std::string& out, recordKind kind, const std::string& name) {
  if (kind == recordKind::starting)
    out.append("\nstarting: ", 11);
  else
    out.append("\nending: ", 9);
  out += name;
  clock.now();
  char tail[32] = " at time: ";
  out.append(tail, static_cast<std::string::size_type>(writeTimeText(tail + 10, clock.wallMilliseconds()) - tail));
}

// Writes text as the inside of a JSON string.
inline void appendJsonText(std::string& out, const std::string& text) {
  const char* const hex = "0123456789abcdef";
  for (const char c : text) {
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

inline bool needsJsonEscape(const std::string& text) {
  for (const char c : text)
    if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20)
      return true;
  return false;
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

// The end of every event of this thread: its pid and tid, made once.
struct eventTail {
  char text[64];
  unsigned length;
};

inline const eventTail& threadEventTail(long processNumber) {
  static thread_local eventTail tail = eventTail();
  if (tail.length != 0)
    return tail;
  char digits[64];
  char* const end = digits + sizeof digits;
  std::string text(",\"pid\":");
  text.append(writeDecimalBefore(end, static_cast<unsigned long long>(processNumber), 1), end);
  text += ",\"tid\":";
  text.append(writeDecimalBefore(end, static_cast<unsigned long long>(threadNumber()), 1), end);
  text += '}';
  std::memcpy(tail.text, text.data(), text.size());
  tail.length = static_cast<unsigned>(text.size());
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
inline void traceSink::appendEvent(const std::string& name, char phase, long long startedAt, long long duration) {
  if (firstEvent)
    buffer.append("{\"name\":\"", 9);
  else
    buffer.append(",\n{\"name\":\"", 11);
  firstEvent = false;
  if (needsJsonEscape(name))
    appendJsonText(buffer, name);
  else
    buffer += name;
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
inline long long traceSink::enter(const std::string& name, bool outermost) {
  std::lock_guard<std::mutex> hold(lock);
  if (closed)
    return 0;
  if (mode == traceMode::held) {
    appendTextRecord(heldLog, recordKind::starting, name);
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

inline void traceSink::leave(const std::string& name, long long startedAt) {
  std::lock_guard<std::mutex> hold(lock);
  if (closed)
    return;
  if (mode == traceMode::held)
    return appendTextRecord(heldLog, recordKind::ending, name);
  if (mode == traceMode::text) {
    appendTextRecord(buffer, recordKind::ending, name);
  } else {
    const long long now = clock.now();
    appendEvent(name, 'X', startedAt, now - startedAt);
  }
  flushIfFull();
}

// Text that the program writes through a tracer: in place among the text
// records, an instant event in a JSON trace.
inline void traceSink::piece(const std::string& text) {
  std::lock_guard<std::mutex> hold(lock);
  if (closed)
    return;
  if (mode == traceMode::held)
    return static_cast<void>(heldLog += text);
  if (mode == traceMode::text)
    buffer += text;
  else
    appendEvent(text, 'i', clock.now(), 0);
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

// Ends the trace; the lock is held by the caller. A JSON trace gets the
// event of the outermost call, the report's own, which spans the whole run.
// Records that come later are dropped.
inline void traceSink::close(const std::string& outermostName) {
  if (closed)
    return;
  closed = true;
  if (mode == traceMode::held)
    return;
  if (mode == traceMode::json) {
    const long long now = clock.now();
    appendEvent(outermostName, 'X', outermostStart, now - outermostStart);
    buffer += "\n]}\n";
  }
  flush();
  if (file != nullptr && std::fclose(file) != 0)
    std::fprintf(stderr, "stylewarden trace: cannot write %s\n", path.c_str());
  file = nullptr;
}

// The one trace log, held by the sink.
inline std::string& traceLog() {
  return traceSink::get().heldLog;
}

// Marks the tracer of the report object: it is no call of the program, so it
// is always recorded and does not count in the nesting depth.
struct runtimeTracerTag {};

// A traced call. Its pieces are formatted by a stream of its own, made on the
// first piece: a stream costs more to build than a whole record, and most
// tracers never see a piece.
class tracer {
public:
  tracer(const std::string& name);
  tracer(const std::string& name, runtimeTracerTag);
  tracer(const tracer&) = delete;
  tracer& operator=(const tracer&) = delete;
  virtual ~tracer();

  // Formats value as an output stream would and moves the text to the log.
  template <typename T>
  tracer& operator<<(const T& value);

  // What the tracer's stream holds and has not yet moved to the log.
  std::string str() const;

  static std::string& getTrace();
  static std::string getTime();
  static std::string getDate();
  static std::string twoDigits(unsigned short value);
  static std::string formatTime(const localClock& clock);
  static std::string formatDate(const localClock& clock);

private:
  bool isRecorded() const;
  std::ostringstream& piecesStream();
  void moveToLog();
  std::string name;
  // Nesting depth of this call on its thread, 0 for the report's own tracer.
  unsigned long level;
  // When the call began, for a JSON trace.
  long long startedAt;
  std::ostringstream* pieces;
};

inline tracer::tracer(const std::string& name)
    : name(), level(++callDepth()), startedAt(0), pieces(nullptr) {
  runtimeGuard guard;
  this->name = name;
  if (isRecorded())
    startedAt = traceSink::get().enter(this->name, false);
}

inline tracer::tracer(const std::string& name, runtimeTracerTag)
    : name(), level(0), startedAt(0), pieces(nullptr) {
  runtimeGuard guard;
  this->name = name;
  startedAt = traceSink::get().enter(this->name, true);
}

// The name's and the stream's memory is given back here, inside the guard:
// the member destructors run after the body, outside it.
inline tracer::~tracer() {
  runtimeGuard guard;
  if (isRecorded())
    traceSink::get().leave(name, startedAt);
  if (level != 0)
    --callDepth();
  std::string emptyName;
  name.swap(emptyName);
  delete pieces;
}

inline bool tracer::isRecorded() const {
  return level <= traceSink::get().depthLimit;
}

template <typename T>
inline tracer& tracer::operator<<(const T& value) {
  runtimeGuard guard;
  piecesStream() << value;
  moveToLog();
  return *this;
}

// Outside the guard: the caller releases the copy, and both are counted.
inline std::string tracer::str() const {
  return pieces == nullptr ? std::string() : pieces->str();
}

// Opened for output only; it keeps its format flags from piece to piece.
inline std::ostringstream& tracer::piecesStream() {
  if (pieces == nullptr)
    pieces = new std::ostringstream(std::ios_base::out);
  return *pieces;
}

inline void tracer::moveToLog() {
  if (isRecorded())
    traceSink::get().piece(pieces->str());
  pieces->str(std::string());
}

inline std::string& tracer::getTrace() {
  return traceLog();
}

inline std::string tracer::getTime() {
  std::string text;
  appendTimeText(text);
  return text;
}

inline std::string tracer::getDate() {
  localClock now = localClock();
  readLocalClock(now);
  return formatDate(now);
}

// At least two digits, zero-filled on the left; wider values are written whole.
inline std::string tracer::twoDigits(unsigned short value) {
  std::ostringstream out;
  out << std::setfill('0') << std::setw(2) << value;
  return out.str();
}

// hh:mm:ss:ms, each field through twoDigits.
inline std::string tracer::formatTime(const localClock& clock) {
  return twoDigits(clock.hour) + ":" + twoDigits(clock.minute) + ":" + twoDigits(clock.second) + ":" +
         twoDigits(clock.milliseconds);
}

// mm/dd/yyyy, each field through twoDigits.
inline std::string tracer::formatDate(const localClock& clock) {
  return twoDigits(clock.month) + "/" + twoDigits(clock.day) + "/" + twoDigits(clock.year);
}

// Writes the trace log up to its first NUL character, unformatted, so no
// width or fill left on the stream changes it.
inline std::ostream& operator<<(std::ostream& out, tracer& t) {
  const std::string& log = t.getTrace();
  const std::string::size_type end = log.find('\0');
  out.write(log.data(), static_cast<std::streamsize>(end == std::string::npos ? log.size() : end));
  return out;
}

#endif
