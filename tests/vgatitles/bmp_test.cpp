// 16-colour BMP pictures: rows bottom-up, nibbles, the row padding, odd widths, the two failures
// with their messages and key wait, a picture cut short and one that reaches past the screen.
#include <gtest/gtest.h>

#include <conio.h>

#include "course/vga_titles.h"
#include "rtl/rtl_console.h"
#include "terminal/console.h"
#include "vga_fixtures.h"

namespace {

class BmpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    term::setConsole(std::make_unique<term::HeadlessConsole>());
    rtl_console_attach_screen();
    while (kbhit()) getch();
    freshVga();
  }
  // Draws with a key waiting; returns the result, the output in out.
  short draw(short column, short row, const std::string& path, std::string& out) {
    rtl_key_inject(0x1E61);  // 'a'
    testing::internal::CaptureStdout();
    const short r = drawBmp16(column, row, path.c_str());
    out = testing::internal::GetCapturedStdout();
    keyLeft = kbhit();
    while (kbhit()) getch();
    return r;
  }
  TempDir dir;
  bool keyLeft = false;
};

std::vector<int> pixelsAt(int x, int y, int n) {
  std::vector<int> v;
  for (int i = 0; i < n; ++i) v.push_back(vga_pixel(x + i, y));
  return v;
}

TEST_F(BmpTest, RowsBottomUpEachReadToItsWidthAndThePaddingSkipped) {
  struct Case {
    std::vector<std::vector<int>> rows;
  };
  const Case cases[] = {
      // 5 pixels: 3 bytes read, 1 skipped; the padding byte 0xFF would show as colour 15.
      {{{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 1}}},
      // 8 pixels: 4 bytes, nothing skipped.
      {{{1, 2, 3, 4, 5, 6, 7, 8}, {9, 10, 11, 12, 13, 14, 1, 2}}},
      // 9 pixels: 5 bytes read, 3 skipped.
      {{{1, 2, 3, 4, 5, 6, 7, 8, 9}, {9, 8, 7, 6, 5, 4, 3, 2, 1}}},
  };
  for (const Case& t : cases) {
    const int width = int(t.rows[0].size());
    SCOPED_TRACE(width);
    freshVga();
    writeFile(dir.file("p.bmp"), bmp16(t.rows));
    std::string out;
    EXPECT_EQ(draw(30, 20, dir.file("p.bmp"), out), 0);
    EXPECT_EQ(out, "");
    for (std::size_t y = 0; y < t.rows.size(); ++y) {
      auto expect = t.rows[y];
      expect.push_back(0);  // nothing right of the picture: not the last low nibble, no padding
      EXPECT_EQ(pixelsAt(30, 20 + int(y), width + 1), expect) << "row " << y;
    }
    EXPECT_EQ(countColour(20 + int(t.rows.size()), 0, 479, 639, 0), (480 - 20 - int(t.rows.size())) * 640);
  }
}

TEST_F(BmpTest, FailuresWriteTheirMessageWaitForAKeyAndAnswer) {
  struct Case {
    const char* name;
    std::string bytes;  // empty: no file
    short result;
    const char* message;
  };
  const std::string picture = bmp16({{1, 2}});
  std::string noBM = picture;
  noBM[0] = 'X';
  const Case cases[] = {
      {"missing.bmp", "", -1, "Cannot Open file,Any key to contiue!"},
      {"deep.bmp", bmpHeader(2, 1, 24, 8) + std::string(8, '\x0f'), -2, "not 16 color BMPfile,Any key to continue!"},
      {"notbm.bmp", noBM, -2, "not 16 color BMPfile,Any key to continue!"},
      {"short.bmp", picture.substr(0, 53), -2, "not 16 color BMPfile,Any key to continue!"},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    const std::string path = dir.file(t.name);
    if (!t.bytes.empty()) writeFile(path, t.bytes);
    std::string out;
    EXPECT_EQ(draw(0, 0, path, out), t.result);
    EXPECT_EQ(out, std::string(t.message) + "\n" + path + "\n");
    EXPECT_FALSE(keyLeft) << "the key was not waited for";
    EXPECT_EQ(countColour(0, 0, 479, 639, 0), 640 * 480);
  }
}

TEST_F(BmpTest, PictureWhoseDataEndsEarlyKeepsWhatWasDrawn) {
  // Three rows of 8 pixels, the file cut after the first stored row (the bottom one) and two
  // bytes of the next.
  const std::string full = bmp16({{1, 1, 1, 1, 1, 1, 1, 1}, {2, 2, 2, 2, 2, 2, 2, 2}, {3, 3, 3, 3, 3, 3, 3, 3}});
  writeFile(dir.file("cut.bmp"), full.substr(0, full.size() - 6));
  std::string out;
  EXPECT_EQ(draw(0, 0, dir.file("cut.bmp"), out), 0);
  EXPECT_EQ(pixelsAt(0, 2, 8), std::vector<int>(8, 3));
  EXPECT_EQ(pixelsAt(0, 1, 8), (std::vector<int>{2, 2, 2, 2, 0, 0, 0, 0}));
  EXPECT_EQ(pixelsAt(0, 0, 8), std::vector<int>(8, 0));
}

TEST_F(BmpTest, PartsPastTheScreenAreCut) {
  std::vector<std::vector<int>> rows(4, std::vector<int>(16, 14));
  writeFile(dir.file("wide.bmp"), bmp16(rows));
  const auto before = planesSnapshot();
  std::string out;
  EXPECT_EQ(draw(632, 477, dir.file("wide.bmp"), out), 0);
  EXPECT_EQ(draw(-8, -2, dir.file("wide.bmp"), out), 0);
  const auto after = planesSnapshot();
  for (int p = 0; p < 4; ++p)
    for (unsigned o = 38400; o < VGA_PLANE_SIZE; ++o)
      ASSERT_EQ(after[p * VGA_PLANE_SIZE + o], before[p * VGA_PLANE_SIZE + o]);
  EXPECT_EQ(countColour(477, 632, 479, 639, 14), 24);
  EXPECT_EQ(countColour(478, 0, 479, 7, 14), 0) << "pixels past column 639 wrapped onto the next row";
  EXPECT_EQ(countColour(0, 0, 1, 7, 14), 16);
  EXPECT_EQ(countColour(0, 8, 479, 631, 14), 0);
}

}  // namespace
