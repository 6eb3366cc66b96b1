// MemoryReserve.h: memory a run holds back for the message that names the
//   file it ran out of memory on.
//
// Module Operations: the reserve is taken when the run object is made.
//   failureReading(path) lets it go and builds the run's failure, "out of
//   memory while reading <path>": once memory has run out, building that
//   text could fail too, and the run would end with a bare "out of memory"
//   that names no file. A run builds the message once, as it ends there.
// Build Process: part of the stylewarden_workers library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef MEMORYRESERVE_H
#define MEMORYRESERVE_H

#include <memory>
#include <stdexcept>
#include <string>

class MemoryReserve {
public:
  MemoryReserve();
  std::runtime_error failureReading(const std::string& path);

private:
  std::unique_ptr<char[]> held;
};

#endif
