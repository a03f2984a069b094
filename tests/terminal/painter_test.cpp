// What the terminal painter puts into the curses screen, and how many bytes it sends.
#define _XOPEN_SOURCE_EXTENDED 1
#include <gtest/gtest.h>
#include <ncursesw/curses.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "terminal/curses_painter.h"
#include "terminal/text_screen.h"

using namespace term;

namespace {

class PainterTest : public ::testing::Test {
 protected:
  const char* termName_ = "xterm-256color";
  void SetUp() override {
    ASSERT_TRUE(std::setlocale(LC_CTYPE, "C.UTF-8") || std::setlocale(LC_CTYPE, "C.utf8"));
    setenv("LINES", "25", 1);
    setenv("COLUMNS", "80", 1);
    out_ = std::tmpfile();
    in_ = std::fopen("/dev/null", "r");
    ASSERT_TRUE(out_ && in_);
    scr_ = newterm(termName_, out_, in_);
    ASSERT_NE(scr_, nullptr);
    start_color();
    painter_.setup();
    s_.fill(Cell{' ', 0x07, Glyph::Text});
  }
  void TearDown() override {
    if (scr_) {
      endwin();
      delscreen(scr_);
    }
    if (out_) std::fclose(out_);
    if (in_) std::fclose(in_);
  }
  // Paints, refreshes, and returns the bytes sent.
  long send(bool full) {
    std::fflush(out_);
    long before = std::ftell(out_);
    painter_.paint(s_, full);
    refresh();
    std::fflush(out_);
    return std::ftell(out_) - before;
  }
  wchar_t at(int x, int y) {
    cchar_t cc;
    mvwin_wch(stdscr, y, x, &cc);
    wchar_t w[CCHARW_MAX + 1] = {};
    attr_t a;
    short pair;
    getcchar(&cc, w, &a, &pair, nullptr);
    return w[0];
  }
  void text(int x, int y, const char* bytes, std::uint8_t attr = 0x07) {
    for (; *bytes; ++bytes, ++x) s_.put(x, y, Cell{static_cast<std::uint8_t>(*bytes), attr, Glyph::Text});
  }

  FILE* out_ = nullptr;
  FILE* in_ = nullptr;
  SCREEN* scr_ = nullptr;
  CursesPainter painter_;
  TextScreen s_;
};

}  // namespace

TEST_F(PainterTest, PairsGraphicsAndStrayBytes) {
  text(0, 0, "\xd6\xd0\xce\xc4");  // 中文
  text(10, 0, "\xd6");             // a lead byte with no partner
  s_.put(20, 0, Cell{0xC9, 0x07, Glyph::Graphic});  // a frame corner beside a text byte
  text(21, 0, "\xd0");
  text(78, 1, "\xd6");  // the row ends with half a character ...
  text(0, 2, "\xd0");   // ... which does not pair with the next row
  text(30, 0, "\xa6\xc1");  // Greek alpha: a GB2312 character that is narrow on screen
  s_.put(40, 0, Cell{0xB0, 0x07, Glyph::Graphic});
  s_.put(41, 0, Cell{0xDB, 0x07, Glyph::Graphic});
  s_.put(42, 0, Cell{0x1E, 0x07, Glyph::Graphic});
  s_.put(43, 0, Cell{0x10, 0x07, Glyph::Graphic});
  s_.put(44, 0, Cell{0xCD, 0x07, Glyph::Graphic});
  s_.put(45, 0, Cell{0xC4, 0x07, Glyph::Graphic});
  send(true);
  EXPECT_EQ(at(0, 0), L'\u4E2D');
  EXPECT_EQ(at(2, 0), L'\u6587');
  EXPECT_EQ(at(10, 0), L' ');
  EXPECT_EQ(at(20, 0), L'\u2554');
  EXPECT_EQ(at(21, 0), L' ');
  EXPECT_EQ(at(78, 1), L' ');
  EXPECT_EQ(at(0, 2), L' ');
  EXPECT_EQ(at(30, 0), L'\u03B1');
  EXPECT_EQ(at(31, 0), L' ');
  EXPECT_EQ(at(40, 0), L'\u2591');
  EXPECT_EQ(at(41, 0), L'\u2588');
  EXPECT_EQ(at(42, 0), L'\u25B2');
  EXPECT_EQ(at(43, 0), L'\u25BA');
  EXPECT_EQ(at(44, 0), L'\u2550');
  EXPECT_EQ(at(45, 0), L'\u2500');

  // A window edge that overwrites the second half cuts the character on screen too.
  s_.put(1, 0, Cell{0xBA, 0x07, Glyph::Graphic});
  send(false);
  EXPECT_EQ(at(0, 0), L' ');
  EXPECT_EQ(at(1, 0), L'\u2551');
}

