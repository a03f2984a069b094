// Imvo on small pictures made by the test: where each stored pixel lands on the screen, what
// becomes of the palette, and that broken files end in a message or a clipped picture.
#include <sys/wait.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "graphics_fixture.h"

extern "C" {
void imvo_main(int argc, char* argv[]);
static int getchCalls;
int rtl_getch(void) {
  ++getchCalls;
  return 13;
}
// Imvo's own allocations. The one numbered refuseMalloc (from 1) gets no memory and reports
// what DAC register 1 holds at that moment, so a test sees how far Imvo had come.
static int mallocCalls, refuseMalloc;
void* imvo_malloc(size_t n) {
  if (++mallocCalls != refuseMalloc) return malloc(n);
  unsigned char r, g, b;
  vga_dac_get(1, &r, &g, &b);
  printf("[DAC 1: %u %u %u]", r, g, b);
  return nullptr;
}
}

namespace {

using Bytes = std::vector<uint8_t>;

void put16(Bytes& b, uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
void put32(Bytes& b, uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

// A BMP file: the two headers, the colour table, then the pixel data.
Bytes bmp(uint32_t width, uint32_t height, uint16_t bits, uint32_t compress, const Bytes& palette,
          const Bytes& pixels) {
  Bytes b;
  uint32_t off = 54 + (uint32_t)palette.size();
  put16(b, 0x4D42);
  put32(b, off + (uint32_t)pixels.size());
  put16(b, 0);
  put16(b, 0);
  put32(b, off);
  put32(b, 40);
  put32(b, width);
  put32(b, height);
  put16(b, 1);
  put16(b, bits);
  put32(b, compress);
  for (int i = 0; i < 5; ++i) put32(b, 0);
  b.insert(b.end(), palette.begin(), palette.end());
  b.insert(b.end(), pixels.begin(), pixels.end());
  return b;
}

// Entry n: blue n*4, green n*8, red n*16 (8-bit components).
Bytes palette(int n) {
  Bytes p;
  for (int i = 0; i < n; ++i) {
    p.push_back((uint8_t)(i * 4));
    p.push_back((uint8_t)(i * 8));
    p.push_back((uint8_t)(i * 16));
    p.push_back(0);
  }
  return p;
}

Bytes hex(const char* s) {
  Bytes b;
  for (; *s; ++s) {
    if (*s == ' ') continue;
    b.push_back((uint8_t)std::stoi(std::string(s, 2), nullptr, 16));
    ++s;
  }
  return b;
}

class Imvo : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    ASSERT_NE(getcwd(oldDir, sizeof oldDir), nullptr);
    ASSERT_EQ(chdir(drive.bgi().c_str()), 0);  // the driver is taken from the current directory
    getchCalls = 0;
    mallocCalls = refuseMalloc = 0;
  }
  void TearDown() override {
    ASSERT_EQ(chdir(oldDir), 0);
    GraphicsTest::TearDown();
  }
  std::string write(const Bytes& b, const char* name = "pic.bmp") {
    std::string path = drive.root() + "/" + name;
    std::ofstream(path, std::ios::binary).write((const char*)b.data(), (std::streamsize)b.size());
    return path;
  }
  void show(const std::string& path) {
    std::string p = path;
    char prog[] = "Imvo";
    char* argv[] = {prog, p.data(), nullptr};
    imvo_main(2, argv);
    EXPECT_EQ(getchCalls, 1);
  }
  // Runs Imvo in a child and gives its standard output and exit status.
  std::pair<std::string, int> runChild(int argc, std::string arg) {
    testing::internal::CaptureStdout();
    pid_t pid = fork();
    if (pid == 0) {
      char prog[] = "Imvo";
      char* argv[] = {prog, arg.data(), nullptr};
      imvo_main(argc, argv);
      fflush(stdout);
      _exit(99);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return {testing::internal::GetCapturedStdout(), WIFEXITED(status) ? WEXITSTATUS(status) : -1};
  }
  static int row(int y, int x) { return vga_pixel(x, y); }
  char oldDir[4096];
};

TEST_F(Imvo, OneBitRow) {
  show(write(bmp(8, 1, 1, 0, palette(2), hex("A5 00 00 00"))));
  const int want[8] = {1, 0, 1, 0, 0, 1, 0, 1};
  for (int x = 0; x < 8; ++x) EXPECT_EQ(row(479, x), want[x]) << x;
  EXPECT_EQ(count(1, 0, 0, 639, 478), count(1, 0, 0, 7, 7));  // only the "0" besides
}

TEST_F(Imvo, FourBitPictureThreeWideDrawsFourPixels) {
  show(write(bmp(3, 2, 4, 0, palette(16), hex("12 34 00 00  56 78 00 00"))));
  const int bottom[] = {1, 2, 3, 4, 0}, above[] = {5, 6, 7, 8, 0};
  for (int x = 0; x < 5; ++x) {
    EXPECT_EQ(row(479, x), bottom[x]) << x;
    EXPECT_EQ(row(478, x), above[x]) << x;
  }
}

TEST_F(Imvo, FullScreenFourBitPictureAndItsPalette) {
  Bytes pixels;
  for (int i = 0; i < 480; ++i)      // stored row i
    for (int b = 0; b < 320; ++b) {  // pixels 2b and 2b+1
      int c0 = (2 * b + i) % 16, c1 = (2 * b + 1 + i) % 16;
      pixels.push_back((uint8_t)(c0 << 4 | c1));
    }
  show(write(bmp(640, 480, 4, 0, palette(16), pixels)));
  int wrong = 0;
  for (int i = 0; i < 480; ++i)
    for (int x = 0; x < 640; ++x)
      if (!(i >= 472 && x < 8)) wrong += row(479 - i, x) != (x + i) % 16;
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(count(15, 0, 0, 7, 7), 0);  // the "0" over the picture
  for (int n = 0; n < 16; ++n) {
    unsigned char r, g, b;
    vga_dac_get(n, &r, &g, &b);
    EXPECT_EQ(r, (n * 16 & 0xFF) >> 2) << n;
    EXPECT_EQ(g, (n * 8) >> 2) << n;
    EXPECT_EQ(b, (n * 4) >> 2) << n;
  }
}

TEST_F(Imvo, SixteenColourPicturesKeepTheStandardColoursOfSixAndEightToFifteen) {
  // Every entry of the table white. Pixel values 6 and 8 to 15 show through DAC registers 20
  // and 56 to 63, which the table does not reach, so they keep the mode's own colours.
  Bytes white;
  for (int i = 0; i < 16; ++i) white.insert(white.end(), {0xFC, 0xFC, 0xFC, 0});
  show(write(bmp(16, 1, 4, 0, white, hex("01 23 45 67 89 AB CD EF"))));
  const unsigned long shown[16] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                   0xAA5500, 0xFFFFFF, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                   0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  for (int x = 0; x < 16; ++x) EXPECT_EQ(vga_pixel_rgb(x, 479), shown[x]) << x;
}

TEST_F(Imvo, HundredRowsFillTheBottomLinesOnly) {
  Bytes pixels(100 * 4, 0x99);
  show(write(bmp(8, 100, 4, 0, palette(16), pixels)));
  EXPECT_EQ(count(9), 8 * 100);
  EXPECT_EQ(count(9, 0, 380, 7, 479), 800);
}

TEST_F(Imvo, Rle8Stream) {
  show(write(bmp(16, 4, 8, 1, palette(16),
                 hex("03 05  00 00  00 02 05 01  00 05 0A 0B 0C 0D 0E 00  00 06 01 02 03 04 05 06  00 01"))));
  for (int x = 0; x < 3; ++x) EXPECT_EQ(row(479, x), 5);
  EXPECT_EQ(row(479, 3), 0);
  EXPECT_EQ(count(0, 0, 478, 639, 478), 640);
  const int line477[] = {0, 0, 0, 0, 0, 10, 11, 12, 13, 14, 1, 2, 3, 4, 5, 6, 0};
  for (int x = 0; x < 17; ++x) EXPECT_EQ(row(477, x), line477[x]) << x;
  EXPECT_GT(count(15, 0, 0, 55, 7), 0);  // "BI_RLE8"
}

TEST_F(Imvo, Rle4Streams) {
  show(write(bmp(16, 4, 4, 2, palette(16), hex("05 12  00 03 12 30  00 05 12 34 50 00  04 77  00 01"))));
  const int line479[] = {1, 2, 1, 2, 1, 1, 2, 3, 1, 2, 3, 4, 5, 7, 7, 7, 7, 0};
  for (int x = 0; x < 18; ++x) EXPECT_EQ(row(479, x), line479[x]) << x;
  EXPECT_GT(count(15, 0, 0, 55, 7), 0);  // "BI_RLE4"
}

TEST_F(Imvo, TwentyFourBitsUseTheBlueByteAndKeepThePalette) {
  show(write(bmp(2, 1, 24, 0, Bytes(), hex("03 FF FF  0C 00 00  00 00"))));
  EXPECT_EQ(row(479, 0), 3);
  EXPECT_EQ(row(479, 1), 12);
  EXPECT_EQ(vga_pixel_rgb(1, 479), 0xFF5555u);  // standard light red
}

TEST_F(Imvo, UnknownCompressionLeavesTheScreenEmpty) {
  show(write(bmp(8, 1, 4, 3, palette(16), hex("11 11 11 11"))));
  EXPECT_EQ(count(0), 640 * 480);
}

// Broken pictures: each must end normally, with whatever it draws on the screen.
TEST_F(Imvo, BrokenPicturesAreClippedAndEnd) {
  struct Case {
    const char* name;
    Bytes file;
  };
  Bytes bigRun = hex("00 02 FF 00");  // a move right to 255
  for (int i = 0; i < 4; ++i) bigRun.insert(bigRun.end(), {0xFF, 0x06});  // runs past the right edge
  bigRun.insert(bigRun.end(), {0x00, 0x00, 0x00, 0x02, 0x00, 0xFF, 0x00, 0x02, 0x00, 0xFF, 0x05, 0x04});
  Bytes tallRows(4 * 1000, 0x11);
  const Case cases[] = {
      {"empty file", Bytes()},
      {"shorter than its headers", hex("42 4D 00 00 00")},
      {"bit count 0", bmp(8, 2, 0, 0, Bytes(), hex("FF FF FF FF"))},
      {"bit count 16", bmp(8, 2, 16, 0, Bytes(), Bytes(64, 0xFF))},
      {"bit count 32", bmp(8, 2, 32, 0, Bytes(), Bytes(64, 0xFF))},
      {"bit count 255", bmp(8, 2, 255, 0, Bytes(), Bytes(64, 0xFF))},
      {"absurd height", bmp(8, 0xFFFFFFF0u, 4, 0, palette(16), tallRows)},
      {"width beyond the screen", bmp(5000, 2, 8, 0, palette(256), Bytes(10000, 0x0A))},
      {"pixel data past the end", bmp(8, 10, 4, 0, palette(16), hex("12"))},
      {"offset past the end", [] { Bytes b = bmp(8, 2, 4, 0, palette(16), Bytes(8, 0x22)); b[10] = 0xFF; b[11] = 0xFF; return b; }()},
      {"RLE8 off the screen", bmp(16, 4, 8, 1, palette(16), bigRun)},
      {"RLE8 ends in a pair", bmp(16, 4, 8, 1, palette(16), hex("03 05 07"))},
      {"RLE8 ends in a run", bmp(16, 4, 8, 1, palette(16), hex("00 09 01 02"))},
      {"RLE8 ends in a delta", bmp(16, 4, 8, 1, palette(16), hex("00 02 05"))},
      {"RLE4 off the top", bmp(16, 4, 4, 2, palette(16), hex("00 02 00 FF 00 02 00 FF 04 12 00 00 04 12"))},
      {"RLE4 ends in a run", bmp(16, 4, 4, 2, palette(16), hex("00 07 12"))},
  };
  for (const Case& c : cases) {
    getchCalls = 0;
    SCOPED_TRACE(c.name);
    show(write(c.file));
  }
  // the run off the right edge did not come back on the next line
  EXPECT_EQ(vga_pixel(0, 478), 0);
}

TEST_F(Imvo, RunsOffTheRightEdgeAreCut) {
  show(write(bmp(16, 4, 8, 1, palette(16), hex("00 02 FF 00  FF 06  FF 06  00 01"))));
  EXPECT_EQ(count(6, 255, 479, 639, 479), 639 - 255 + 1);
  EXPECT_EQ(count(6), 639 - 255 + 1);
}

TEST_F(Imvo, UsageMissingFileAndRowsTooLong) {
  auto [usage, usageStatus] = runChild(1, "");
  EXPECT_EQ(usage, "\xd3\xc3\xb7\xa8: Dulmo bmp\xce\xc4\xbc\xfe\xc3\xfb\n");  // 用法: Dulmo bmp文件名
  EXPECT_EQ(usageStatus, 0);
  auto [missing, missingStatus] = runChild(2, drive.root() + "/none.bmp");
  EXPECT_NE(missing.find("none.bmp"), std::string::npos);
  EXPECT_EQ(missingStatus, 1);
  // a stored row longer than the 16-bit row buffer is refused, not wrapped round
  auto [wide, wideStatus] = runChild(2, write(bmp(0x7FFFFFFF, 1, 24, 0, Bytes(), Bytes(16, 1))));
  EXPECT_NE(wide.find("pic.bmp"), std::string::npos);
  EXPECT_EQ(wideStatus, 1);
}

TEST_F(Imvo, NoMemoryForABufferEndsWithAMessage) {
  // The colour table is asked for first; the row buffer only after the palette is set from it.
  struct Case {
    int refused;
    const char* dacOne;
  };
  const Case cases[] = {
      {1, "[DAC 1: 0 0 42]"},  // the colour table: the mode's standard blue still
      {2, "[DAC 1: 4 2 1]"},   // the row buffer: entry 1 of the picture's table already loaded
  };
  const std::string path = write(bmp(8, 2, 4, 0, palette(16), Bytes(8, 0x11)));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refused);
    refuseMalloc = c.refused;
    auto [out, status] = runChild(2, path);
    EXPECT_EQ(out, std::string(c.dacOne) + "\xc4\xda\xb4\xe6\xb2\xbb\xb9\xbb: " + path + "\n");  // 内存不够
    EXPECT_EQ(status, 1);
  }
}

}  // namespace
