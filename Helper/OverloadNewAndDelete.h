// OverloadNewAndDelete.h: the counting allocation functions and the leak
//   report under their global names, for copies that include the runtime
//   as "../Helper/OverloadNewAndDelete.h".
//
// Module Operations: the counting functions and the report object of
//   stylewarden/OverloadNewAndDelete.h; leakReporter, getNewCount and
//   getDeleteCount are brought into the global namespace, and
//   globalReporter names the one report object.
// Build Process: header only; needs the stylewarden folder beside it.
// Maintenance History: kept in version control.
// Language: C++11 and later (g++, clang++)   Platform: Linux
//   Application: Stylewarden

#ifndef STYLEWARDEN_HELPER_OVERLOADNEWANDDELETE_H
#define STYLEWARDEN_HELPER_OVERLOADNEWANDDELETE_H

#include "stylewarden/OverloadNewAndDelete.h"
#include "tracer.h"

using ::stylewarden::getDeleteCount;
using ::stylewarden::getNewCount;
using ::stylewarden::leakReporter;

// Made by the report's own static object in the file above, so it is there.
static const leakReporter& globalReporter = *::stylewarden::detail::reportObject();

#endif
