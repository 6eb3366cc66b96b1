// A head chosen by #if/#else in front of a braced initializer: the branch
// the compiler skips would make it look like a function.
struct Point {
  int x;
  int y;
};

#if !defined(SHAPE_NEVER_DEFINED)
int table[2]
#else
int table(int i)
#endif
{1, 2};

#if !defined(SHAPE_NEVER_DEFINED)
Point origin
#else
Point makeOrigin()
#endif
{3, 4};

#if defined(SHAPE_NEVER_DEFINED)
Point corner()
#elif !defined(SHAPE_NEVER_DEFINED_EITHER)
Point corner
#endif
{5, 6};

int main() { return table[1] + origin.x + corner.y - 9; }
