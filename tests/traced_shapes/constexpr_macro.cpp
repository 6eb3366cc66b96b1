// constexpr spelled through a macro, as fmt's FMT_CONSTEXPR: functions, a
// constructor and a member function that constant expressions call.
#define SHAPE_CONSTEXPR constexpr

SHAPE_CONSTEXPR int square(int x) { return x * x; }

struct Meters {
  SHAPE_CONSTEXPR explicit Meters(int amount) : value(amount) {}
  SHAPE_CONSTEXPR int doubled() const { return 2 * value; }
  int value;
};

static_assert(square(3) == 9, "square is a constant expression");
static_assert(Meters(4).doubled() == 8, "Meters is a literal type");

int table[square(2)];

int main() { return static_cast<int>(sizeof table / sizeof table[0]) - 1; }
