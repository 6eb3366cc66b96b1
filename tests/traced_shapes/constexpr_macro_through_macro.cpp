// constexpr reached through a chain of macros whose names do not say so.
#define CE constexpr
#define INLINE_CE CE inline
#define LITERAL_FN INLINE_CE

LITERAL_FN int cube(int x) { return x * x * x; }
INLINE_CE int twice(int x) { return 2 * x; }

static_assert(cube(2) == 8 && twice(2) == 4, "constant expressions");

int main() { return cube(1) + twice(1); }
