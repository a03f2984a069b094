// Large characters from the font file: record numbers, the glyph's layout and advance, scale,
// the underline marker and a font that cannot be read.
#include <gtest/gtest.h>

#include "course/text_pager.h"
#include "course/vga_titles.h"
#include "vga_fixtures.h"

namespace {

// Record n holds one pixel at glyph row n mod 24, column (n / 24) mod 24, so the pixel drawn
// tells which record was read; record 1 holds the whole top row and left column.
GlyphPixels numbered(int n) {
  if (n == 1) {
    GlyphPixels p;
    for (int i = 0; i < 24; ++i) p.push_back({0, i}), p.push_back({i, 0});
    return p;
  }
  return {{n % 24, (n / 24) % 24}};
}

constexpr int kRecords = 1411;  // up to the character 0xB0 0xA1

class BigTitleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    freshVga();
    writeFont(dir.file("font.fon"), kRecords, numbered);
    fontFilePath = fontPath.c_str();
  }
  void TearDown() override { fontFilePath = "\\Quib\\Book\\boy24s.fon"; }

  short title(short row, short column, const std::string& t, short colour = 15, short scale = 1) {
    return pager.drawBigTitle(row, column, t.c_str(), colour, scale);
  }

  TempDir dir;
  std::string fontPath = dir.file("font.fon");
  TTextPager pager;
};

TEST_F(BigTitleTest, RecordNumbersOfCharacters) {
  struct Case {
    std::string bytes;
    int record;
  };
  const Case cases[] = {{"\xa1\xa1", 0}, {"\xa1\xa3", 2}, {"\xa2\xa1", 94}, {"\xb0\xa1", 1410}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.record);
    freshVga();
    EXPECT_EQ(title(100, 200, t.bytes), 0);
    EXPECT_EQ(countColour(100, 200, 123, 223, 15), 1);
    EXPECT_EQ(vga_pixel(200 + (t.record / 24) % 24, 100 + t.record % 24), 15);
  }
}

TEST_F(BigTitleTest, RecordOffsetInTheFontFile) {
  // The character 0xB0 0xA1 reads the 72 bytes at 101520: change only those and it changes.
  {
    std::fstream f(fontPath, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(101520);
    const char columnZero[3] = {char(0xFF), char(0xFF), char(0xFF)};
    f.write(columnZero, 3);
  }
  EXPECT_EQ(title(100, 200, "\xb0\xa1"), 0);
  EXPECT_EQ(countColour(100, 200, 123, 200, 15), 24);
}

TEST_F(BigTitleTest, GlyphColumnsAndRowsAndTheAdvanceToTheNextCharacter) {
  const std::string one = gbPair(1);
  EXPECT_EQ(title(50, 100, one + one), 0);
  // The top row spans columns 0 to 23 of each character, the next one 32 pixels on.
  EXPECT_EQ(countColour(50, 100, 50, 123, 15), 24);
  EXPECT_EQ(countColour(50, 124, 50, 131, 15), 0);
  EXPECT_EQ(countColour(50, 132, 50, 155, 15), 24);
  // The left column runs down rows 0 to 23.
  EXPECT_EQ(countColour(50, 100, 73, 100, 15), 24);
  EXPECT_EQ(vga_pixel(100, 74), 0);
  EXPECT_EQ(vga_pixel(101, 51), 0);
}

TEST_F(BigTitleTest, ScaleMultipliesEveryPixelAndTheAdvance) {
  const std::string one = gbPair(1);
  EXPECT_EQ(title(10, 10, one + one, 9, 2), 0);
  EXPECT_EQ(countColour(10, 10, 11, 57, 9), 2 * 48);
  EXPECT_EQ(countColour(10, 58, 11, 73, 9), 0);
  EXPECT_EQ(countColour(10, 74, 11, 121, 9), 2 * 48);
  EXPECT_EQ(countColour(10, 10, 57, 11, 9), 2 * 48);
}

TEST_F(BigTitleTest, AmpersandUnderlinesTheNextCharacterOnly) {
  const std::string zero = gbPair(0);  // one pixel at (0, 0)
  EXPECT_EQ(title(100, 100, "&" + zero + zero), 0);
  EXPECT_EQ(countColour(124, 100, 124, 123, 15), 24);
  EXPECT_EQ(vga_pixel(124, 124), 0);
  EXPECT_EQ(countColour(124, 132, 124, 155, 0), 24) << "the underline belongs to one character";
  // Scale 2: the line lies at row + 48, 48 pixels long, still one pixel thick.
  freshVga();
  EXPECT_EQ(title(100, 100, "&" + zero, 15, 2), 0);
  EXPECT_EQ(countColour(148, 100, 148, 147, 15), 48);
  EXPECT_EQ(countColour(149, 100, 149, 147, 15), 0);
}

TEST_F(BigTitleTest, TitlesWithoutWholeCharacters) {
  for (const std::string t : {std::string("&"), std::string(""), std::string("\xa1")}) {
    EXPECT_EQ(title(100, 100, t), 0);
  }
  EXPECT_EQ(countColour(0, 0, 479, 639, 15), 0);
  // A byte left over after whole characters is not drawn.
  EXPECT_EQ(title(100, 100, gbPair(0) + "\xa1"), 0);
  EXPECT_EQ(countColour(0, 0, 479, 639, 15), 1);
}

TEST_F(BigTitleTest, UnreadableRecordsStopTheTitle) {
  // The font has no record for 0xF7 0xFE: the title stops there, before the character after it.
  EXPECT_EQ(title(100, 100, gbPair(0) + "\xf7\xfe" + gbPair(0)), -1);
  EXPECT_EQ(countColour(0, 0, 479, 639, 15), 1);
  // No font file at all.
  freshVga();
  const std::string missing = dir.file("none.fon");
  fontFilePath = missing.c_str();
  EXPECT_EQ(title(100, 100, gbPair(0)), -1);
  EXPECT_EQ(countColour(0, 0, 479, 639, 15), 0);
}

TEST_F(BigTitleTest, CharactersPastTheScreenEdgeAreCut) {
  const auto before = planesSnapshot();
  const std::string one = gbPair(1);
  EXPECT_EQ(title(470, 620, one + one), 0);
  EXPECT_EQ(title(-10, 0, one), 0);
  EXPECT_EQ(title(200, -10, one), 0);
  const auto after = planesSnapshot();
  for (int p = 0; p < 4; ++p)
    for (unsigned o = 38400; o < VGA_PLANE_SIZE; ++o)
      ASSERT_EQ(after[p * VGA_PLANE_SIZE + o], before[p * VGA_PLANE_SIZE + o]);
  EXPECT_EQ(countColour(470, 620, 470, 639, 15), 20);
  EXPECT_EQ(countColour(471, 0, 479, 10, 15), 0) << "a cut line wrapped onto the next row";
  EXPECT_EQ(countColour(0, 0, 13, 0, 15), 14) << "the left column of the character on row -10";
  EXPECT_EQ(countColour(200, 0, 200, 639, 15), 14) << "the top row of the character at column -10";
}

}  // namespace
