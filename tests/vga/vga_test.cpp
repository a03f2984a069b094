// The adapter model against the register protocol that the drawing routines rely on.
#include <gtest/gtest.h>

#include "support/png_frame.h"
#include <png.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "vga/vga.h"

namespace {

unsigned char gcRead(unsigned index) {
  outportb(0x3CE, (unsigned char)index);
  return inportb(0x3CF);
}
unsigned char seqRead(unsigned index) {
  outportb(0x3C4, (unsigned char)index);
  return inportb(0x3C5);
}

// One pixel the way the tutor's routine draws it: write mode 2 through a one-bit mask.
void putPixelMode2(int row, int col, int colour) {
  unsigned offset = (unsigned)row * 80u + (unsigned)col / 8u;
  outport(0x3CE, ((0x80u >> (col % 8)) << 8) | 8);
  outport(0x3CE, 0x0205);
  vga_read(offset);
  vga_write(offset, (unsigned char)colour);
  outport(0x3CE, 0xFF08);
  outport(0x3CE, 0x0005);
}

class Vga : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("QUIB_VIDEO", "none", 1);
    vga_presenter_close();
    vga_set_mode_12h();
  }
};

TEST_F(Vga, ModeDefaultsReadBack) {
  EXPECT_EQ(gcRead(0), 0);
  EXPECT_EQ(gcRead(1), 0);
  EXPECT_EQ(gcRead(3), 0);
  EXPECT_EQ(gcRead(5), 0);
  EXPECT_EQ(gcRead(7), 0x0F);
  EXPECT_EQ(gcRead(8), 0xFF);
  EXPECT_EQ(seqRead(2), 0x0F);
  // word form: index in the low byte, value in the high byte
  outport(0x3CE, 0x5A08);
  EXPECT_EQ(inportb(0x3CE), 8);
  EXPECT_EQ(gcRead(8), 0x5A);
  // registers hold only their implemented bits
  outport(0x3CE, 0xFF00);
  EXPECT_EQ(gcRead(0), 0x0F);
  outport(0x3C4, 0xF302);
  EXPECT_EQ(seqRead(2), 0x03);
}

TEST_F(Vga, WriteMode2PixelsLandOnTheirBits) {
  struct Case { int row, col; unsigned offset; unsigned char bit; };
  const Case cases[] = {{0, 7, 0, 0x01}, {0, 8, 1, 0x80}, {1, 0, 80, 0x80}, {479, 639, 38399, 0x01}};
  for (const Case& c : cases) {
    putPixelMode2(c.row, c.col, 0x0B);  // planes 0, 1 and 3
    EXPECT_EQ(vga_plane_byte(0, c.offset), c.bit) << c.row << "," << c.col;
    EXPECT_EQ(vga_plane_byte(1, c.offset), c.bit);
    EXPECT_EQ(vga_plane_byte(2, c.offset), 0);
    EXPECT_EQ(vga_plane_byte(3, c.offset), c.bit);
    EXPECT_EQ(vga_pixel(c.col, c.row), 0x0B);
  }
  // the other seven pixels of the byte come back from the latches untouched
  putPixelMode2(2, 1, 4);
  putPixelMode2(2, 2, 2);
  EXPECT_EQ(vga_pixel(1, 2), 4);
  EXPECT_EQ(vga_pixel(2, 2), 2);
  EXPECT_EQ(vga_pixel(0, 2), 0);
}

TEST_F(Vga, WriteMode0SetResetWithBitMaskAndMapMask) {
  putPixelMode2(0, 0, 0x0F);  // a pixel that the mask must protect
  outport(0x3CE, 0x0005);
  outport(0x3CE, 0x0600);  // set/reset colour 6
  outport(0x3CE, 0x0F01);  // all planes from set/reset
  outport(0x3CE, 0x0F08);  // right four pixels only
  vga_read(0);
  vga_write(0, 0x00);  // the value does not matter
  EXPECT_EQ(vga_pixel(0, 0), 15);
  for (int x = 4; x < 8; ++x) EXPECT_EQ(vga_pixel(x, 0), 6);
  // without the latch read the masked bits come from whatever the latches last held
  outport(0x3CE, 0xFF08);
  outport(0x3C4, 0x0102);  // plane 0 only
  outport(0x3CE, 0x0100);
  vga_read(1);
  vga_write(1, 0);
  EXPECT_EQ(vga_plane_byte(0, 1), 0xFF);
  EXPECT_EQ(vga_plane_byte(1, 1), 0x00);
  // enable set/reset off: the CPU byte itself goes to the planes, rotated
  outport(0x3C4, 0x0F02);
  outport(0x3CE, 0x0001);
  outport(0x3CE, 0x0203);  // rotate by two
  vga_write(2, 0x81);
  for (int p = 0; p < 4; ++p) EXPECT_EQ(vga_plane_byte(p, 2), 0x60);
}

TEST_F(Vga, LogicalFunctionsCombineWithTheLatches) {
  struct Case { unsigned char function; unsigned char expect; };
  const Case cases[] = {{0x00, 0x0F}, {0x08, 0x0C}, {0x10, 0x3F}, {0x18, 0x33}};
  for (const Case& c : cases) {
    vga_set_mode_12h();
    outport(0x3CE, 0xFF08);
    vga_write(5, 0x3C);  // planes hold 0x3C as the old value
    vga_read(5);
    outport(0x3CE, (unsigned)c.function << 8 | 3);
    vga_write(5, 0x0F);
    EXPECT_EQ(vga_plane_byte(2, 5), c.expect) << int(c.function);
  }
}

