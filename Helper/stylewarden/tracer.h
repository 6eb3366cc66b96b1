// tracer.h: records the entry and exit of traced functions, with the local
//   time, in one trace log for the whole program.
//
// Module Operations: a traced body opens with
//   ::stylewarden::tracer stylewarden__tracer("name");
//   the constructor appends "\nstarting: name at time: hh:mm:ss:ms" to the
//   log and the destructor "\nending: ..." (also while an exception passes).
//   Nothing is printed during the run: the report of OverloadNewAndDelete.h
//   prints the log once, when the program ends. The runtime's own work runs
//   inside a runtimeGuard, so the counting allocation functions leave it
//   out. The name of a literal is kept as its pointer; any other name is
//   copied once into a table that lives as long as the program. Every name
//   of the runtime is in namespace stylewarden (its inner workings in
//   stylewarden::detail), and only standard C++ headers are included.
// Build Process: header only; copies include it as <stylewarden/tracer.h>
//   with -I <Helper>, and ../tracer.h adds the global name tracer on top.
//   Link with -pthread when the program starts threads.
// Maintenance History: kept in version control.
// Language: C++11 and later (g++, clang++)   Platform: Linux
//   Application: Stylewarden

#ifndef STYLEWARDEN_TRACER_H
#define STYLEWARDEN_TRACER_H

#include <iomanip>
#include <mutex>
#include <ostream>
#include <set>
#include <sstream>
#include <string>

#include "localClock.h"
#include "runtimeGuard.h"
#include "traceSink.h"

namespace stylewarden {
namespace detail {

// Number of traced calls in progress on this thread.
inline unsigned long& callDepth() {
  static thread_local unsigned long depth = 0;
  return depth;
}

// A name made at run time, copied once: the copy lives as long as the
// program, so records and tables may keep its pointer.
inline const char* keptName(const std::string& name) {
  runtimeGuard guard;
  static std::mutex* const lock = new std::mutex();
  static std::set<std::string>* const names = new std::set<std::string>();
  std::lock_guard<std::mutex> hold(*lock);
  return names->insert(name).first->c_str();
}

// Marks the tracer of the report object: it is no call of the program, so it
// is always recorded and does not count in the nesting depth.
struct runtimeTracerTag {};

// The level of a tracer made inside the runtime's own work (a traced
// allocation function of the program, called by the runtime): it records
// nothing, so the runtime never enters itself.
const unsigned long inertLevel = ~0UL;

inline unsigned long levelOfNewCall() {
  return runtimeDepth() == 0 ? ++callDepth() : inertLevel;
}

}  // namespace detail

// A traced call. Its pieces are formatted by a stream of its own, made on the
// first piece: a stream costs more to build than a whole record, and most
// tracers never see a piece.
class tracer {
public:
  // The name is kept as given: a string literal, or text that outlives the
  // tracer. Nothing is allocated.
  tracer(const char* functionName);
  tracer(const std::string& functionName);
  tracer(const char* functionName, detail::runtimeTracerTag);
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
  static std::string formatTime(const detail::localClock& clock);
  static std::string formatDate(const detail::localClock& clock);

private:
  void enter();
  bool isRecorded() const;
  std::ostringstream& piecesStream();
  void moveToLog();

  const char* name;
  // Nesting depth of this call on its thread, 0 for the report's own tracer.
  unsigned long level;
  // When the call began, for a JSON trace.
  long long startedAt;
  std::ostringstream* pieces;
};

inline tracer::tracer(const char* functionName)
    : name(functionName), level(detail::levelOfNewCall()), startedAt(0), pieces(nullptr) {
  enter();
}

inline tracer::tracer(const std::string& functionName)
    : name(detail::keptName(functionName)), level(detail::levelOfNewCall()), startedAt(0), pieces(nullptr) {
  enter();
}

inline tracer::tracer(const char* functionName, detail::runtimeTracerTag)
    : name(functionName), level(0), startedAt(0), pieces(nullptr) {
  detail::runtimeGuard guard;
  startedAt = detail::traceSink::get().enter(name, true);
}

inline void tracer::enter() {
  detail::runtimeGuard guard;
  if (isRecorded())
    startedAt = detail::traceSink::get().enter(name, false);
}

// The stream's memory is given back inside the guard.
inline tracer::~tracer() {
  detail::runtimeGuard guard;
  if (isRecorded())
    detail::traceSink::get().leave(name, startedAt);
  if (level != 0 && level != detail::inertLevel)
    --detail::callDepth();
  delete pieces;
}

inline bool tracer::isRecorded() const {
  return level != detail::inertLevel && level <= detail::traceSink::get().depthLimit;
}

template <typename T>
inline tracer& tracer::operator<<(const T& value) {
  detail::runtimeGuard guard;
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
    detail::traceSink::get().piece(pieces->str());
  pieces->str(std::string());
}

// The records of the held trace that are still in memory.
inline std::string& tracer::getTrace() {
  return detail::traceSink::get().held.recent();
}

inline std::string tracer::getTime() {
  std::string text;
  detail::appendTimeText(text);
  return text;
}

inline std::string tracer::getDate() {
  detail::localClock now = detail::localClock();
  detail::readLocalClock(now);
  return formatDate(now);
}

// At least two digits, zero-filled on the left; wider values are written whole.
inline std::string tracer::twoDigits(unsigned short value) {
  std::ostringstream out;
  out << std::setfill('0') << std::setw(2) << value;
  return out.str();
}

// hh:mm:ss:ms, each field through twoDigits.
inline std::string tracer::formatTime(const detail::localClock& clock) {
  return twoDigits(clock.hour) + ":" + twoDigits(clock.minute) + ":" + twoDigits(clock.second) + ":" +
         twoDigits(clock.milliseconds);
}

// mm/dd/yyyy, each field through twoDigits.
inline std::string tracer::formatDate(const detail::localClock& clock) {
  return twoDigits(clock.month) + "/" + twoDigits(clock.day) + "/" + twoDigits(clock.year);
}

// Writes the held trace up to its first NUL character, unformatted, so no
// width or fill left on the stream changes it. Every tracer holds the same.
inline std::ostream& operator<<(std::ostream& out, tracer&) {
  detail::runtimeGuard guard;
  detail::traceSink::get().held.printTo(out);
  return out;
}

}  // namespace stylewarden

#endif
