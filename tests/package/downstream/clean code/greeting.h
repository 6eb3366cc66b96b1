// greeting.h: a greeting for a name.
//
// Module Operations: greeting returns "Hello, " followed by the name.
// Build Process: part of the greeting library.
// Maintenance History: fixture of the package test.
// Author: the Stylewarden developers
// Language: C++17   Platform: any   Application: downstream fixture

#ifndef GREETING_H
#define GREETING_H

#include <string>

std::string greeting(const std::string& name);

#endif
