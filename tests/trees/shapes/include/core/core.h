/*
 * Declares two core values defined in separate sources, beside an inline tenfold scaling.
 */
#ifndef CORE_CORE_H
#define CORE_CORE_H

namespace core {

inline int scaled(int n) { return 10 * n; }

int coreValue();
int helperValue();

}  // namespace core

#endif
