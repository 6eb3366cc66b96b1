// inputText.cpp: reading an input file or standard input to its end.
//
// Module Operations: plain read calls into a growing string; an interrupted
//   read is tried again. A regular file is checked as it is opened, so one
//   swapped for a pipe meanwhile is refused too.
// Build Process: part of the stylewarden_filesystem library.
// Language: C++17   Platform: Linux   Application: Stylewarden

#include "inputText.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

static bool readToEnd(int fd, std::string& text) {
  text.clear();
  char buffer[65536];
  while (true) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      return false;
    if (got == 0)
      return true;
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

bool readInputText(const std::string& path, std::string& text) {
  if (path == "-")
    return readToEnd(0, text);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return false;
  const bool whole = readToEnd(fd, text);
  ::close(fd);
  return whole;
}

bool readRegularText(const std::string& path, std::string& text) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return false;
  struct stat opened;
  const bool regular = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
  const bool whole = regular && readToEnd(fd, text);
  ::close(fd);
  return whole;
}

#ifdef TEST_INPUTTEXT
#include <iostream>

// The size of a file of the folder it runs in, and of a name that is none.
int main() {
  std::string text;
  const bool found = readRegularText("clean.cpp", text);
  std::cout << "\n  clean.cpp: " << found << ", " << text.size() << " bytes";
  std::cout << "\n  no such file: " << readInputText("no such file", text) << "\n";
  return 0;
}
#endif
