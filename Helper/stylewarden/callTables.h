// callTables.h: one thread's tables of traced functions (for the profile)
//   and of allocation sites (for the leak table).
//
// Module Operations: function(name) finds or makes the record of a traced
//   function, keyed by its name's pointer; site(key) the record of an
//   allocation site, the innermost traced function with up to four of its
//   callers. The owner thread alone adds records and changes their counts
//   (relaxed atomic stores, so a reader at exit sees whole values); other
//   threads that free a block of the site add to its freedElsewhere
//   counts with atomic additions. Records are never moved or freed: the
//   arena grows by chunks and a block's header may point to its site for
//   the rest of the run. The hash indexes are the owner's alone.
// Build Process: header only, included by threadState.h.
// Maintenance History: kept in version control.
// Language: C++11 and later   Platform: Linux   Application: Stylewarden

#ifndef STYLEWARDEN_CALLTABLES_H
#define STYLEWARDEN_CALLTABLES_H

#include <cstddef>
#include <cstdlib>
#include <new>

#include "atomics.h"

namespace stylewarden {
namespace detail {

// A function and the callers shown with it: up to 4 of them.
const unsigned siteNames = 5;

struct siteKey {
  const char* names[siteNames];
  unsigned length;
};

struct functionRecord {
  const char* name;
  long long calls;
  long long totalTime;
  long long selfTime;
  long long allocations;
  long long bytes;
  unsigned active;  // calls of it open on the owner thread
};

struct siteRecord {
  siteKey key;
  const void* owner;
  long allocatedBlocks;
  long long allocatedBytes;
  long freedBlocks;
  long long freedBytes;
  long freedElsewhere;
  long long freedBytesElsewhere;
};

// Adds to a count that only its owner changes.
template <typename T>
inline void bump(T& count, T amount) {
  storeRelaxed(count, loadRelaxed(count) + amount);
}

// Records that are added at the end and never move; readers on any thread
// see those published so far.
template <typename T>
class recordArena {
public:
  recordArena() : first(nullptr), last(nullptr) {}
  recordArena(const recordArena&) = delete;
  recordArena& operator=(const recordArena&) = delete;

  // A zeroed record; published when the owner calls publish(record).
  T* add();
  template <typename Visit>
  void forEach(Visit visit) const;

private:
  struct chunk {
    T records[256];
    unsigned count;
    chunk* next;
  };

  chunk* first;
  chunk* last;
};

template <typename T>
inline T* recordArena<T>::add() {
  if (last == nullptr || loadRelaxed(last->count) == 256) {
    chunk* const added = static_cast<chunk*>(std::calloc(1, sizeof(chunk)));
    if (added == nullptr)
      return nullptr;
    if (last == nullptr)
      storeRelease(first, added);
    else
      storeRelease(last->next, added);
    last = added;
  }
  T* const record = &last->records[loadRelaxed(last->count)];
  storeRelease(last->count, loadRelaxed(last->count) + 1);
  return record;
}

template <typename T>
template <typename Visit>
inline void recordArena<T>::forEach(Visit visit) const {
  for (const chunk* part = loadAcquire(first); part != nullptr; part = loadAcquire(part->next)) {
    const unsigned count = loadAcquire(part->count);
    for (unsigned index = 0; index < count; ++index)
      visit(part->records[index]);
  }
}

inline std::size_t hashOfPointer(const void* pointer) {
  const unsigned long long value = reinterpret_cast<unsigned long long>(pointer);
  return static_cast<std::size_t>((value >> 3) * 0x9E3779B97F4A7C15ULL >> 20);
}

inline std::size_t hashOfSite(const siteKey& key) {
  std::size_t hash = key.length;
  for (unsigned index = 0; index < key.length; ++index)
    hash = hash * 31 + hashOfPointer(key.names[index]);
  return hash;
}

inline bool sameSite(const siteKey& left, const siteKey& right) {
  if (left.length != right.length)
    return false;
  for (unsigned index = 0; index < left.length; ++index)
    if (left.names[index] != right.names[index])
      return false;
  return true;
}

// An open-addressing index of records, the owner's alone; half full at most.
template <typename T>
class recordIndex {
public:
  recordIndex() : slots(nullptr), capacity(0), used(0) {}
  recordIndex(const recordIndex&) = delete;
  recordIndex& operator=(const recordIndex&) = delete;

