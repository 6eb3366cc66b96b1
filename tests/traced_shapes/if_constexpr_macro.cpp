// minimum standard: c++17
// "#define IF_CONSTEXPR if constexpr" heads, in a function and in a lambda
// that a static_assert calls.
#include <type_traits>

#define IF_CONSTEXPR if constexpr

template <class T>
int widthOf() {
  IF_CONSTEXPR (std::is_integral<T>::value) {
    return static_cast<int>(sizeof(T));
  } else {
    return 0;
  }
}

auto pick = [](auto value) {
  IF_CONSTEXPR (sizeof(value) == 1) {
    return 1;
  } else {
    return 2;
  }
};
static_assert(pick('a') == 1 && pick(1.5) == 2, "pick is constexpr");

int main() { return widthOf<char>() + widthOf<double>() + pick(2); }
