/*
 * Yields 50, by scaling 5 through the inline core function.
 */
#include <core/core.h>

int objectValue() { return core::scaled(5); }