TEST_F(Vga, WriteModes1And3) {
  outport(0x3CE, 0x0200);
  outport(0x3CE, 0x0F01);
  vga_write(10, 0);  // colour 2 across the byte
  outport(0x3CE, 0x0001);
  outport(0x3CE, 0x0105);  // write mode 1: latches copied
  vga_read(10);
  vga_write(20, 0x00);
  for (int x = 0; x < 8; ++x) EXPECT_EQ(vga_pixel(160 + x, 0), 2);
  outport(0x3CE, 0x0305);  // write mode 3: set/reset colour through (rotated data & bit mask)
  outport(0x3CE, 0x0900);
  vga_read(30);
  vga_write(30, 0xC0);
  EXPECT_EQ(vga_pixel(240, 0), 9);
  EXPECT_EQ(vga_pixel(241, 0), 9);
  EXPECT_EQ(vga_pixel(242, 0), 0);
}

TEST_F(Vga, ReadModesAndLatches) {
  putPixelMode2(0, 0, 5);
  putPixelMode2(0, 3, 5);
  putPixelMode2(0, 4, 7);
  outport(0x3CE, 0x0204);  // read map 2
  EXPECT_EQ(vga_read(0), 0x98);
  EXPECT_EQ(vga_latch(0), 0x98);
  EXPECT_EQ(vga_latch(1), 0x08);
  outport(0x3CE, 0x0805);  // read mode 1
  outport(0x3CE, 0x0502);  // compare with colour 5
  EXPECT_EQ(vga_read(0), 0x90);
  outport(0x3CE, 0x0507);  // don't care about planes 1 and 3: 7 matches too
  EXPECT_EQ(vga_read(0), 0x98);
}

TEST_F(Vga, AccessOutsideTheWindowIsRefused) {
  outport(0x3CE, 0xFF08);
  vga_read(0xFFFF);
  vga_write(0xFFFF, 0xAA);
  EXPECT_EQ(vga_plane_byte(0, 0xFFFF), 0xAA);
  vga_read(0xFFFF);
  vga_write(0x10000, 0x55);
  vga_write(0xFFFFFFFFu, 0x55);
  EXPECT_EQ(vga_read(0x10000), 0xFF);
  EXPECT_EQ(vga_latch(0), 0xAA);  // the refused read left the latches alone
  EXPECT_EQ(vga_plane_byte(0, 0), 0);
  EXPECT_EQ(vga_pixel(640, 0), -1);
  EXPECT_EQ(vga_pixel(0, -1), -1);
}

TEST_F(Vga, DacAndAttributeMapping) {
  struct Case { int pixel; unsigned long rgb; };
  const Case standard[] = {{0, 0x000000}, {1, 0x0000AA}, {6, 0xAA5500}, {7, 0xAAAAAA},
                           {8, 0x555555}, {12, 0xFF5555}, {14, 0xFFFF55}, {15, 0xFFFFFF}};
  for (const Case& c : standard) {
    putPixelMode2(0, c.pixel, c.pixel);
    EXPECT_EQ(vga_pixel_rgb(c.pixel, 0), c.rgb) << c.pixel;
  }
  EXPECT_EQ(vga_attribute(6), 20);
  EXPECT_EQ(vga_attribute(8), 56);
  // register 6 is not what pixel 6 shows; register 20 is
  outportb(0x3C8, 6);
  outportb(0x3C9, 63); outportb(0x3C9, 0); outportb(0x3C9, 0);
  outportb(0x3C9, 0xFF); outportb(0x3C9, 1); outportb(0x3C9, 2);  // on to register 7, six bits
  EXPECT_EQ(vga_pixel_rgb(6, 0), 0xAA5500u);
  EXPECT_EQ(inportb(0x3C8), 8);
  outportb(0x3C7, 6);
  EXPECT_EQ(inportb(0x3C7), 3);
  EXPECT_EQ(inportb(0x3C9), 63);
  EXPECT_EQ(inportb(0x3C9), 0);
  EXPECT_EQ(inportb(0x3C9), 0);
  EXPECT_EQ(inportb(0x3C9), 0x3F);
  EXPECT_EQ(inportb(0x3C9), 1);
  EXPECT_EQ(vga_pixel_rgb(7, 0), 0xFF0408u);
}

TEST_F(Vga, InterruptFlag) {
  EXPECT_TRUE(vga_interrupts_enabled());
  disable();
  EXPECT_FALSE(vga_interrupts_enabled());
  enable();
  EXPECT_TRUE(vga_interrupts_enabled());
}

TEST(VgaPresenter, PngFrameHoldsThePixels) {
  const char* base = getenv("TMPDIR");
  std::string templ = std::string(base && *base ? base : "/tmp") + "/vgapngXXXXXX";
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  ASSERT_NE(mkdtemp(buf.data()), nullptr);
  std::string file = std::string(buf.data()) + "/frame.png";
  setenv("QUIB_VIDEO", ("png:" + file).c_str(), 1);
  vga_presenter_close();
  vga_set_mode_12h();
  putPixelMode2(10, 20, 14);
  vga_present();
  vga_presenter_close();
  setenv("QUIB_VIDEO", "none", 1);

  const PngFrame frame = readPngFrame(file);
  ASSERT_TRUE(frame.ok);
  EXPECT_EQ(frame.width, 640u);
  EXPECT_EQ(frame.height, 480u);
  const unsigned char* p = frame.at(20, 10);
  EXPECT_EQ(p[0], 0xFF);
  EXPECT_EQ(p[1], 0xFF);
  EXPECT_EQ(p[2], 0x55);
  EXPECT_EQ(frame.at(0, 0)[0], 0);
  std::remove(file.c_str());
  rmdir(buf.data());
}

}  // namespace
