// cleaned.cpp: legacy code whose one baselined finding has been fixed.
const int removedCounter = 0;
