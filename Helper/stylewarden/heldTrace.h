// heldTrace.h: the trace held to the exit, in a few MB of memory: older
//   records move to a temporary file and come back when the trace is printed.
//
// Module Operations: the sink appends records to recent(); spillIfLarge()
//   moves them to an anonymous temporary file (std::tmpfile) once they pass
//   4 MB. printTo writes the file's text and then recent(), as one text, up
//   to its first NUL character. Where no temporary file can be made or
//   written, the records stay in memory, as they did before spilling.
// Build Process: header only, included by traceSink.h.
// Maintenance History: kept in version control.
// Language: C++11 and later   Platform: Linux   Application: Stylewarden

#ifndef STYLEWARDEN_HELDTRACE_H
#define STYLEWARDEN_HELDTRACE_H

#include <cstdio>
#include <cstring>
#include <exception>
#include <ostream>
#include <string>

namespace stylewarden {
namespace detail {

class heldTrace {
public:
  heldTrace();
  heldTrace(const heldTrace&) = delete;
  heldTrace& operator=(const heldTrace&) = delete;

  // The records that are still in memory.
  std::string& recent();
  void spillIfLarge();
  // Writes the whole trace up to its first NUL; false when a NUL ended it.
  bool printTo(std::ostream& out);
  // Forgets the whole trace: a child after fork begins its own. The file
  // is the parent's too, so the child leaves it alone.
  void forget();

  static const std::string::size_type spillSize = 4 << 20;

private:
  bool printSpilled(std::ostream& out);

  std::string inMemory;
  std::FILE* spill;
  bool spillFailed;
};

inline heldTrace::heldTrace() : inMemory(), spill(nullptr), spillFailed(false) {
  try {
    inMemory.reserve(spillSize + (64 << 10));
  } catch (const std::exception&) {
    return;
  }
}

inline std::string& heldTrace::recent() {
  return inMemory;
}

// A file that cannot be made or written leaves the records in memory.
inline void heldTrace::spillIfLarge() {
  if (inMemory.size() < spillSize || spillFailed)
    return;
  if (spill == nullptr)
    spill = std::tmpfile();
  if (spill == nullptr || std::fwrite(inMemory.data(), 1, inMemory.size(), spill) != inMemory.size()) {
    std::fprintf(stderr, "stylewarden trace: cannot write a temporary file; the trace is held in memory\n");
    spillFailed = true;
    return;
  }
  inMemory.clear();
}

inline bool heldTrace::printSpilled(std::ostream& out) {
  if (spill == nullptr || std::fflush(spill) != 0 || std::fseek(spill, 0, SEEK_SET) != 0)
    return true;
  char chunk[1 << 16];
  std::size_t length = 0;
  while ((length = std::fread(chunk, 1, sizeof chunk, spill)) != 0) {
    const void* const nul = std::memchr(chunk, '\0', length);
    const std::size_t printed = nul == nullptr ? length : static_cast<std::size_t>(static_cast<const char*>(nul) - chunk);
    out.write(chunk, static_cast<std::streamsize>(printed));
    if (nul != nullptr)
      return false;
  }
  std::fseek(spill, 0, SEEK_END);
  return true;
}

// Unformatted, so no width or fill left on the stream changes it.
inline bool heldTrace::printTo(std::ostream& out) {
  if (!printSpilled(out))
    return false;
  const std::string::size_type end = inMemory.find('\0');
  out.write(inMemory.data(), static_cast<std::streamsize>(end == std::string::npos ? inMemory.size() : end));
  return end == std::string::npos;
}

inline void heldTrace::forget() {
  spill = nullptr;
  spillFailed = false;
  inMemory.clear();
}

}  // namespace detail
}  // namespace stylewarden

#endif
