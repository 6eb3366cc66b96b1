// jobCount.h: the number of "--jobs=<n>", shared by both runs' options.
//
// Module Operations: readJobCount takes a whole number from 1 to 1024 in
//   decimal digits only and stores it in jobs, or returns false and leaves
//   jobs alone; jobCountComplaint is the one-line error for a bad text.
// Build Process: part of the stylewarden_shell library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef JOBCOUNT_H
#define JOBCOUNT_H

#include <string>

bool readJobCount(const std::string& text, unsigned& jobs);
std::string jobCountComplaint(const std::string& text);

#endif
