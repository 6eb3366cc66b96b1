// Shape: global names that the POSIX headers declare (link, write, read,
// sync, getpid, gettid) defined by the program itself. Valid C++: the
// program includes no POSIX header, and the runtime must not include one
// either, nor declare these names where the program can see them.
#include <cstdio>
#include <string>

int link = 2;
int write = 3;
long read = 4;
int sync = 5;
int getpid = 6;
int gettid = 7;

static long total() {
  return link + write + read + sync + getpid + gettid;
}

int main() {
  const std::string text = std::to_string(total());
  std::printf("%s\n", text.c_str());
  return total() == 27 ? 0 : 1;
}
