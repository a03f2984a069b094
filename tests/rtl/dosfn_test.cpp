// The far heap's figures and states, and Turbo C's random numbers.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "alloc.h"
#include "dos.h"
#include "rtl_farheap.h"

namespace {

// Checks the far heap as it stands and in states forced by rtl_farheap_pretend, then the random
// generator's sequence and range. The forced state outlives the call that sets it, so a test that
// uses it has to lift it again.
TEST(FarHeap, SoundHeapWalksToItsEndWithinSignedThirtyTwoBits) {
  ASSERT_EQ(farheapcheck(), _HEAPOK);
  farheapinfo hi{};
  hi.ptr = nullptr;
  long long total = (long long)farcoreleft();
  int blocks = 0, result;
  // The walk keeps its place in hi, starting from a null ptr. If the limit of 100 stops it, result
  // is still _HEAPOK and the check for _HEAPEND fails.
  while ((result = farheapwalk(&hi)) == _HEAPOK && blocks < 100) {
    ++blocks;
    if (!hi.in_use) total += (long long)hi.size;
  }
  EXPECT_EQ(result, _HEAPEND);
  EXPECT_GE(blocks, 1);
  EXPECT_GT(total, 0);
  EXPECT_LE(total, (long long)INT32_MAX);

  farheapinfo bad{};
  int stray = 0;
  bad.ptr = &stray;
  EXPECT_EQ(farheapwalk(&bad), _BADNODE);
}

TEST(FarHeap, PretendedStates) {
  farheapinfo hi{};
  rtl_farheap_pretend(_HEAPCORRUPT);
  EXPECT_EQ(farheapcheck(), _HEAPCORRUPT);
  EXPECT_EQ(farheapwalk(&hi), _HEAPCORRUPT);
  rtl_farheap_pretend(_HEAPEMPTY);
  EXPECT_EQ(farheapcheck(), _HEAPEMPTY);
  EXPECT_EQ(farheapwalk(&hi), _HEAPEMPTY);
  // Zero ends the pretence; otherwise later heap checks would still see _HEAPEMPTY.
  rtl_farheap_pretend(0);
  EXPECT_EQ(farheapcheck(), _HEAPOK);
}

TEST(Random, StaysInRange) {
  rtl_srand(1);
  // Turbo C's generator starts 346, 130, 10982 after seed 1
  EXPECT_EQ(rtl_rand(), 346);
  EXPECT_EQ(rtl_rand(), 130);
  EXPECT_EQ(rtl_rand(), 10982);
  for (int n : {1, 2, 7, 200, 500, 32767}) {
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
      int r = random(n);
      ASSERT_GE(r, 0) << n;
      ASSERT_LT(r, n) << n;
      seen.insert(r);
    }
    // With n = 200 each value is due about 100 times in 20000 draws; 32767 values could not all
    // appear.
    if (n <= 200) EXPECT_EQ((int)seen.size(), n) << "every value of random(" << n << ") comes up";
  }
  for (int i = 0; i < 20000; ++i) ASSERT_LE(rtl_rand(), 0x7FFF);
}

}  // namespace
