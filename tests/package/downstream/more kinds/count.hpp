// count.hpp: counts to a number.
#ifndef COUNT_HPP
#define COUNT_HPP
int countTo(int last);
#endif
