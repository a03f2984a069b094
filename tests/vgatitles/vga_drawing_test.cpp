// One pixel and the filled box, read back from the planes and the registers.
#include <gtest/gtest.h>

#include "course/text_pager.h"
#include "course/vga_titles.h"
#include "vga_fixtures.h"

namespace {

class VgaDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override { freshVga(); }
  TTextPager pager;
};

// The byte that holds a pixel in every plane, as a colour: bit b of the result from plane b.
int planesAt(unsigned offset, unsigned char bit) {
  int v = 0;
  for (int p = 0; p < 4; ++p) v |= (vga_plane_byte(p, offset) & bit) ? 1 << p : 0;
  return v;
}

TEST_F(VgaDrawingTest, PutPixelSetsOneBitInEachPlaneOfItsByte) {
  struct Case {
    short row, column;
    unsigned offset;
    unsigned char bit;
  };
  const Case cases[] = {{0, 7, 0, 0x01}, {0, 8, 1, 0x80}, {1, 0, 80, 0x80}, {479, 639, 38399, 0x01}};
  for (const Case& t : cases) {
    SCOPED_TRACE(testing::Message() << t.row << "," << t.column);
    freshVga();
    vgaPutPixel(t.row, t.column, 0x0A);
    EXPECT_EQ(planesAt(t.offset, t.bit), 0x0A);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(vga_plane_byte(p, t.offset) & ~t.bit, 0) << "plane " << p;
  }
}

TEST_F(VgaDrawingTest, PutPixelKeepsTheOtherPixelsOfItsByte) {
  for (short c = 0; c < 8; ++c) vgaPutPixel(3, c, 5);
  vgaPutPixel(3, 4, 12);
  for (int c = 0; c < 8; ++c) EXPECT_EQ(vga_pixel(c, 3), c == 4 ? 12 : 5) << c;
}

TEST_F(VgaDrawingTest, PutPixelGivesBackBitMaskAndModeAndEnablesInterrupts) {
  setGcRegister(8, 0x3C);
  setGcRegister(5, 0x08);
  disable();
  vgaPutPixel(10, 10, 7);
  EXPECT_EQ(gcRegister(8), 0x3Cu);
  EXPECT_EQ(gcRegister(5), 0x08u);
  EXPECT_TRUE(vga_interrupts_enabled());
  EXPECT_EQ(vga_pixel(10, 10), 7);
}

TEST_F(VgaDrawingTest, PixelsOffTheScreenAreSkipped) {
  const auto before = planesSnapshot();
  for (auto [r, c] : {std::pair{-1, 0}, {480, 0}, {0, 640}, {0, -1}, {819, 0}, {-32768, -32768}})
    vgaPutPixel(short(r), short(c), 15);
  EXPECT_EQ(planesSnapshot(), before);
}

TEST_F(VgaDrawingTest, FillBoxEdgeMasks) {
  struct Case {
    short left, right;
    std::vector<std::pair<unsigned, unsigned char>> bytes;  // byte in the row, mask written
  };
  const Case cases[] = {
      {316, 320, {{39, 0x0F}, {40, 0x80}}},
      {8, 15, {{1, 0xFF}}},
      {9, 10, {{1, 0x60}}},
      {3, 20, {{0, 0x1F}, {1, 0xFF}, {2, 0xF8}}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(testing::Message() << t.left << ".." << t.right);
    freshVga();
    // Rows 4 to 7 in colour 3 first, so that what the masks leave out shows as 3.
    pager.vgaFillBox(4, 0, 7, 639, 3);
    pager.vgaFillBox(5, t.left, 6, t.right, 12);
    for (int row = 4; row <= 7; ++row)
      for (unsigned b = 0; b < 80; ++b) {
        unsigned char mask = 0;
        for (auto [byte, m] : t.bytes)
          if (byte == b && (row == 5 || row == 6)) mask = m;
        const unsigned offset = unsigned(row) * 80 + b;
        // Colour 12 is planes 2 and 3, colour 3 planes 0 and 1.
        EXPECT_EQ(vga_plane_byte(0, offset), (unsigned char)~mask) << row << ":" << b;
        EXPECT_EQ(vga_plane_byte(2, offset), mask) << row << ":" << b;
      }
  }
}

TEST_F(VgaDrawingTest, FillBoxGivesBackItsRegistersAndLeavesSetResetHoldingTheColour) {
  setGcRegister(0, 0x02);
  setGcRegister(1, 0x03);
  setGcRegister(8, 0x5A);
  setGcRegister(5, 0x08);
  setMapMask(0x05);
  disable();
  pager.vgaFillBox(0, 0, 1, 15, 9);
  EXPECT_EQ(gcRegister(8), 0x5Au);
  EXPECT_EQ(gcRegister(5), 0x08u);
  EXPECT_EQ(gcRegister(1), 0x03u);
  EXPECT_EQ(gcRegister(0), 9u);
  EXPECT_EQ(mapMask(), 0x05u);
  EXPECT_TRUE(vga_interrupts_enabled());
  // All four planes were written although the Map Mask before held only two.
  EXPECT_EQ(countColour(0, 0, 1, 15, 9), 32);
}

TEST_F(VgaDrawingTest, FillBoxCutsWhatLiesOffTheScreen) {
  const auto before = planesSnapshot();
  pager.vgaFillBox(-5, -20, 2, 700, 6);
  pager.vgaFillBox(470, 630, 600, 2000, 6);
  pager.vgaFillBox(500, 0, 600, 10, 6);  // wholly below the screen
  auto after = planesSnapshot();
  // Memory past the last row (byte 38400 on) is untouched.
  for (int p = 0; p < 4; ++p)
    for (unsigned o = 38400; o < VGA_PLANE_SIZE; ++o)
      ASSERT_EQ(after[p * VGA_PLANE_SIZE + o], before[p * VGA_PLANE_SIZE + o]) << p << ":" << o;
  EXPECT_EQ(countColour(0, 0, 2, 639, 6), 3 * 640);
  EXPECT_EQ(countColour(3, 0, 469, 639, 6), 0);
  EXPECT_EQ(countColour(470, 630, 479, 639, 6), 100);
  EXPECT_EQ(countColour(470, 0, 479, 629, 6), 0);
}

}  // namespace
