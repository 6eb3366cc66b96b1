// OrderedWorkPool.h: works on numbered items on several threads and
//   delivers them in order, with a bounded number in flight: the files a
//   rule check checks, the copies an annotation run makes.
//
// Module Operations: run(count, work) has the workers take the items in
//   order, at most slotCount() of them taken and not yet delivered, and
//   delivers each in item order, one at a time, on one of the workers. When
//   doItem of item k throws, items 0 to k are delivered, no later one is, and
//   the exception leaves run, on the calling thread. With one worker
//   everything happens on the calling thread, item by item. Once every item
//   left fits in the window, they are taken heaviest first: a heavy item
//   taken last would keep one worker busy while the others stand idle.
//   workersFor is the number of workers a run of itemCount items gets:
//   asked (one per processor when 0), never more than the items, nor more
//   than the memory at hand holds under a limit on the address space
//   (fewer workers, the same output).
// Build Process: part of the stylewarden_workers library (CMakeLists.txt).
// Maintenance History: kept in version control.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#ifndef ORDEREDWORKPOOL_H
#define ORDEREDWORKPOOL_H

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include "IOrderedWork.h"
#include "WorkerThread.h"

class OrderedWorkPool {
public:
  OrderedWorkPool(unsigned workers, unsigned inFlightPerWorker);
  OrderedWorkPool(const OrderedWorkPool& other) = delete;
  OrderedWorkPool& operator=(const OrderedWorkPool& other) = delete;
  ~OrderedWorkPool();
  std::size_t slotCount() const;
  void run(std::size_t count, IOrderedWork& work);
  static unsigned defaultWorkers();
  static unsigned workersFor(unsigned asked, std::size_t itemCount);

private:
  void runInline(std::size_t count, IOrderedWork& work);
  void startWorkers();
  void stopWorkers();
  static void workOn(void* pool);
  void workLoop();
  bool takeItem(std::size_t& index);
  bool takeFromLastStretch(std::size_t& index);
  void orderLastStretch();
  void finishItem(std::size_t index, std::exception_ptr failure);
  void deliverReady(std::unique_lock<std::mutex>& hold);

  unsigned workerCount;
  std::size_t slots;
  std::mutex guard;
  std::condition_variable changed;
  std::deque<WorkerThread> threads;
  std::vector<char> slotDone;
  std::vector<std::exception_ptr> slotFailure;
  // The items not yet taken when all that were left fitted in the window,
  // heaviest first; lastStretchNext is the next of them to take.
  std::vector<std::size_t> lastStretch;
  std::vector<std::pair<std::size_t, std::size_t>> lastStretchWeights;
  std::size_t lastStretchNext;
  bool inLastStretch;
  IOrderedWork* current;
  std::size_t itemCount;
  std::size_t nextItem;
  std::size_t delivered;
  bool stopping;
  bool delivering;
  std::exception_ptr runFailure;
};

#endif
