// jobCount.cpp: reading the number of workers asked for.
//
// Module Operations: digits are added up while the value stays within the
//   bound, so that a long run of digits can't wrap around to a valid count.
// Build Process: part of the stylewarden_shell library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "jobCount.h"

static const unsigned mostJobs = 1024;

bool readJobCount(const std::string& text, unsigned& jobs) {
  unsigned value = 0;
  for (char c : text) {
    if (c < '0' || c > '9' || value > mostJobs)
      return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (text.empty() || value < 1 || value > mostJobs)
    return false;
  jobs = value;
  return true;
}

std::string jobCountComplaint(const std::string& text) {
  return "stylewarden: --jobs needs a number from 1 to 1024: " + text;
}

#ifdef TEST_JOBCOUNT
#include <iostream>

// A count that is read, and one that is refused.
int main() {
  unsigned jobs = 0;
  const bool read = readJobCount("8", jobs);
  std::cout << "\n  \"8\" read: " << read << "  jobs: " << jobs;
  std::cout << "\n  \"0\" read: " << readJobCount("0", jobs) << "  " << jobCountComplaint("0") << "\n";
  return 0;
}
#endif
