// Export macros, as tinyxml2's TINYXML2_LIB, in front of traced functions.
#define SHAPE_LIB __attribute__((visibility("default")))
#define SHAPE_EMPTY_LIB

class SHAPE_LIB Document {
public:
  SHAPE_LIB int parse(int size) const { return size + 1; }
};

SHAPE_LIB int load(int size) { return Document().parse(size); }
SHAPE_EMPTY_LIB int save(int size) { return size - 1; }

int main() { return load(1) + save(1); }
