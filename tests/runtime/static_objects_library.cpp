// A shared library for the runtime's count test: its static objects
// allocate when the library is loaded, before the program's report object
// exists, and free their blocks when the library is unloaded, after the
// report. It does not include the runtime.
#include <map>
#include <string>
#include <vector>

static const std::string libraryName(64, 'x');
static const std::vector<int> libraryTable(100, 1);
static std::map<int, std::string> makeNames() {
  std::map<int, std::string> names;
  names[1] = std::string(32, 'a');
  names[2] = std::string(32, 'b');
  return names;
}
static const std::map<int, std::string> libraryNames = makeNames();

int libraryValue() {
  return static_cast<int>(libraryName.size() + libraryTable.size() + libraryNames.size());
}
