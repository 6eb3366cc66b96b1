// trace_nesting: reads a trace on standard input and checks that each
// thread's calls nest; prints, one line per thread in order of first
// appearance, how many calls of each name it holds ("<thread>: name n, ...").
//
//   trace_nesting text   the text records ("starting: f at time: t" and
//                        "ending: ...", " [thread n]" after a record of any
//                        thread but the first); the lines of the counts and
//                        the verdict are printed first, as read. Each ending
//                        must close the call its thread opened last.
//   trace_nesting json   the Trace Event Format the runtime writes, one
//                        event per line; each thread's complete events must
//                        nest: two calls are disjoint or one holds the other.
//
// Text is checked as it is read; JSON keeps 16 bytes per call (8 threads of
// a million calls each are some 700 MB of trace, checked in about 130 MB).
// Exit status 1, with a message, on the first fault.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

struct interval {
  long long start;
  long long end;
};

struct threadCalls {
  std::vector<std::string> open;
  std::vector<interval> done;
  std::map<std::string, long> counts;
};

[[noreturn]] void fail(const std::string& message, long line) {
  std::cerr << "trace_nesting: line " << line << ": " << message << "\n";
  std::exit(1);
}

// The records of one thread, by the thread's mark ("" for the first).
threadCalls& callsOf(std::map<std::string, threadCalls>& threads, std::vector<std::string>& order,
                     const std::string& key) {
  std::map<std::string, threadCalls>::iterator found = threads.find(key);
  if (found != threads.end())
    return found->second;
  order.push_back(key);
  return threads[key];
}

void readText(std::map<std::string, threadCalls>& threads, std::vector<std::string>& order) {
  std::string line;
  long number = 0;
  while (std::getline(std::cin, line)) {
    ++number;
    const bool starting = line.compare(0, 10, "starting: ") == 0;
    const bool ending = line.compare(0, 8, "ending: ") == 0;
    if (line.compare(0, 6, "New Co") == 0 || line.compare(0, 6, "Delete") == 0 || line.compare(0, 6, "NO MEM") == 0 ||
        line.compare(0, 6, "THERE ") == 0)
      std::cout << line << "\n";
    if (!starting && !ending)
      continue;
    const std::string::size_type at = line.rfind(" at time: ");
    if (at == std::string::npos)
      fail("a record without its time: " + line, number);
    const std::string name = line.substr(starting ? 10 : 8, at - (starting ? 10 : 8));
    const std::string::size_type mark = line.find(" [thread ", at);
    const std::string thread = mark == std::string::npos ? "" : line.substr(mark + 2, line.size() - mark - 3);
    threadCalls& calls = callsOf(threads, order, thread);
    if (starting) {
      calls.open.push_back(name);
      continue;
    }
    if (calls.open.empty() || calls.open.back() != name)
      fail("ending of " + name + " while " + (calls.open.empty() ? "nothing" : calls.open.back()) + " is open",
           number);
    calls.open.pop_back();
    ++calls.counts[name];
  }
}

// The text of "key":"..." or "key":number in a line of one event.
std::string field(const std::string& line, const std::string& key, long number) {
  const std::string::size_type at = line.find("\"" + key + "\":");
  if (at == std::string::npos)
    fail("no " + key + " in " + line, number);
  std::string::size_type begin = at + key.size() + 3;
  if (line[begin] == '"') {
    const std::string::size_type end = line.find('"', begin + 1);
    return line.substr(begin + 1, end - begin - 1);
  }
  std::string::size_type end = begin;
  while (end < line.size() && (std::isdigit(static_cast<unsigned char>(line[end])) || line[end] == '.'))
    ++end;
  return line.substr(begin, end - begin);
}

// Microseconds with three decimals, as nanoseconds.
long long nanoseconds(const std::string& text) {
  const std::string::size_type dot = text.find('.');
  return std::atoll(text.substr(0, dot).c_str()) * 1000 + std::atoll(text.substr(dot + 1).c_str());
}

// Sorted by start, the longer first, each call must end within the calls
// still open at its start.
void checkNesting(std::vector<interval>& done) {
  std::sort(done.begin(), done.end(), [](const interval& left, const interval& right) {
    return left.start != right.start ? left.start < right.start : left.end > right.end;
  });
  std::vector<long long> openEnds;
  for (const interval& call : done) {
    while (!openEnds.empty() && openEnds.back() <= call.start)
      openEnds.pop_back();
    if (!openEnds.empty() && call.end > openEnds.back())
      fail("a call overlaps another", 0);
    openEnds.push_back(call.end);
  }
}

void readJson(std::map<std::string, threadCalls>& threads, std::vector<std::string>& order) {
  std::string line;
  long number = 0;
  while (std::getline(std::cin, line)) {
    ++number;
    if (line.compare(0, 9, "{\"name\":\"") != 0)
      continue;
    threadCalls& calls = callsOf(threads, order, field(line, "tid", number));
    if (field(line, "ph", number) != "X")
      continue;
    const long long start = nanoseconds(field(line, "ts", number));
    const interval call = {start, start + nanoseconds(field(line, "dur", number))};
    calls.done.push_back(call);
    ++calls.counts[field(line, "name", number)];
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode != "text" && mode != "json") {
    std::cerr << "usage: trace_nesting text|json < trace\n";
    return 2;
  }
  std::ios::sync_with_stdio(false);
  std::map<std::string, threadCalls> threads;
  std::vector<std::string> order;
  if (mode == "text")
    readText(threads, order);
  else
    readJson(threads, order);
  for (std::pair<const std::string, threadCalls>& thread : threads)
    checkNesting(thread.second.done);
  for (const std::string& key : order) {
    const threadCalls& calls = threads[key];
    std::cout << (mode == "json" ? "thread" : (key.empty() ? "first thread" : key)) << ":";
    const char* separator = " ";
    for (const std::pair<const std::string, long>& count : calls.counts) {
      std::cout << separator << count.first << " " << count.second;
      separator = ", ";
    }
    std::cout << "\n";
  }
  return 0;
}
