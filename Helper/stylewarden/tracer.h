// tracer.h: the function tracer under the stylewarden namespace, for
//   copies that include the runtime as <stylewarden/tracer.h>.
//
// Module Operations: stylewarden::tracer is the tracer of ../tracer.h; a
//   traced body opens with ::stylewarden::tracer stylewarden__tracer("name");
// Build Process: header only; found through the include directory that
//   holds this stylewarden folder (-I <runtime include>).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux   Application: Stylewarden

#ifndef STYLEWARDEN_TRACER_H
#define STYLEWARDEN_TRACER_H

#include "../tracer.h"

namespace stylewarden {
typedef ::tracer tracer;
}

#endif
