// Unit tests of ReadAhead: which item a taken one announces.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "ReadAhead.h"

namespace {

// Puts each case of a table through its own ReadAhead: set the lead, note the disk reads in order,
// then ask what the taken item announces.
const std::size_t none = static_cast<std::size_t>(-1);

struct AnnounceCase {
  const char* what;
  std::size_t lead;
  std::vector<std::size_t> fromDisk;
  std::size_t taken;
  std::size_t announced;
};

TEST(ReadAhead, AnnouncesTheItemLeadPlacesOnOnlyNearTheLastDiskRead) {
  // With a disk read at 0 and lead 1, taking 31 announces 32 but taking 32 announces nothing.
  const std::vector<AnnounceCase> cases = {
      {"all from memory", 1, {}, 0, none},
      {"one worker, after a disk read", 1, {0}, 1, 2},
      {"eight workers: the next round", 8, {3}, 3, 11},
      {"lead 0 counts as one", 0, {0}, 0, 1},
      {"the last item within the span", 1, {0}, 31, 32},
      {"past the span the files are in memory again", 1, {0}, 32, none},
      {"the latest disk read counts", 1, {0, 40}, 50, 51},
  };
  for (const AnnounceCase& c : cases) {
    ReadAhead window;
    window.setLead(c.lead);
    for (std::size_t index : c.fromDisk)
      window.noteFromDisk(index);
    std::size_t ahead = none;
    const bool announces = window.itemToAnnounce(c.taken, ahead);
    // A refusal is compared as none, so one check covers both the yes or no and the index.
    EXPECT_EQ(announces ? ahead : none, c.announced) << c.what;
  }
}

}  // namespace
