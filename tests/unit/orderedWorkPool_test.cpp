// Unit tests of OrderedWorkPool: order, the bounded window and failures.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "OrderedWorkPool.h"

namespace {

// Item i makes the text "<i>", waits a little (later items mostly finish
// first), and throws for the items named to fail; deliveries are logged.
class TextWork : public IOrderedWork {
public:
  TextWork(std::size_t slotCount, std::vector<std::size_t> failing)
      : slotTexts(slotCount), failingItems(failing), inFlight(0), mostInFlight(0), slots(slotCount) {}

  void doItem(std::size_t index, std::size_t slot) override {
    const int now = ++inFlight;
    int seen = mostInFlight.load();
    while (now > seen && !mostInFlight.compare_exchange_weak(seen, now)) {
    }
    slotTexts[slot] = "<" + std::to_string(index) + ">";
    std::this_thread::sleep_for(std::chrono::microseconds((index * 7919) % 300));
    for (std::size_t failing : failingItems)
      if (failing == index)
        throw std::runtime_error("item " + std::to_string(index) + " failed");
  }

  void deliverItem(std::size_t index, std::size_t slot) override {
    log += slotTexts[slot];
    EXPECT_EQ(slotTexts[slot], "<" + std::to_string(index) + ">");
    EXPECT_LT(slot, slots);
    --inFlight;
  }

  // Later items weigh more, so the last stretch is taken back to front.
  std::size_t itemWeight(std::size_t index) override { return index; }

  std::string log;
  std::vector<std::string> slotTexts;
  std::vector<std::size_t> failingItems;
  std::atomic<int> inFlight;
  std::atomic<int> mostInFlight;
  std::size_t slots;
};

std::string expectedLog(std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i)
    text += "<" + std::to_string(i) + ">";
  return text;
}

TEST(OrderedWorkPool, DeliversEveryItemInOrderWithinTheWindow) {
  const unsigned workerCounts[] = {1, 2, 4, 8};
  const std::size_t itemCounts[] = {0, 1, 2, 7, 200};
  for (unsigned workers : workerCounts) {
    for (std::size_t count : itemCounts) {
      OrderedWorkPool pool(workers, 2);
      TextWork work(pool.slotCount(), std::vector<std::size_t>());
      pool.run(count, work);
      EXPECT_EQ(work.log, expectedLog(count)) << workers << " workers, " << count << " items";
      EXPECT_LE(work.mostInFlight.load(), static_cast<int>(pool.slotCount()));
    }
  }
}

TEST(OrderedWorkPool, OneWorkerHasOneSlotAndTheWindowIsWorkersTimesInFlight) {
  EXPECT_EQ(OrderedWorkPool(1, 4).slotCount(), 1u);
  EXPECT_EQ(OrderedWorkPool(3, 4).slotCount(), 12u);
  EXPECT_EQ(OrderedWorkPool(0, 0).slotCount(), 1u);
  EXPECT_GE(OrderedWorkPool::defaultWorkers(), 1u);
}

// A failure ends the run after the items before it and the failed item
// itself (its partial work is delivered), whatever finished later.
TEST(OrderedWorkPool, AFailureDeliversEverythingBeforeItThenItselfAndNothingAfter) {
  struct Case {
    unsigned workers;
    std::size_t count;
    std::vector<std::size_t> failing;
    std::size_t firstFailure;
  };
  const std::vector<Case> cases = {
      {1, 10, {4}, 4}, {4, 150, {60}, 60}, {8, 150, {0}, 0}, {8, 150, {149}, 149},
      {8, 150, {90, 30}, 30}, {2, 50, {10, 11}, 10},
  };
  for (const Case& c : cases) {
    OrderedWorkPool pool(c.workers, 3);
    TextWork work(pool.slotCount(), c.failing);
    std::string message;
    try {
      pool.run(c.count, work);
    } catch (const std::runtime_error& failure) {
      message = failure.what();
    }
    EXPECT_EQ(message, "item " + std::to_string(c.firstFailure) + " failed") << c.workers << " workers";
    EXPECT_EQ(work.log, expectedLog(c.firstFailure + 1)) << c.workers << " workers";
  }
}

// A delivery that throws stops the workers and leaves run with its exception.
class FailingDelivery : public IOrderedWork {
public:
  void doItem(std::size_t, std::size_t) override { ++done; }
  void deliverItem(std::size_t index, std::size_t) override {
    if (index == 3)
      throw std::runtime_error("the report could not be written");
    ++deliveredCount;
  }
  std::size_t itemWeight(std::size_t) override { return 1; }
  std::atomic<int> done{0};
  int deliveredCount = 0;
};

TEST(OrderedWorkPool, AFailedDeliveryStopsTheRun) {
  OrderedWorkPool pool(4, 2);
  FailingDelivery work;
  EXPECT_THROW(pool.run(1000, work), std::runtime_error);
  EXPECT_EQ(work.deliveredCount, 3);
  EXPECT_LE(work.done.load(), 3 + 1 + static_cast<int>(pool.slotCount()));
}

// Once what is left fits in the window it is taken heaviest first (ties in
// item order), and still delivered in item order. The first item to arrive
// holds its worker until the rest are done, so the other worker takes all
// the others one after another and the order it saw is the taking order.
class TakenOrder : public IOrderedWork {
public:
  TakenOrder(std::vector<std::size_t> itemWeights)
      : weights(itemWeights), held(none), takenByOther(), delivered(), guard(), allDone() {}
  void doItem(std::size_t index, std::size_t) override {
    std::unique_lock<std::mutex> hold(guard);
    if (held == none) {
      held = index;
      allDone.wait(hold, [this] { return takenByOther.size() + 1 == weights.size(); });
      return;
    }
    takenByOther.push_back(index);
    allDone.notify_all();
  }
  void deliverItem(std::size_t index, std::size_t) override { delivered.push_back(index); }
  std::size_t itemWeight(std::size_t index) override { return weights[index]; }

  static const std::size_t none = static_cast<std::size_t>(-1);
  std::vector<std::size_t> weights;
  std::size_t held;
  std::vector<std::size_t> takenByOther;
  std::vector<std::size_t> delivered;
  std::mutex guard;
  std::condition_variable allDone;
};

TEST(OrderedWorkPool, TheLastStretchIsTakenHeaviestFirstAndDeliveredInOrder) {
  // A window of six holds all five items: the last stretch from the start.
  OrderedWorkPool pool(2, 3);
  TakenOrder work(std::vector<std::size_t>{3, 0, 9, 3, 5});
  pool.run(5, work);
  ASSERT_EQ(work.takenByOther.size(), 4u);
  // Items 2 and 4 are taken first, one by each worker, in either order.
  EXPECT_EQ(work.held + work.takenByOther[0], 6u);
  EXPECT_TRUE(work.held == 2 || work.held == 4);
  EXPECT_EQ(std::vector<std::size_t>(work.takenByOther.begin() + 1, work.takenByOther.end()),
            (std::vector<std::size_t>{0, 3, 1}));
  EXPECT_EQ(work.delivered, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
}

} // namespace
