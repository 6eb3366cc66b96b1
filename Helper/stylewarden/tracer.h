// tracer.h: records the entry and exit of traced functions, with the local
//   time, in one trace for the whole program.
//
// Module Operations: a traced body opens with
//   ::stylewarden::tracer stylewarden__tracer("name");
//   the constructor writes "\nstarting: name at time: hh:mm:ss:ms" and the
//   destructor "\nending: ..." (also while an exception passes), each
//   thread into its own buffer; a thread other than the first adds
//   " [thread n]" to its records. Held to the exit (no STYLEWARDEN_TRACE),
//   the records are printed once, by the report of OverloadNewAndDelete.h,
//   each thread's in their order. A tracer keeps a pointer to its frame in
//   the thread's stack of calls and nothing else, and the name of a literal
//   as its pointer; any other name is copied once into a table that lives
//   as long as the program. Every name of the runtime is in namespace
//   stylewarden (its inner workings in stylewarden::detail), and only
//   standard C++ headers are included.
// Build Process: header only; copies include it as <stylewarden/tracer.h>
//   with -I <Helper>, and ../tracer.h adds the global name tracer on top.
//   Link with -pthread when the program starts threads.
// Maintenance History: kept in version control.
// Language: C++11 and later (g++, clang++)   Platform: Linux
//   Application: Stylewarden

#ifndef STYLEWARDEN_TRACER_H
#define STYLEWARDEN_TRACER_H

#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>

#include "localClock.h"
#include "runtimeGuard.h"
#include "traceCalls.h"
#include "traceOutput.h"

namespace stylewarden {
namespace detail {

// Marks the tracer of the report object: it is no call of the program, so it
// is always recorded and does not count in the nesting depth.
struct runtimeTracerTag {};

}  // namespace detail

class tracer {
public:
  // The name is kept as given: a string literal, or text that outlives the
  // tracer. Nothing is allocated.
  tracer(const char* functionName) : frame(detail::enterCall(functionName)) {}
  tracer(const std::string& functionName) : frame(detail::enterCall(detail::keptName(functionName))) {}
  tracer(const char* functionName, detail::runtimeTracerTag) : frame(detail::enterRuntimeCall(functionName)) {}
  tracer(const tracer&) = delete;
  tracer& operator=(const tracer&) = delete;
  ~tracer() { detail::leaveCall(frame); }

  // Formats value as an output stream would and moves the text to the trace.
  template <typename T>
  tracer& operator<<(const T& value);

  // What the tracer's stream holds and has not yet moved to the trace.
  std::string str() const;

  // The records held so far that are still in memory (older ones wait in a
  // temporary file).
  static std::string& getTrace();
  static std::string getTime();
  static std::string getDate();
  static std::string twoDigits(unsigned short value);
  static std::string formatTime(const detail::localClock& clock);
  static std::string formatDate(const detail::localClock& clock);

private:
  detail::callFrame* frame;
};

// The tracer's stream is made on the first piece (a stream costs more to
// build than a whole record), opened for output only, and keeps its format
// flags from piece to piece.
template <typename T>
inline tracer& tracer::operator<<(const T& value) {
  detail::runtimeGuard guard;
  if (frame == nullptr)
    return *this;
  if (frame->pieces == nullptr)
    frame->pieces = new std::ostringstream(std::ios_base::out);
  *frame->pieces << value;
  detail::writePiece(*frame, frame->pieces->str());
  frame->pieces->str(std::string());
  return *this;
}

// Outside the guard: the caller releases the copy, and both are counted.
inline std::string tracer::str() const {
  return frame == nullptr || frame->pieces == nullptr ? std::string() : frame->pieces->str();
}

inline std::string& tracer::getTrace() {
  detail::runtimeGuard guard;
  detail::traceOutput& output = detail::traceOutput::get();
  output.lock(detail::currentThread().number);
  output.drainAll();
  output.unlock();
  return output.held.recent();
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
inline std::ostream& operator<<(std::ostream& out, tracer& t) {
  detail::runtimeGuard guard;
  t.getTrace();
  detail::traceOutput::get().held.printTo(out);
  return out;
}

}  // namespace stylewarden

#endif
