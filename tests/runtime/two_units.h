// The functions that the second file of the two-file runtime case offers.
#ifndef TWO_UNITS_H
#define TWO_UNITS_H

int* makeNumber(int value);
void releaseNumber(int* number);

#endif
