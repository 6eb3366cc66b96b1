// third.cpp: vendored code the gate leaves out.
int vendoredState = 0;
