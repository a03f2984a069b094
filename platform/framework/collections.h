// Collections of pointers: a growable array (TNSCollection, TCollection), one kept in the order of
// a comparison (TSortedCollection), and one of heap strings in byte order (TStringCollection).
#pragma once
#include "tvtypes.h"
#include "views.h"

using ccIndex = int;
using ccTestFunc = Boolean (*)(void* item, void* arg);
using ccAppFunc = void (*)(void* item, void* arg);

// Error codes handed to TNSCollection::error.
constexpr ccIndex coIndexError = -1;  // an index outside 0..count-1 (0..count for an insert)
constexpr ccIndex coOverflow = -2;    // the collection cannot grow to the size asked for

// The largest number of items a collection holds.
constexpr ccIndex maxCollectionSize = 16380;

// An array of item pointers with count items in room for limit; it grows by delta items
// when full (a delta of 0 makes it fixed). Freeing an item is freeItem's business; this class
// does not know what the items are and frees nothing by itself.
class TNSCollection : public TObject {
 public:
  TNSCollection(ccIndex aLimit, ccIndex aDelta);
  ~TNSCollection() override;
  // Frees the items when shouldDelete is set (else just forgets them) and the array.
  void shutDown() override;

  void* at(ccIndex index);
  virtual ccIndex indexOf(void* item);

  void atFree(ccIndex index);    // removes the item at index and frees it
  void atRemove(ccIndex index);  // removes the item at index without freeing it
  void remove(void* item);       // atRemove(indexOf(item))
  void removeAll();              // forgets every item
  void free(void* item);         // remove(item), then freeItem(item)
  void freeAll();                // frees every item, then forgets them

  void atInsert(ccIndex index, void* item);
  void atPut(ccIndex index, void* item);
  virtual ccIndex insert(void* item);  // at the end; returns the index

  // Called with coIndexError or coOverflow; the default reports the fault and ends the program,
  // as the faults are the caller's programming errors.
  virtual void error(ccIndex code, ccIndex info);

  void* firstThat(ccTestFunc test, void* arg);
  void* lastThat(ccTestFunc test, void* arg);
  void forEach(ccAppFunc action, void* arg);

  void pack();                     // drops null items
  virtual void setLimit(ccIndex aLimit);

  ccIndex getCount() const { return count; }

  void** items = nullptr;
  ccIndex count = 0;
  ccIndex limit = 0;
  ccIndex delta = 0;
  Boolean shouldDelete = True;

 protected:
  TNSCollection() = default;

 protected:
  virtual void freeItem(void* item);  // does nothing here: the items are untyped
};

class TCollection : public TNSCollection {
 public:
  TCollection(ccIndex aLimit, ccIndex aDelta) : TNSCollection(aLimit, aDelta) {}
};

// Kept sorted by compare(keyOf(a), keyOf(b)); search finds a key by bisection. With duplicates
// False an insert of a key already present is refused (returns -1); with True it goes after the
// equal keys.
class TSortedCollection : public TCollection {
 public:
  TSortedCollection(ccIndex aLimit, ccIndex aDelta) : TCollection(aLimit, aDelta) {}

  // True when key is present: index is its first position; else False and index is where the
  // key would go.
  virtual Boolean search(void* key, ccIndex& index);
  ccIndex indexOf(void* item) override;
  ccIndex insert(void* item) override;
  virtual void* keyOf(void* item) { return item; }

  Boolean duplicates = False;

 protected:
  virtual int compare(void* key1, void* key2) = 0;
};

using TNSSortedCollection = TSortedCollection;

// NUL-terminated strings made by newStr, ordered byte by byte as unsigned bytes (strcmp order),
// so GB2312 texts sort by their codes. Freeing an item deletes its string; strings still held
// when the collection is deleted without destroy (one on the stack) are deleted with it.
class TStringCollection : public TSortedCollection {
 public:
  TStringCollection(ccIndex aLimit, ccIndex aDelta) : TSortedCollection(aLimit, aDelta) {}
  ~TStringCollection() override {
    if (shouldDelete) freeAll();
  }

 protected:
  int compare(void* key1, void* key2) override;
  void freeItem(void* item) override;
};
