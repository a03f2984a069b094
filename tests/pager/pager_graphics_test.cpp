// The pager in graphics mode: the title block in the VGA frame, as the picture presenter writes
// it, and a title too wide for the screen.
#include <png.h>

#include "course/vga_titles.h"
#include "pager_fixture.h"
#include "support/png_frame.h"
#include "vga_fixtures.h"

namespace {

// One character whose record holds its top row and its left column (0xB0 0xA1), and one that
// is a full square (0xB0 0xA2).
GlyphPixels cornerGlyph(int n) {
  GlyphPixels p;
  if (n == 1410)
    for (int i = 0; i < 24; ++i) p.push_back({0, i}), p.push_back({i, 0});
  if (n == 1411)
    for (int r = 0; r < 24; ++r)
      for (int c = 0; c < 24; ++c) p.push_back({r, c});
  return p;
}

// The frame of the window presenter, 640 x 480 or not ok.
PngFrame readPng(const std::string& path) {
  PngFrame f = readPngFrame(path);
  f.ok = f.ok && f.width == 640 && f.height == 480;
  return f;
}

constexpr unsigned long kBrown = 0xAA5500, kWhite = 0xFFFFFF, kMagenta = 0xAA00AA,
                        kLightMagenta = 0xFF55FF, kBlack = 0;

class PagerGraphicsTest : public PagerTest {
 protected:
  void SetUp() override {
    PagerTest::SetUp();
    writeFont(dir.file("font.fon"), 1412, cornerGlyph);
    fontFilePath = fontPath.c_str();
    freshVga("png:" + framePath);
    graphicsMode = 1;
  }
  void TearDown() override {
    fontFilePath = "\\Quib\\Book\\boy24s.fon";
    freshVga();
    PagerTest::TearDown();
  }
  TempDir dir;
  std::string fontPath = dir.file("font.fon");
  std::string framePath = dir.file("frame.png");
};

TEST_F(PagerGraphicsTest, EveryPageShowsTheTitleBlockInTheFrame) {
  // One character, 2 bytes: w = 32, x = 304.
  auto checkFrame = [this](ScriptedConsole& c) {
    const PngFrame f = readPng(framePath);
    ASSERT_TRUE(f.ok) << "no picture written";
    // The box: rows 33 to 45, columns 300 to 336.
    EXPECT_EQ(f.color(300, 33), kBrown);
    EXPECT_EQ(f.color(336, 45), kBrown);
    EXPECT_EQ(f.color(320, 40), kBrown);
    EXPECT_EQ(f.color(299, 40), kBlack);
    EXPECT_EQ(f.color(337, 40), kBlack);
    EXPECT_EQ(f.color(320, 46), kBlack);
    // The white pass at (21, 304), the magenta one a pixel down and right over it.
    EXPECT_EQ(f.color(304, 21), kWhite);
    EXPECT_EQ(f.color(327, 21), kWhite);
    EXPECT_EQ(f.color(304, 30), kWhite);
    EXPECT_EQ(f.color(305, 22), kMagenta);
    EXPECT_EQ(f.color(328, 22), kMagenta);
    EXPECT_EQ(f.color(305, 45), kMagenta);
    EXPECT_EQ(f.color(304, 20), kBlack);
    // The two lines, columns 5 to 634 of rows 51 and 53.
    for (int y : {51, 53}) {
      EXPECT_EQ(f.color(5, y), kLightMagenta);
      EXPECT_EQ(f.color(634, y), kLightMagenta);
      EXPECT_EQ(f.color(4, y), kBlack);
      EXPECT_EQ(f.color(635, y), kBlack);
    }
    EXPECT_EQ(f.color(320, 52), kBlack);
    // The text screen's page is there as in text mode.
    EXPECT_TRUE(rowText(2, 1, 80) == std::string(80, ' '));
    EXPECT_EQ(rowText(5, 10, 5), "line ");
    std::remove(framePath.c_str());
    c.pushKey(kEnter);
  };
  step(checkFrame);
  step(checkFrame);  // page 2 presents the title again
  keys({kEnter});
  EXPECT_EQ(page(lines(1, 21), "\xb0\xa1"), 0);
}

TEST_F(PagerGraphicsTest, PagesWithoutTextStillCarryTheTitleBlock) {
  // An empty text, and the empty page that follows a page-end code on the last line. Between
  // pages the test blacks out the display, so each page must draw its block afresh.
  auto blockThere = [](int page) {
    return [page](ScriptedConsole& c) {
      EXPECT_EQ(vga_pixel(320, 40), 6) << "page " << page;
      EXPECT_EQ(vga_pixel(304, 21), 15) << "page " << page;
      EXPECT_EQ(vga_pixel(305, 45), 5) << "page " << page;
      EXPECT_EQ(vga_pixel(5, 51), 13) << "page " << page;
      EXPECT_EQ(vga_pixel(634, 53), 13) << "page " << page;
      TTextPager().vgaFillBox(0, 0, 479, 639, 0);
      c.pushKey(kPgDn);
    };
  };
  step(blockThere(1));
  EXPECT_EQ(page("", "\xb0\xa1"), 0);
  step(blockThere(1));
  step([&](ScriptedConsole& c) {
    EXPECT_EQ(rowText(5, 10, 4), "    ") << "the empty page";
    blockThere(2)(c);
  });
  EXPECT_EQ(page("last'N\n", "\xb0\xa1"), 0);
}

TEST_F(PagerGraphicsTest, TitleWiderThanTheScreenIsCutAtItsEdges) {
  // 42 bytes: w = 672, x = -16; the box runs from -20 to 672, the characters from -16 on.
  const std::string title = "\xb0\xa1" + std::string(40, '\xa1');
  const auto before = planesSnapshot();
  step([&](ScriptedConsole& c) {
    const auto after = planesSnapshot();
    for (int p = 0; p < 4; ++p)
      for (unsigned o = 38400; o < VGA_PLANE_SIZE; ++o)
        ASSERT_EQ(after[p * VGA_PLANE_SIZE + o], before[p * VGA_PLANE_SIZE + o]);
    EXPECT_EQ(vga_pixel(0, 40), 6);
    EXPECT_EQ(vga_pixel(639, 40), 6);
    // The first character starts at column -16: its top rows reach column 0, its left column
    // lies off the screen.
    EXPECT_EQ(vga_pixel(0, 21), 15);
    EXPECT_EQ(vga_pixel(0, 22), 5);
    EXPECT_EQ(vga_pixel(0, 30), 0);
    c.pushKey(kEsc);
  });
  EXPECT_EQ(page("text", title), 283);
}

TEST_F(PagerGraphicsTest, TheNextTopicsTitleLooksAsIfDrawnOnAFreshScreen) {
  // A wide title of squares, then a one-character title: nothing of the first may show.
  const std::string first = "\xb0\xa2\xb0\xa2\xb0\xa2\xb0\xa2\xb0\xa2";
  const std::string second = "\xb0\xa1";
  auto readFrame = [this](PngFrame& into) {
    return [this, &into](ScriptedConsole& c) {
      into = readPng(framePath);
      c.pushKey(kEnter);
    };
  };
  PngFrame afterFirst, drawnSecond, freshSecond;
  step(readFrame(afterFirst));
  EXPECT_EQ(page("text", first), 0);
  step(readFrame(drawnSecond));
  EXPECT_EQ(page("text", second), 0);
  freshVga("png:" + framePath);
  step(readFrame(freshSecond));
  EXPECT_EQ(page("text", second), 0);
  ASSERT_TRUE(afterFirst.ok && drawnSecond.ok && freshSecond.ok);
  EXPECT_EQ(afterFirst.color(250, 30), kMagenta);  // a square of the first title
  int differing = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (drawnSecond.color(x, y) != freshSecond.color(x, y)) ++differing;
  EXPECT_EQ(differing, 0) << "pixels of the first title still show";
}

}  // namespace
