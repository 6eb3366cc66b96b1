// punctuation.hpp: how a greeting ends (a header of another kind than .h).
#ifndef PUNCTUATION_HPP
#define PUNCTUATION_HPP

#include <string>

std::string punctuation();

inline std::string exclaimed(const std::string& text) { return text + punctuation(); }

#endif
