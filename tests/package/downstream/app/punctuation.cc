// punctuation.cc: the mark at the end of a greeting (a source of another
// kind than .cpp, which the traced twin copies and traces too).
#include "punctuation.hpp"

std::string punctuation() { return "!"; }
