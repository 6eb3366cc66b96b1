// A braced initializer after a macro with arguments: "int t[2] ALIGNED(16)
// {1, 2};", with the macro's definition read and with it made by pasting.
#define ALIGNED(n) __attribute__((aligned(n)))
#define PASTE(a, b) a##b
#define ALIGN_TO(n) PASTE(__attri, bute__)((aligned(n)))

int t[2] ALIGNED(16) {1, 2};
int u[2] ALIGN_TO(8) {3, 4};

struct Point {
  int x;
  int y;
};
Point origin ALIGNED(8) {0, 5};

int main() {
  int local[2] ALIGNED(16) {5, 6};
  return t[1] + u[0] + origin.y + local[0] - 10;
}
