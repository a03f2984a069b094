/*
 * Keeps untyped pointers in an array that is reallocated as it grows, either in insertion order or
 * sorted by key. Additions go through atInsert, which checks the index and makes room with
 * setLimit; the sorted class only chooses the position, by bisection in search. Freeing goes
 * through the virtual freeItem, so a derived class decides how its items are released.
 */
#include "collections.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

TNSCollection::TNSCollection(ccIndex aLimit, ccIndex aDelta) : delta(aDelta) { setLimit(aLimit); }

// Releases the array but not the items: derived parts are already gone here, so their freeItem
// could no longer be reached. shutDown has to free the items earlier.
TNSCollection::~TNSCollection() { delete[] items; }

void TNSCollection::shutDown() {
  if (shouldDelete)
    freeAll();
  else
    removeAll();
  // Works only because count is 0 by now; setLimit does not go below count.
  setLimit(0);
  TObject::shutDown();
}

void* TNSCollection::at(ccIndex index) {
  if (index < 0 || index >= count) {
    error(coIndexError, index);
    // Reached only if an overriding error() returns; the default one exits.
    return nullptr;
  }
  return items[index];
}

ccIndex TNSCollection::indexOf(void* item) {
  for (ccIndex i = 0; i < count; ++i)
    if (items[i] == item) return i;
  return -1;
}

void TNSCollection::atFree(ccIndex index) {
  void* item = at(index);
  // The pointer leaves the array before the item is freed, so the collection does not hold a
  // dangling entry.
  atRemove(index);
  freeItem(item);
}

void TNSCollection::atRemove(ccIndex index) {
  if (index < 0 || index >= count) {
    error(coIndexError, index);
    return;
  }
  // Lowered first, so that count - index is the number of items behind the gap: removing index 1
  // of 5 moves 3 pointers.
  --count;
  std::memmove(items + index, items + index + 1, sizeof(void*) * std::size_t(count - index));
}

void TNSCollection::remove(void* item) {
  ccIndex i = indexOf(item);
  if (i >= 0) atRemove(i);
}

void TNSCollection::removeAll() { count = 0; }

void TNSCollection::free(void* item) {
  // Must precede freeItem, as a sorted collection reads the item's key to find it. An item not
  // found is still freed.
  remove(item);
  freeItem(item);
}

void TNSCollection::freeAll() {
  for (ccIndex i = 0; i < count; ++i) freeItem(items[i]);
  count = 0;
}

void TNSCollection::atInsert(ccIndex index, void* item) {
  if (index < 0 || index > count) {
    error(coIndexError, index);
    return;
  }
  if (count == limit) {
    // With delta 0, or at maxCollectionSize, the limit stays as it was, and the check below
    // reports the overflow.
    setLimit(count + delta);
    if (count == limit) {  // a fixed collection, or it cannot grow any more
      error(coOverflow, index);
      return;
    }
  }
  std::memmove(items + index + 1, items + index, sizeof(void*) * std::size_t(count - index));
  items[index] = item;
  ++count;
}

void TNSCollection::atPut(ccIndex index, void* item) {
  if (index < 0 || index >= count) {
    error(coIndexError, index);
    return;
  }
  items[index] = item;
}

ccIndex TNSCollection::insert(void* item) {
  ccIndex at = count;
  atInsert(at, item);
  return at;
}

void TNSCollection::error(ccIndex code, ccIndex info) {
  std::fprintf(stderr, "collection %s (index %d of %d)\n",
               code == coOverflow ? "overflow" : "index out of range", info, count);
  // Gives exit status 213 for an index error and 214 for an overflow.
  std::exit(212 - code);
}

void* TNSCollection::firstThat(ccTestFunc test, void* arg) {
  for (ccIndex i = 0; i < count; ++i)
    if (test(items[i], arg)) return items[i];
  return nullptr;
}

void* TNSCollection::lastThat(ccTestFunc test, void* arg) {
  for (ccIndex i = count; i-- > 0;)
    if (test(items[i], arg)) return items[i];
  return nullptr;
}

void TNSCollection::forEach(ccAppFunc action, void* arg) {
  // The action must not remove items: the next one would slide into slot i and be skipped.
  for (ccIndex i = 0; i < count; ++i) action(items[i], arg);
}

void TNSCollection::pack() {
  ccIndex kept = 0;
  for (ccIndex i = 0; i < count; ++i)
    if (items[i]) items[kept++] = items[i];
  count = kept;
}

void TNSCollection::setLimit(ccIndex aLimit) {
  // A limit below count is raised to it, so shrinking loses no items.
  if (aLimit < count) aLimit = count;
  if (aLimit > maxCollectionSize) aLimit = maxCollectionSize;
  if (aLimit == limit) return;
  void** grown = nullptr;
  if (aLimit > 0) {
    // Allocated before the old array is deleted; if new throws, the collection is unchanged.
    grown = new void*[std::size_t(aLimit)];
    if (count > 0) std::memcpy(grown, items, sizeof(void*) * std::size_t(count));
  }
  delete[] items;
  items = grown;
  limit = aLimit;
}

void TNSCollection::freeItem(void*) {}

// Narrows lo..hi until they cross. For key 25 in 10, 20, 30, lo moves to 2, hi drops to 1, and
// index 2 is where 25 belongs.
Boolean TSortedCollection::search(void* key, ccIndex& index) {
  ccIndex lo = 0, hi = count - 1;
  Boolean found = False;
  while (lo <= hi) {
    ccIndex mid = (lo + hi) / 2;
    int c = compare(keyOf(items[mid]), key);
    if (c < 0) {
      lo = mid + 1;
    } else {
      // Going on to the left after a match finds the first of several equal keys: in 10, 20, 20,
      // 30 the key 20 gives index 1.
      hi = mid - 1;
      if (c == 0) {
        found = True;
        if (!duplicates) lo = mid;  // keys are unique: mid is the place
      }
    }
  }
  index = lo;
  return found;
}

ccIndex TSortedCollection::indexOf(void* item) {
  ccIndex i;
  // Without duplicates an equal key is enough, so the slot found may hold a different pointer with
  // the same key.
  if (!search(keyOf(item), i)) return -1;
  if (duplicates) {  // the equal keys follow each other: look for this very item among them
    while (i < count && items[i] != item && compare(keyOf(items[i]), keyOf(item)) == 0) ++i;
    if (i >= count || items[i] != item) return -1;
  }
  return i;
}

ccIndex TSortedCollection::insert(void* item) {
  ccIndex i;
  // A refused item is neither stored nor freed; it remains the caller's.
  if (search(keyOf(item), i) && !duplicates) return -1;
  if (duplicates)  // after the equal keys already present
    while (i < count && compare(keyOf(items[i]), keyOf(item)) == 0) ++i;
  atInsert(i, item);
  return i;
}

int TStringCollection::compare(void* key1, void* key2) {
  // strcmp compares as unsigned char, so bytes 0x80-0xFF sort after ASCII.
  return std::strcmp(static_cast<const char*>(key1), static_cast<const char*>(key2));
}

void TStringCollection::freeItem(void* item) { delete[] static_cast<char*>(item); }
