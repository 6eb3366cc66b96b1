/*
 * Multiplies two macros, which must be defined before this is compiled.
 */
#ifndef CORE_PRIVATE_HPP
#define CORE_PRIVATE_HPP
inline int privateValue() { return CORE_SECRET * CORE_IN_CXX; }
#endif
