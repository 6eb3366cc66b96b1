// OrderedWorkPool.cpp: the workers, the bounded window of items in flight
//   and the delivery in order.
//
// Module Operations: a worker takes the next item only while fewer than
//   slotCount() items are taken and not yet delivered; item i lives in slot
//   i % slotCount(). The worker that finishes the next item to deliver
//   delivers it and every later one already done, so no delivery waits for
//   a thread to wake. The first failure stops the taking of items; items
//   already taken beyond it finish, and their slots are never delivered.
// Build Process: part of the stylewarden_workers library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "OrderedWorkPool.h"

#include <algorithm>
#include <utility>
#include <stdexcept>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

#include "heapTuning.h"

static const unsigned mostWorkers = 1024;

static unsigned workersWithin(unsigned workers) {
  if (workers == 0)
    return 1;
  return workers > mostWorkers ? mostWorkers : workers;
}

OrderedWorkPool::OrderedWorkPool(unsigned workers, unsigned inFlightPerWorker)
    : workerCount(workersWithin(workers)),
      slots(static_cast<std::size_t>(workersWithin(workers)) * (inFlightPerWorker == 0 ? 1 : inFlightPerWorker)),
      guard(), changed(), threads(), slotDone(), slotFailure(), lastStretch(), lastStretchWeights(),
      lastStretchNext(0), inLastStretch(false), current(nullptr), itemCount(0), nextItem(0),
      delivered(0), stopping(false), delivering(false), runFailure() {}

OrderedWorkPool::~OrderedWorkPool() { stopWorkers(); }

std::size_t OrderedWorkPool::slotCount() const { return workerCount == 1 ? 1 : slots; }

// The processors this program may use (its affinity mask where the system
// has one, as under taskset), or one when that is unknown.
unsigned OrderedWorkPool::defaultWorkers() {
#ifdef __linux__
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0 && CPU_COUNT(&allowed) > 0)
    return static_cast<unsigned>(CPU_COUNT(&allowed));
#endif
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : cores;
}

// What one more worker needs: its stack (512 KB) and room for a file of
// ordinary size and its results; under a limit on the address space only
// as many start as half the room holds, so that the files keep the rest.
static const std::size_t workerBudgetBytes = static_cast<std::size_t>(3) * 1024 * 1024;

static unsigned workersThatFit() {
  const std::size_t room = addressSpaceRoom();
  const std::size_t fit = 1 + room / 2 / workerBudgetBytes;
  return fit < mostWorkers ? static_cast<unsigned>(fit) : mostWorkers;
}

unsigned OrderedWorkPool::workersFor(unsigned asked, std::size_t itemCount) {
  unsigned wanted = asked > 0 ? asked : defaultWorkers();
  const unsigned fit = workersThatFit();
  wanted = fit < wanted ? fit : wanted;
  return itemCount < wanted ? static_cast<unsigned>(itemCount) : wanted;
}

void OrderedWorkPool::run(std::size_t count, IOrderedWork& work) {
  if (workerCount == 1 || count <= 1) {
    runInline(count, work);
    return;
  }
  current = &work;
  itemCount = count;
  nextItem = 0;
  delivered = 0;
  stopping = false;
  delivering = false;
  runFailure = std::exception_ptr();
  slotDone.assign(slots, 0);
  slotFailure.assign(slots, std::exception_ptr());
  // Reserved here, so that ordering the last stretch on a worker, where an
  // escaping exception would end the program, allocates nothing.
  const std::size_t mostLeft = count < slots ? count : slots;
  lastStretch.clear();
  lastStretch.reserve(mostLeft);
  lastStretchWeights.clear();
  lastStretchWeights.reserve(mostLeft);
  lastStretchNext = 0;
  inLastStretch = false;
  {
    // The workers wait for the lock until all are started: a thread's start
    // maps its stack, which waits on the page faults of those already at work
    // (the last of 15 started 6 ms after the first, in a run of 30 ms).
    std::lock_guard<std::mutex> hold(guard);
    startWorkers();
  }
  if (threads.empty()) {
    runInline(count, work);
    return;
  }
  for (WorkerThread& worker : threads)
    worker.join();
  threads.clear();
  if (runFailure)
    std::rethrow_exception(runFailure);
}

// One item after the other on this thread: a failed item is delivered with
// what it made before it failed.
void OrderedWorkPool::runInline(std::size_t count, IOrderedWork& work) {
  for (std::size_t index = 0; index < count; ++index) {
    try {
      work.doItem(index, 0);
    } catch (const std::exception&) {
      work.deliverItem(index, 0);
      throw;
    }
    work.deliverItem(index, 0);
  }
}

// A thread that cannot be started (no room for its stack) leaves the work
// to those that could.
void OrderedWorkPool::startWorkers() {
  for (unsigned i = 0; i < workerCount; ++i) {
    threads.emplace_back();
    if (!threads.back().start(&OrderedWorkPool::workOn, this)) {
      threads.pop_back();
      return;
    }
  }
}

