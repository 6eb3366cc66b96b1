// Unit tests of WorkerThread: the entry runs once, join waits for it, and
// the small stack the class maps holds more than a worker needs (the
// deepest input built to hurt needs less than 256 KB).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <thread>

#include "WorkerThread.h"

namespace {

void countAfterAPause(void* context) {
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ++*static_cast<std::atomic<int>*>(context);
}

// About depth * 64 KB of stack, every frame written at both ends.
std::size_t useStack(int depth) {
  volatile char frame[64 * 1024];
  frame[0] = static_cast<char>(depth);
  frame[sizeof(frame) - 1] = static_cast<char>(depth);
  if (depth == 0)
    return sizeof(frame);
  return useStack(depth - 1) + frame[0] - frame[sizeof(frame) - 1] + sizeof(frame);
}

void useSixFrames(void* context) { *static_cast<std::size_t*>(context) = useStack(5); }

TEST(WorkerThread, RunsItsEntryOnceAndJoinWaitsForIt) {
  std::atomic<int> counts[3] = {};
  {
    WorkerThread workers[3];
    for (int i = 0; i < 3; ++i)
      ASSERT_TRUE(workers[i].start(&countAfterAPause, &counts[i]));
    EXPECT_FALSE(workers[0].start(&countAfterAPause, &counts[0]));
    workers[0].join();
    EXPECT_EQ(counts[0].load(), 1);
    workers[0].join();
  }
  // The other two were joined by their destructors.
  EXPECT_EQ(counts[1].load(), 1);
  EXPECT_EQ(counts[2].load(), 1);
  WorkerThread neverStarted;
  neverStarted.join();
}

TEST(WorkerThread, StackHoldsMoreThanAWorkerNeeds) {
  std::size_t used = 0;
  WorkerThread worker;
  ASSERT_TRUE(worker.start(&useSixFrames, &used));
  worker.join();
  EXPECT_EQ(used, std::size_t(6) * 64 * 1024);
}

TEST(WorkerThread, StartsAgainAfterJoin) {
  std::atomic<int> count(0);
  WorkerThread worker;
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(worker.start(&countAfterAPause, &count));
    worker.join();
  }
  EXPECT_EQ(count.load(), 3);
}

}  // namespace
