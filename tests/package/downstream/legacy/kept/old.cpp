// old.cpp: legacy code whose findings the baseline holds.
int legacyCounter = 0;
