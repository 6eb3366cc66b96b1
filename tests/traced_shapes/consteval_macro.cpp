// minimum standard: c++20
// consteval spelled through a macro.
#define SHAPE_CONSTEVAL consteval

SHAPE_CONSTEVAL int seven() { return 7; }

int main() { return seven() - 5; }
