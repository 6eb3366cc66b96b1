/*
 * Computes ten times privateValue() plus selected(), joining two headers' values.
 */
#include <core/core.h>

#include <select.h>

#include "private.hpp"

namespace core {

int coreValue() { return scaled(privateValue()) + selected(); }

}  // namespace core
