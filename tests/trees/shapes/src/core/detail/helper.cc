#include "core/core.h"

namespace core {

int helperValue() { return HELPER_OFFSET + 1; }

}  // namespace core
