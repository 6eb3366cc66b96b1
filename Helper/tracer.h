// tracer.h: the function tracer under its global name, for copies that
//   include the runtime as "../Helper/tracer.h" and open each traced body
//   with tracer t1("name");
//
// Module Operations: brings stylewarden::tracer of stylewarden/tracer.h
//   into the global namespace as tracer; everything else of the runtime
//   stays in namespace stylewarden.
// Build Process: header only; needs the stylewarden folder beside it.
// Maintenance History: kept in version control.
// Language: C++11 and later (g++, clang++)   Platform: Linux
//   Application: Stylewarden

#ifndef STYLEWARDEN_HELPER_TRACER_H
#define STYLEWARDEN_HELPER_TRACER_H

#include "stylewarden/tracer.h"

using ::stylewarden::tracer;

#endif