// Only for a run left by an exception that no worker caught.
void OrderedWorkPool::stopWorkers() {
  {
    std::lock_guard<std::mutex> hold(guard);
    stopping = true;
  }
  changed.notify_all();
  for (WorkerThread& worker : threads)
    worker.join();
  threads.clear();
}

void OrderedWorkPool::workOn(void* pool) { static_cast<OrderedWorkPool*>(pool)->workLoop(); }

void OrderedWorkPool::workLoop() {
  std::size_t index = 0;
  while (takeItem(index)) {
    std::exception_ptr failure;
    try {
      current->doItem(index, index % slots);
    } catch (const std::exception&) {
      failure = std::current_exception();
    }
    finishItem(index, failure);
  }
}

// Waits until an item may be taken within the window; false when there is
// none left to take or the run is stopping.
bool OrderedWorkPool::takeItem(std::size_t& index) {
  std::unique_lock<std::mutex> hold(guard);
  while (!stopping && nextItem < itemCount && nextItem >= delivered + slots)
    changed.wait(hold);
  if (stopping)
    return false;
  if (!inLastStretch && nextItem < itemCount && itemCount > delivered + slots) {
    index = nextItem++;
    return true;
  }
  return takeFromLastStretch(index);
}

// Every item left can be taken without waiting for a delivery: from here on
// the slot of each (index % slots) is free, whatever the order.
bool OrderedWorkPool::takeFromLastStretch(std::size_t& index) {
  if (!inLastStretch)
    orderLastStretch();
  while (lastStretchNext < lastStretch.size()) {
    index = lastStretch[lastStretchNext++];
    // A failure may have cut the run short meanwhile.
    if (index < itemCount)
      return true;
  }
  return false;
}

// Sorted by (most - weight, item): heaviest first, ties in item order.
void OrderedWorkPool::orderLastStretch() {
  inLastStretch = true;
  // Every worker waiting for the window may take one of these now.
  changed.notify_all();
  const std::size_t most = static_cast<std::size_t>(-1);
  for (std::size_t item = nextItem; item < itemCount; ++item)
    lastStretchWeights.emplace_back(most - current->itemWeight(item), item);
  std::sort(lastStretchWeights.begin(), lastStretchWeights.end());
  for (const std::pair<std::size_t, std::size_t>& item : lastStretchWeights)
    lastStretch.push_back(item.second);
  nextItem = itemCount;
}

// A failed item ends the taking: nothing after it will be delivered, and
// the workers waiting for the window may have nothing left to take. The
// worker that finishes an item delivers whatever is ready, unless another
// is delivering already (which then finds this item ready too).
void OrderedWorkPool::finishItem(std::size_t index, std::exception_ptr failure) {
  std::unique_lock<std::mutex> hold(guard);
  slotDone[index % slots] = 1;
  slotFailure[index % slots] = failure;
  if (failure && index + 1 < itemCount) {
    itemCount = index + 1;
    changed.notify_all();
  }
  if (!delivering)
    deliverReady(hold);
}

// Delivers, in order, every item from the next one on that is done; the
// lock is let go for each delivery. The first failure, of an item or of its
// delivery, stops the run and is kept for the caller. A delivery frees one
// place in the window, so it wakes one waiting worker: waking them all for
// it had 15 workers queue up for the lock behind every delivery, the
// delivering one among them.
void OrderedWorkPool::deliverReady(std::unique_lock<std::mutex>& hold) {
  delivering = true;
  while (!stopping && delivered < itemCount && slotDone[delivered % slots] != 0) {
    const std::size_t index = delivered;
    const std::size_t slot = index % slots;
    std::exception_ptr failure = slotFailure[slot];
    slotDone[slot] = 0;
    slotFailure[slot] = std::exception_ptr();
    hold.unlock();
    try {
      current->deliverItem(index, slot);
    } catch (const std::exception&) {
      failure = std::current_exception();
    }
    hold.lock();
    if (failure) {
      runFailure = failure;
      stopping = true;
      changed.notify_all();
      break;
    }
    delivered = index + 1;
    changed.notify_one();
  }
  delivering = false;
}

#ifdef TEST_ORDEREDWORKPOOL
#include <iostream>
#include <string>

class SquareWork : public IOrderedWork {
public:
  SquareWork(std::size_t slotCount) : results(slotCount, 0) {}
  void doItem(std::size_t index, std::size_t slot) override { results[slot] = index * index; }
  void deliverItem(std::size_t index, std::size_t slot) override {
    std::cout << "\n  " << index << " squared is " << results[slot];
  }
  std::size_t itemWeight(std::size_t index) override { return index; }

private:
  std::vector<std::size_t> results;
};

int main() {
  OrderedWorkPool pool(4, 2);
  SquareWork work(pool.slotCount());
  pool.run(10, work);
  std::cout << "\n";
  return 0;
}
#endif
