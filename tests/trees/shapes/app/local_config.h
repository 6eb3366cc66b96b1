/*
 * Supplies the 42 that main prints on its "local" line.
 */
#ifndef LOCAL_CONFIG_H
#define LOCAL_CONFIG_H
inline int localValue() { return 42; }
#endif
