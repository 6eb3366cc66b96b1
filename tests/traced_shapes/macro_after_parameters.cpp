// Macros between a function's parameters and its body: the body is the
// function's own, and the next function keeps its own name.
#include <exception>

#define NOEXCEPT noexcept
#define OVERRIDE override
#define LOCKS_EXCLUDED(lock)

class Error : public std::exception {
public:
  const char* what() const NOEXCEPT OVERRIDE;
};

const char* Error::what() const NOEXCEPT { return "error"; }

int next() { return 1; }

struct Buffer {
  Buffer() : data(nullptr) {}
  Buffer(Buffer&& rhs) NOEXCEPT;
  char* data;
};

Buffer::Buffer(Buffer&& rhs) NOEXCEPT : data(rhs.data) { rhs.data = nullptr; }

int guarded(int value) LOCKS_EXCLUDED(mutex) { return value; }

int main() {
  Buffer first;
  Buffer second(static_cast<Buffer&&>(first));
  return Error().what()[0] == 'e' && second.data == nullptr ? guarded(next() + 2) : 1;
}
