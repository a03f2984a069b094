// The order in which the pixel and box routines talk to the graphics controller, the sequencer
// and display memory. The binary is linked with the port, memory and interrupt calls wrapped, so
// every access the routines make is written down as it happens.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "course/text_pager.h"
#include "course/vga_titles.h"
#include "vga_fixtures.h"

namespace {
bool tracing = false;
std::vector<std::string> trace;

void note(const char* format, unsigned a, unsigned b = 0) {
  if (!tracing) return;
  char s[32];
  std::snprintf(s, sizeof s, format, a, b);
  trace.push_back(s);
}
}  // namespace

extern "C" {
void __real_outportb(unsigned port, unsigned char value);
void __real_outport(unsigned port, unsigned value);
unsigned char __real_inportb(unsigned port);
unsigned char __real_vga_read(unsigned offset);
void __real_vga_write(unsigned offset, unsigned char value);
void __real_disable(void);
void __real_enable(void);

void __wrap_outportb(unsigned port, unsigned char value) {
  note("outb %X %02X", port, value);
  __real_outportb(port, value);
}
void __wrap_outport(unsigned port, unsigned value) {
  note("outw %X %04X", port, value);
  __real_outport(port, value);
}
unsigned char __wrap_inportb(unsigned port) {
  const unsigned char v = __real_inportb(port);
  note("inb %X = %02X", port, v);
  return v;
}
unsigned char __wrap_vga_read(unsigned offset) {
  note("read %u", offset);
  return __real_vga_read(offset);
}
void __wrap_vga_write(unsigned offset, unsigned char value) {
  note("write %u = %02X", offset, value);
  __real_vga_write(offset, value);
}
void __wrap_disable(void) {
  note("cli", 0);
  __real_disable();
}
void __wrap_enable(void) {
  note("sti", 0);
  __real_enable();
}
}

namespace {

class VgaPortsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    freshVga();
    setGcRegister(1, 0x03);  // Enable Set/Reset
    setGcRegister(5, 0x08);  // Mode
    setGcRegister(8, 0x5A);  // Bit Mask
    setMapMask(0x05);
    trace.clear();
    tracing = true;
  }
  void TearDown() override { tracing = false; }
  TTextPager pager;
};

TEST_F(VgaPortsTest, PutPixelSavesProgramsWritesAndRestoresInThisOrder) {
  vgaPutPixel(1, 9, 0x0C);
  const std::vector<std::string> expected = {
      "cli",
      "outb 3CE 08", "inb 3CF = 5A",  // Bit Mask saved
      "outb 3CE 05", "inb 3CF = 08",  // Mode saved
      "outw 3CE 4008",                 // Bit Mask: column 9 is bit 6 of byte 81
      "outw 3CE 0205",                 // write mode 2
      "read 81", "write 81 = 0C",
      "outw 3CE 5A08", "outw 3CE 0805",
      "sti",
  };
  EXPECT_EQ(trace, expected);
}

TEST_F(VgaPortsTest, FillBoxSavesProgramsFillsAndRestoresInThisOrder) {
  pager.vgaFillBox(2, 9, 3, 17, 6);
  // The value written to each byte does not matter (Set/Reset supplies the planes).
  for (auto& t : trace)
    if (t.rfind("write ", 0) == 0) t = t.substr(0, t.find(" ="));
  const std::vector<std::string> expected = {
      "cli",
      "outb 3CE 01", "inb 3CF = 03",  // Enable Set/Reset saved
      "outb 3CE 08", "inb 3CF = 5A",  // Bit Mask saved
      "outb 3CE 05", "inb 3CF = 08",  // Mode saved
      "outb 3C4 02", "inb 3C5 = 05",  // Map Mask saved
      "outw 3CE 0005", "outw 3CE 0600", "outw 3CE 0F01", "outw 3C4 0F02",
      // rows 2 and 3, bytes 1 and 2 of each: columns 9 to 15, then 16 and 17
      "outw 3CE 7F08", "read 161", "write 161", "outw 3CE C008", "read 162", "write 162",
      "outw 3CE 7F08", "read 241", "write 241", "outw 3CE C008", "read 242", "write 242",
      "outw 3CE 5A08", "outw 3CE 0805", "outw 3CE 0301", "outw 3CE 0600", "outw 3C4 0502",
      "sti",
  };
  EXPECT_EQ(trace, expected);
}

}  // namespace
