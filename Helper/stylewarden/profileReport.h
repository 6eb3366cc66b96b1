// profileReport.h: the flat profile written at exit when
//   STYLEWARDEN_PROFILE=<file> (or - for standard error) asks for it.
//
// Module Operations: writeProfile sums every thread's function records by
//   name and writes one row per traced function, sorted by self time:
//   calls, total time (a recursive call counted once: only the outermost
//   open call of a function adds its time), self time (without the traced
//   calls inside), and the allocations and bytes allocated in its own
//   frames. A name ending in .json gets {"profile": [...]} with times in
//   nanoseconds; any other name, and -, a text table with times in ms.
//   A forked child writes <name>.<pid><extension>.
// Build Process: header only, included by OverloadNewAndDelete.h.
// Maintenance History: kept in version control.
// Language: C++11 and later   Platform: Linux   Application: Stylewarden

#ifndef STYLEWARDEN_PROFILEREPORT_H
#define STYLEWARDEN_PROFILEREPORT_H

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "callTables.h"
#include "recordText.h"
#include "threadState.h"
#include "traceOutput.h"

namespace stylewarden {
namespace detail {

struct profileRow {
  std::string name;
  long long calls;
  long long totalTime;
  long long selfTime;
  long long allocations;
  long long bytes;
};

struct profileTotals {
  std::map<std::string, profileRow>* byName;
  void operator()(const functionRecord& function) const {
    const char* const name = loadRelaxed(function.name);
    if (name == nullptr)
      return;
    profileRow& row = (*byName)[name];
    row.name = name;
    row.calls += loadRelaxed(function.calls);
    row.totalTime += loadRelaxed(function.totalTime);
    row.selfTime += loadRelaxed(function.selfTime);
    row.allocations += loadRelaxed(function.allocations);
    row.bytes += loadRelaxed(function.bytes);
  }
};

inline bool moreSelfTime(const profileRow& left, const profileRow& right) {
  if (left.selfTime != right.selfTime)
    return left.selfTime > right.selfTime;
  if (left.totalTime != right.totalTime)
    return left.totalTime > right.totalTime;
  return left.name < right.name;
}

inline std::vector<profileRow> profileRows() {
  std::map<std::string, profileRow> byName;
  const profileTotals add = {&byName};
  for (const threadState* state = loadAcquire(threadList()); state != nullptr; state = loadAcquire(state->next))
    state->tables.functions.forEach(add);
  std::vector<profileRow> rows;
  for (std::map<std::string, profileRow>::const_iterator row = byName.begin(); row != byName.end(); ++row)
    rows.push_back(row->second);
  std::sort(rows.begin(), rows.end(), moreSelfTime);
  return rows;
}

// Nanoseconds as milliseconds with three decimals.
inline std::string millisecondsText(long long nanoseconds) {
  const unsigned long long microseconds = static_cast<unsigned long long>(nanoseconds < 0 ? 0 : nanoseconds) / 1000;
  char text[40];
  std::snprintf(text, sizeof text, "%llu.%03llu", microseconds / 1000, microseconds % 1000);
  return text;
}

inline std::string profileTable(const std::vector<profileRow>& rows) {
  long long calls = 0;
  for (const profileRow& row : rows)
    calls += row.calls;
  char line[256];
  std::snprintf(line, sizeof line, "stylewarden profile: %zu functions, %lld calls, sorted by self time\n",
                rows.size(), calls);
  std::string text = line;
  text += "       calls     total ms      self ms  allocations        bytes  function\n";
  for (const profileRow& row : rows) {
    std::snprintf(line, sizeof line, "%12lld %12s %12s %12lld %12lld  ", row.calls,
                  millisecondsText(row.totalTime).c_str(), millisecondsText(row.selfTime).c_str(), row.allocations,
                  row.bytes);
    text.append(line).append(row.name).append("\n");
  }
  return text;
}

inline std::string jsonName(const std::string& name) {
  std::string text(recordRoom(name.size()), '\0');
  char* const begin = &text[0];
  text.resize(static_cast<std::size_t>(writeJsonText(begin, name.data(), name.size()) - begin));
  return text;
}

inline std::string profileJson(const std::vector<profileRow>& rows) {
  std::string text = "{\"profile\": [";
  char numbers[160];
  for (std::size_t index = 0; index < rows.size(); ++index) {
    const profileRow& row = rows[index];
    text += index == 0 ? "\n" : ",\n";
    text += "{\"name\": \"" + jsonName(row.name) + "\"";
    std::snprintf(numbers, sizeof numbers,
                  ", \"calls\": %lld, \"total_ns\": %lld, \"self_ns\": %lld, \"allocations\": %lld, \"bytes\": %lld}",
                  row.calls, row.totalTime, row.selfTime, row.allocations, row.bytes);
    text += numbers;
  }
  return text + "\n]}\n";
}

inline void writeProfile(const traceOutput& output) {
  const std::vector<profileRow> rows = profileRows();
  const std::string path = output.forked && output.profilePath != "-" ? output.nameForChild(output.profilePath)
                                                                      : output.profilePath;
  const bool json = path.size() >= 5 && path.compare(path.size() - 5, 5, ".json") == 0;
  const std::string text = json ? profileJson(rows) : profileTable(rows);
  std::FILE* const file = path == "-" ? stderr : std::fopen(path.c_str(), "wb");
  if (file == nullptr || std::fwrite(text.data(), 1, text.size(), file) != text.size())
    std::fprintf(stderr, "stylewarden profile: cannot write %s\n", path.c_str());
  if (file != nullptr && file != stderr && std::fclose(file) != 0)
    std::fprintf(stderr, "stylewarden profile: cannot write %s\n", path.c_str());
}

}  // namespace detail
}  // namespace stylewarden

#endif
