// Collections: growth, removal, freeing, and the byte order of string collections.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/collections.h"

namespace {

// These tests pin down how collections store pointers: when the array grows, where an item lands,
// and who frees it. Plain collections keep insertion order and hold addresses of local ints, while
// string collections place each newStr copy by its bytes. This helper copies the strings out in
// index order, so a whole collection can be compared with a list in one step. The last two tests
// use a counting subclass to tell removing an item from freeing it.
std::vector<std::string> texts(TNSCollection& c) {
  std::vector<std::string> out;
  for (ccIndex i = 0; i < c.getCount(); ++i) out.emplace_back(static_cast<const char*>(c.at(i)));
  return out;
}

// Counts the strings freed through freeItem.
class CountingStrings : public TStringCollection {
 public:
  using TStringCollection::TStringCollection;
  // Must point at a counter before anything is freed, because freeItem increments through it
  // without a check.
  int* freed = nullptr;

 protected:
  void freeItem(void* item) override {
    ++*freed;
    TStringCollection::freeItem(item);
  }
};

TEST(Collection, GrowsByDeltaAndKeepsInsertionOrder) {
  int a = 1, b = 2, c = 3, d = 4;
  TCollection coll(2, 3);
  EXPECT_EQ(coll.limit, 2);
  coll.insert(&a);
  coll.insert(&b);
  coll.insert(&d);  // the third item grows the array by delta
  EXPECT_EQ(coll.limit, 5);
  // Inserting at index 2 moves d to index 3, and the fourth item fits in the limit of 5 without
  // further growth.
  coll.atInsert(2, &c);
  ASSERT_EQ(coll.getCount(), 4);
  EXPECT_EQ(coll.at(0), &a);
  EXPECT_EQ(coll.at(2), &c);
  EXPECT_EQ(coll.at(3), &d);
  EXPECT_EQ(coll.indexOf(&d), 3);
  EXPECT_EQ(coll.indexOf(nullptr), -1);

  coll.atRemove(0);
  EXPECT_EQ(coll.at(0), &b);
  coll.remove(&c);
  EXPECT_EQ(coll.getCount(), 2);
  EXPECT_EQ(coll.at(1), &d);
  coll.removeAll();
  EXPECT_EQ(coll.getCount(), 0);
}

TEST(Collection, ForEachAndFirstThatVisitInOrder) {
  int v[] = {5, 8, 13, 21};
  TCollection coll(4, 0);
  for (int& x : v) coll.insert(&x);
  int sum = 0;
  // The second argument is handed through to the callback on every call, which lets a lambda
  // without captures add to sum: 5 + 8 + 13 + 21 = 47.
  coll.forEach([](void* item, void* arg) { *static_cast<int*>(arg) += *static_cast<int*>(item); },
               &sum);
  EXPECT_EQ(sum, 47);
  int limit = 10;
  auto above = [](void* item, void* arg) -> Boolean {
    return *static_cast<int*>(item) > *static_cast<int*>(arg);
  };
  // Above 10 lie 13 and 21, so the search from the front stops at index 2 and the one from the
  // back at index 3.
  EXPECT_EQ(coll.firstThat(above, &limit), &v[2]);
  EXPECT_EQ(coll.lastThat(above, &limit), &v[3]);
  limit = 100;
  EXPECT_EQ(coll.firstThat(above, &limit), nullptr);
}

TEST(Collection, IndexOutsideTheItemsIsAnError) {
  // The error ends the process, so each block runs in a child whose exit code and error text are
  // matched.
  EXPECT_EXIT(
      {
        TCollection coll(2, 2);
        coll.at(0);
      },
      testing::ExitedWithCode(213), "index out of range");
  EXPECT_EXIT(
      {
        int x = 0;
        TCollection fixed(1, 0);
        fixed.insert(&x);
        fixed.insert(&x);  // no room and no delta
      },
      testing::ExitedWithCode(214), "overflow");
}

TEST(StringCollection, SortsByUnsignedBytes) {
  TStringCollection coll(30, 5);
  // Inserted out of order: the two-digit prefixes give the record order back.
  for (const char* s : {"03\xd6\xb8\xd5\xeb", "10\xca\xfd\xd7\xe9", "01\xbc\xf2\xbd\xe9",
                        "02\xb1\xe4\xc1\xbf", "16end"})
    coll.insert(newStr(s));
  EXPECT_EQ(texts(coll), (std::vector<std::string>{"01\xbc\xf2\xbd\xe9", "02\xb1\xe4\xc1\xbf",
                                                    "03\xd6\xb8\xd5\xeb", "10\xca\xfd\xd7\xe9",
                                                    "16end"}));

  // High bytes (GB2312) sort after ASCII, as unsigned char, and a prefix before its extensions.
  TStringCollection bytes(4, 4);
  // As signed char, 0xb0 would be -80 and sort before "Z"; as unsigned it is 176 and comes last.
  for (const char* s : {"\xb0\xa1", "z", "Z", "za"}) bytes.insert(newStr(s));
  EXPECT_EQ(texts(bytes), (std::vector<std::string>{"Z", "z", "za", "\xb0\xa1"}));
  bytes.freeAll();
}

TEST(StringCollection, SearchAndDuplicates) {
  TStringCollection coll(4, 4);
  for (const char* s : {"b", "d", "f"}) coll.insert(newStr(s));
  ccIndex i = -1;
  char b[] = "b", c[] = "c", g[] = "g";
  // On a miss, search still sets i to the place where the text would be inserted: "c" belongs at
  // 1, between "b" and "d", and "g" at 3, past the end.
  EXPECT_TRUE(coll.search(b, i));
  EXPECT_EQ(i, 0);
  EXPECT_FALSE(coll.search(c, i));
  EXPECT_EQ(i, 1);
  EXPECT_FALSE(coll.search(g, i));
  EXPECT_EQ(i, 3);
  // indexOf finds a string by its text, not only by its pointer.
  EXPECT_EQ(coll.indexOf(const_cast<char*>("d")), 1);

  char* again = newStr("d");
  EXPECT_EQ(coll.insert(again), -1);  // refused: already present
  // A refused string still belongs to the caller, so it is deleted here.
  delete[] again;
  EXPECT_EQ(coll.getCount(), 3);

  coll.duplicates = True;
  char* dup = newStr("d");
  EXPECT_EQ(coll.insert(dup), 2);  // after the equal one
  EXPECT_EQ(coll.at(2), dup);
  // With two equal texts, indexOf tells them apart by pointer and gives 2, not the 1 of the older
  // "d".
  EXPECT_EQ(coll.indexOf(dup), 2);
  coll.freeAll();
}

TEST(StringCollection, DestroyAndAtFreeDeleteTheStringsRemoveDoesNot) {
  int freed = 0;
  auto* coll = new CountingStrings(4, 4);
  coll->freed = &freed;
  for (const char* s : {"a", "b", "c", "d"}) coll->insert(newStr(s));

  char* kept = static_cast<char*>(coll->at(1));
  // Removing hands "b" back to the caller, who deletes it at the end. The count then goes from 0
  // to 1 with atFree and to 3 when destroy frees "c" and "d".
  coll->atRemove(1);
  EXPECT_EQ(freed, 0);
  coll->atFree(0);  // "a"
  EXPECT_EQ(freed, 1);
  EXPECT_EQ(texts(*coll), (std::vector<std::string>{"c", "d"}));

  TObject::destroy(coll);  // frees the two left
  EXPECT_EQ(freed, 3);
  EXPECT_STREQ(kept, "b");
  delete[] kept;
}

TEST(StringCollection, ShouldDeleteOffForgetsWithoutFreeing) {
  int freed = 0;
  auto* coll = new CountingStrings(2, 2);
  coll->freed = &freed;
  char s[] = "static";
  coll->insert(s);
  // The item is a local array that must not be deleted, so the flag has to be cleared before
  // destroy runs.
  coll->shouldDelete = False;
  TObject::destroy(coll);
  EXPECT_EQ(freed, 0);
}

}  // namespace
