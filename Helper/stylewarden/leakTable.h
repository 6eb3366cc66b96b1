// leakTable.h: where the blocks still allocated at the report were
//   allocated: the table that follows a leak verdict on standard error.
//
// Module Operations: printLeakTable sums, over every thread's sites, the
//   blocks and bytes still allocated, by the innermost traced function
//   that was running when each was allocated and up to four of its traced
//   callers ("build <- main"; "outside any traced function" before main's
//   tracer and after it ends). Largest first by bytes; the first 20 are
//   shown, then "and N more".
// Build Process: header only, included by OverloadNewAndDelete.h.
// Maintenance History: kept in version control.
// Language: C++11 and later   Platform: Linux   Application: Stylewarden

#ifndef STYLEWARDEN_LEAKTABLE_H
#define STYLEWARDEN_LEAKTABLE_H

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "callTables.h"
#include "threadState.h"

namespace stylewarden {
namespace detail {

struct blocksAndBytes {
  long blocks;
  long long bytes;
};

// "f <- caller <- its caller", or the words for no traced function.
inline std::string siteText(const siteKey& key) {
  const unsigned length = loadRelaxed(key.length);
  if (length == 0)
    return "outside any traced function";
  std::string text = loadRelaxed(key.names[0]);
  for (unsigned index = 1; index < length; ++index)
    text.append(" <- ").append(loadRelaxed(key.names[index]));
  return text;
}

inline blocksAndBytes stillAllocated(const siteRecord& site) {
  blocksAndBytes left;
  left.blocks = loadRelaxed(site.allocatedBlocks) - loadRelaxed(site.freedBlocks) - loadRelaxed(site.freedElsewhere);
  left.bytes = loadRelaxed(site.allocatedBytes) - loadRelaxed(site.freedBytes) - loadRelaxed(site.freedBytesElsewhere);
  return left;
}

struct siteTotals {
  std::map<std::string, blocksAndBytes>* bySite;
  void operator()(const siteRecord& site) const {
    const blocksAndBytes left = stillAllocated(site);
    if (left.blocks == 0 && left.bytes == 0)
      return;
    blocksAndBytes& total = (*bySite)[siteText(site.key)];
    total.blocks += left.blocks;
    total.bytes += left.bytes;
  }
};

inline bool largerSite(const std::pair<std::string, blocksAndBytes>& left,
                       const std::pair<std::string, blocksAndBytes>& right) {
  if (left.second.bytes != right.second.bytes)
    return left.second.bytes > right.second.bytes;
  if (left.second.blocks != right.second.blocks)
    return left.second.blocks > right.second.blocks;
  return left.first < right.first;
}

inline void printLeakTable(std::FILE* out) {
  std::map<std::string, blocksAndBytes> bySite;
  const siteTotals add = {&bySite};
  for (const threadState* state = loadAcquire(threadList()); state != nullptr; state = loadAcquire(state->next))
    state->tables.sites.forEach(add);
  std::vector<std::pair<std::string, blocksAndBytes> > rows(bySite.begin(), bySite.end());
  std::sort(rows.begin(), rows.end(), largerSite);
  long blocks = 0;
  long long bytes = 0;
  for (const std::pair<std::string, blocksAndBytes>& row : rows) {
    blocks += row.second.blocks;
    bytes += row.second.bytes;
  }
  if (rows.empty()) {
    std::fprintf(out, "stylewarden leaks: no block is still allocated; the counts differ by calls without one "
                      "(a null pointer)\n");
    return;
  }
  std::fprintf(out, "stylewarden leaks: %ld block%s (%lld bytes) still allocated, by the traced function that "
                    "allocated them and its callers\n",
               blocks, blocks == 1 ? "" : "s", bytes);
  std::fprintf(out, "     blocks        bytes  function\n");
  const std::size_t shown = rows.size() < 20 ? rows.size() : 20;
  for (std::size_t index = 0; index < shown; ++index)
    std::fprintf(out, "%11ld  %11lld  %s\n", rows[index].second.blocks, rows[index].second.bytes,
                 rows[index].first.c_str());
  if (rows.size() > shown)
    std::fprintf(out, "and %zu more\n", rows.size() - shown);
}

}  // namespace detail
}  // namespace stylewarden

#endif