  // The slot where the record of hash belongs: the record that equal()
  // accepts, or an empty slot (null) where it goes.
  template <typename Equal>
  T** find(std::size_t hash, Equal equal);
  // Counts the record just put into an empty slot; grows the index.
  template <typename Hash>
  void added(Hash hashOf);

private:
  T** slots;
  std::size_t capacity;
  std::size_t used;
};

template <typename T>
template <typename Equal>
inline T** recordIndex<T>::find(std::size_t hash, Equal equal) {
  if (capacity == 0) {
    slots = static_cast<T**>(std::calloc(64, sizeof(T*)));
    if (slots == nullptr)
      return nullptr;
    capacity = 64;
  }
  for (std::size_t index = hash & (capacity - 1);; index = (index + 1) & (capacity - 1))
    if (slots[index] == nullptr || equal(*slots[index]))
      return &slots[index];
}

template <typename T>
template <typename Hash>
inline void recordIndex<T>::added(Hash hashOf) {
  if (++used * 2 < capacity)
    return;
  T** const grown = static_cast<T**>(std::calloc(capacity * 2, sizeof(T*)));
  if (grown == nullptr)
    return;
  const std::size_t grownCapacity = capacity * 2;
  for (std::size_t index = 0; index < capacity; ++index) {
    if (slots[index] == nullptr)
      continue;
    std::size_t place = hashOf(*slots[index]) & (grownCapacity - 1);
    while (grown[place] != nullptr)
      place = (place + 1) & (grownCapacity - 1);
    grown[place] = slots[index];
  }
  std::free(slots);
  slots = grown;
  capacity = grownCapacity;
}

class callTables {
public:
  callTables() : functions(), sites(), functionIndex(), siteIndex() {}
  callTables(const callTables&) = delete;
  callTables& operator=(const callTables&) = delete;

  functionRecord* function(const char* name);
  siteRecord* site(const siteKey& key, const void* owner);

  // Read by the reports at exit, on whichever thread ends the program.
  recordArena<functionRecord> functions;
  recordArena<siteRecord> sites;

private:
  recordIndex<functionRecord> functionIndex;
  recordIndex<siteRecord> siteIndex;
};

struct functionHash {
  std::size_t operator()(const functionRecord& record) const { return hashOfPointer(record.name); }
};

struct functionNamed {
  const char* name;
  bool operator()(const functionRecord& record) const { return record.name == name; }
};

struct siteHash {
  std::size_t operator()(const siteRecord& record) const { return hashOfSite(record.key); }
};

struct siteKeyed {
  const siteKey* key;
  bool operator()(const siteRecord& record) const { return sameSite(record.key, *key); }
};

// Null only when no memory is left.
inline functionRecord* callTables::function(const char* name) {
  const functionNamed equal = {name};
  functionRecord** const slot = functionIndex.find(hashOfPointer(name), equal);
  if (slot == nullptr)
    return nullptr;
  if (*slot != nullptr)
    return *slot;
  functionRecord* const record = functions.add();
  if (record == nullptr)
    return nullptr;
  storeRelaxed(record->name, name);
  *slot = record;
  functionIndex.added(functionHash());
  return record;
}

inline siteRecord* callTables::site(const siteKey& key, const void* owner) {
  const siteKeyed equal = {&key};
  siteRecord** const slot = siteIndex.find(hashOfSite(key), equal);
  if (slot == nullptr)
    return nullptr;
  if (*slot != nullptr)
    return *slot;
  siteRecord* const record = sites.add();
  if (record == nullptr)
    return nullptr;
  for (unsigned index = 0; index < key.length; ++index)
    storeRelaxed(record->key.names[index], key.names[index]);
  storeRelaxed(record->key.length, key.length);
  record->owner = owner;
  *slot = record;
  siteIndex.added(siteHash());
  return record;
}

}  // namespace detail
}  // namespace stylewarden

#endif
