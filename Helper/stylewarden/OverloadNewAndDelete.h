// OverloadNewAndDelete.h: the counting allocation functions and the leak
//   report, for copies that include the runtime as
//   <stylewarden/OverloadNewAndDelete.h>.
//
// Module Operations: the counting operators and the report of
//   ../OverloadNewAndDelete.h.
// Build Process: header only; found through the include directory that
//   holds this stylewarden folder (-I <runtime include>).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux   Application: Stylewarden

#ifndef STYLEWARDEN_OVERLOADNEWANDDELETE_H
#define STYLEWARDEN_OVERLOADNEWANDDELETE_H

#include "../OverloadNewAndDelete.h"

#endif
