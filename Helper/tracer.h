// tracer.h: records the entry and exit of traced functions, with the local
//   time, in one trace log for the whole program.
//
// Module Operations: an annotated function opens with tracer t1("name");
//   the constructor appends "\nstarting: name at time: hh:mm:ss:ms" to the
//   log and the destructor "\nending: ..." (also while an exception passes).
//   Nothing is printed during the run: the allocation-counting report prints
//   the log once, when the program ends. The runtime's own work runs inside
//   a runtimeGuard, so the counting allocation functions leave it out.
// Build Process: header only; annotated sources include it as
//   "../Helper/tracer.h", the unit tests by bare name.
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux (POSIX localtime_r)   Application: Stylewarden

#ifndef TRACER_H
#define TRACER_H

#include <chrono>
#include <ctime>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>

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

// Fills now with the current local time. Seconds and milliseconds come from
// one reading of the clock, so they always belong together.
inline void readLocalClock(localClock& now) {
  const std::chrono::milliseconds sinceEpoch =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
  const std::chrono::seconds wholeSeconds = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch);
  const std::time_t seconds = static_cast<std::time_t>(wholeSeconds.count());
  std::tm fields = std::tm();
  localtime_r(&seconds, &fields);
  now.year = static_cast<unsigned short>(fields.tm_year + 1900);
  now.month = static_cast<unsigned short>(fields.tm_mon + 1);
  now.day = static_cast<unsigned short>(fields.tm_mday);
  now.hour = static_cast<unsigned short>(fields.tm_hour);
  now.minute = static_cast<unsigned short>(fields.tm_min);
  now.second = static_cast<unsigned short>(fields.tm_sec);
  now.milliseconds = static_cast<unsigned short>((sinceEpoch - wholeSeconds).count());
}

// Depth of runtime work in progress. The counting allocation functions count
// only at depth 0, so the log, the tracers' buffers and the report are not
// counted as the program's allocations.
inline int& runtimeDepth() {
  static int depth = 0;
  return depth;
}

// Marks its scope as runtime work.
class runtimeGuard {
public:
  runtimeGuard() { ++runtimeDepth(); }
  ~runtimeGuard() { --runtimeDepth(); }
};

// The one trace log. A function-local static is made on first use, so it
// exists before the first tracer of any static object and outlives it.
inline std::string& traceLog() {
  static std::string log;
  return log;
}

class tracer : public std::ostringstream {
public:
  tracer(const std::string& name);
  virtual ~tracer();

  // Formats value as an output stream would and moves the text to the log.
  template <typename T>
  tracer& operator<<(const T& value);

  static std::string& getTrace();
  static std::string getTime();
  static std::string getDate();
  static std::string twoDigits(unsigned short value);
  static std::string formatTime(const localClock& clock);
  static std::string formatDate(const localClock& clock);

private:
  void moveToLog();
  std::string name;
};

inline tracer::tracer(const std::string& name) : std::ostringstream(std::ios_base::out), name() {
  runtimeGuard guard;
  const std::string now = getTime();
  this->name = name;
  *this << "\nstarting: " << this->name << " at time: " << now;
  moveToLog();
}

// The stream's and the name's buffers are given back here, inside the
// guard: the base and member destructors run after the body, outside it.
inline tracer::~tracer() {
  runtimeGuard guard;
  const std::string now = getTime();
  *this << "\nending: " << name << " at time: " << now;
  moveToLog();
  std::stringbuf emptyBuffer(std::ios_base::out);
  rdbuf()->swap(emptyBuffer);
  std::string emptyName;
  name.swap(emptyName);
}

template <typename T>
inline tracer& tracer::operator<<(const T& value) {
  runtimeGuard guard;
  static_cast<std::ostream&>(*this) << value;
  moveToLog();
  return *this;
}

inline void tracer::moveToLog() {
  traceLog() += str();
  str(std::string());
}

inline std::string& tracer::getTrace() {
  return traceLog();
}

inline std::string tracer::getTime() {
  localClock now = localClock();
  readLocalClock(now);
  return formatTime(now);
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
