// Explicit specializations are functions too.
template <class T>
int sizeOf() { return static_cast<int>(sizeof(T)); }

template <>
int sizeOf<double>() { return 8; }

template <class T>
struct Box {
  int get() const;
};

template <class T>
int Box<T>::get() const { return 1; }

// Must stand before main, whose call would otherwise instantiate the general get for char.
template <>
int Box<char>::get() const { return 2; }

// Exits with 8 + 2 + 1 - 8 = 3.
int main() { return sizeOf<double>() + Box<char>().get() + Box<int>().get() - 8; }