TEST_F(PainterTest, ColoursUseSixteenPairs) {
  ASSERT_EQ(painter_.colourMode(), 16);
  short pair;
  painter_.attrOf(0x1E, &pair);  // yellow on blue
  short fg, bg;
  pair_content(pair, &fg, &bg);
  EXPECT_EQ(fg, COLOR_YELLOW + 8);
  EXPECT_EQ(bg, COLOR_BLUE);
  short pair2;
  painter_.attrOf(0x9E, &pair2);  // the blink bit changes nothing
  EXPECT_EQ(pair2, pair);
}

TEST_F(PainterTest, ByteBudgets) {
  // A busy screen: every row in alternating colours, Chinese text, frames.
  for (int y = 0; y < kScreenRows; ++y) {
    for (int x = 0; x < kScreenCols; x += 2) {
      std::uint8_t attr = static_cast<std::uint8_t>(0x10 * (y % 8) + (x / 8) % 16);
      if (y % 3 == 0) {
        text(x, y, "\xd6\xd0", attr);
      } else {
        s_.put(x, y, Cell{0xCD, attr, Glyph::Graphic});
        s_.put(x + 1, y, Cell{static_cast<std::uint8_t>('a' + x % 26), attr, Glyph::Text});
      }
    }
  }
  long full = send(true);
  RecordProperty("full_redraw_bytes", static_cast<int>(full));
  EXPECT_GT(full, 2000);
  EXPECT_LE(full, 16 * 1024);
  EXPECT_EQ(send(false), 0);  // nothing changed, nothing sent

  // A clock tick: nine cells at the right end of the menu bar.
  text(70, 0, "12:34:56 ", 0x30);
  long tick = send(false);
  EXPECT_GT(tick, 9);
  EXPECT_LE(tick, 64);
  text(70, 0, "12:34:57 ", 0x30);
  EXPECT_LE(send(false), 64);
}

namespace {
class EightColourPainterTest : public PainterTest {
 protected:
  EightColourPainterTest() { termName_ = "xterm"; }
};
}  // namespace

TEST_F(EightColourPainterTest, BrightForegroundIsBold) {
  ASSERT_EQ(painter_.colourMode(), 8);
  short pair;
  unsigned a = painter_.attrOf(0x1E, &pair);  // yellow on blue
  EXPECT_TRUE(a & A_BOLD);
  short fg, bg;
  pair_content(pair, &fg, &bg);
  EXPECT_EQ(fg, COLOR_YELLOW);
  EXPECT_EQ(bg, COLOR_BLUE);
  a = painter_.attrOf(0x70, &pair);  // black on grey: not bold
  EXPECT_FALSE(a & A_BOLD);
  pair_content(pair, &fg, &bg);
  EXPECT_EQ(fg, COLOR_BLACK);
  EXPECT_EQ(bg, COLOR_WHITE);
  s_.put(0, 0, Cell{0xC9, 0x1E, Glyph::Graphic});
  EXPECT_LE(send(true), 16 * 1024);
}

// The terminal's cursor starts out shown: the first paint hides it unless the screen shows one,
// and a full paint sets it again after something else (the too-small message) changed it.
TEST_F(PainterTest, TerminalCursorFollowsTheScreensCursor) {
  const std::string hide = tigetstr("civis"), show = tigetstr("cnorm");
  auto sent = [&](bool full) {
    std::fflush(out_);
    long before = std::ftell(out_);
    send(full);
    std::string bytes(static_cast<std::size_t>(std::ftell(out_) - before), '\0');
    std::fseek(out_, before, SEEK_SET);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), out_));
    std::fseek(out_, 0, SEEK_END);
    return bytes;
  };
  std::string first = sent(true);
  EXPECT_NE(first.find(hide), std::string::npos) << "no cursor, yet the terminal's shows";
  EXPECT_EQ(sent(false).find(hide), std::string::npos) << "hidden twice";

  s_.setCursor(5, 3);
  s_.showCursor(true);
  std::string shown = sent(false);
  EXPECT_NE(shown.find(show), std::string::npos);
  int y = -1, x = -1;
  getyx(stdscr, y, x);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 3);

  s_.showCursor(false);
  EXPECT_NE(sent(false).find(hide), std::string::npos);

  s_.showCursor(true);
  sent(false);
  curs_set(0);
  EXPECT_NE(sent(true).find(show), std::string::npos) << "a full paint sets the cursor again";
}
