// A constexpr macro whose definition the annotation cannot read (it is made
// by token pasting, as if it came from a header outside the project): its
// name, which holds CONSTEXPR, is what tells. yaml-cpp has JKJ_CONSTEXPR20.
#define PASTE(a, b) a##b
#define JKJ_CONSTEXPR20 PASTE(const, expr)

JKJ_CONSTEXPR20 int halve(int x) { return x / 2; }

static_assert(halve(8) == 4, "halve is a constant expression");

int main() { return halve(6); }
