// MemoryReserve.cpp: the reserve behind the out-of-memory message.
//
// Module Operations: 256 KB, above the size the C library maps on its own,
//   so letting it go hands the address space back to the system (what a
//   limit such as "ulimit -v" counts), and any thread can take it again.
// Build Process: part of the stylewarden_workers library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "MemoryReserve.h"

static const std::size_t reserveBytes = 262144;

MemoryReserve::MemoryReserve() : held(new char[reserveBytes]) {}

std::runtime_error MemoryReserve::failureReading(const std::string& path) {
  held.reset();
  return std::runtime_error("out of memory while reading " + path);
}

#ifdef TEST_MEMORYRESERVE
#include <iostream>

int main() {
  MemoryReserve reserve;
  std::cout << "\n  " << reserve.failureReading("/src/big.cpp").what() << "\n";
  return 0;
}
#endif
