// shapes.h: drawing primitives.
//
// Module Operations: Shape draws itself at a position or a scale.
// Build Process: header only.
// Maintenance History: first version.
// Language: C++17   Platform: any   Application: example
// Author: the example team

#include <string>

class Shape {
public:
  Shape(int sides) { corners = sides; }
  virtual void draw(int x);
  virtual void draw(double scale);

private:
  int corners;
};
