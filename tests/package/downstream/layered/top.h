/*
 * Declares one int function, behind a guard against repeated inclusion.
 */
#ifndef TOP_H
#define TOP_H
int answer();
#endif
