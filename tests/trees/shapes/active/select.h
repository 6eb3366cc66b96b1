/*
 * Supplies the constant 1 that core::coreValue adds to its scaled product.
 */
#ifndef SELECT_H
#define SELECT_H
inline int selected() { return 1; }
#endif
