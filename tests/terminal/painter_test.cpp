// The screen painter: what a row shows, the colours, and, with a small model of an xterm that
// plays its output back, that every update leaves the terminal showing the screen, whatever the
// change (shifts, double-width characters, colours).
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <random>
#include <string>
#include <wchar.h>

#include "terminal/screen_painter.h"
#include "terminal/terminal_caps.h"
#include "terminal/text_screen.h"

using namespace term;

namespace {

class PainterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::setlocale(LC_CTYPE, "C.UTF-8") || std::setlocale(LC_CTYPE, "C.utf8"));
    ASSERT_TRUE(caps_.load("xterm-256color"));
    s_.fill(Cell{' ', 0x07, Glyph::Text});
  }
  void text(int x, int y, const char* bytes, std::uint8_t attr = 0x07) {
    for (; *bytes; ++bytes, ++x) s_.put(x, y, Cell{static_cast<std::uint8_t>(*bytes), attr, Glyph::Text});
  }
  TerminalCaps caps_;
  TextScreen s_;
};

ScreenPainter::Row& rowOf(const TextScreen& s, int y, ScreenPainter::Row& r) {
  ScreenPainter::showRow(s.row(y), r);
  return r;
}

// Plays back what the painter sends to an xterm: cursor moves, insert and delete character,
// colours, UTF-8 text with double-width characters. Anything else fails the test.
class XtermModel {
 public:
  struct Cell {
    char32_t ch = U' ';
    int width = 1;
    int fg = -1, bg = -1;  // -1: the terminal's default
    friend bool operator==(const Cell&, const Cell&) = default;
  };
  Cell cell[kScreenRows][kScreenCols];

  void play(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
      unsigned char b = static_cast<unsigned char>(s[i]);
      if (b == 0x1B) {
        i = escape(s, i + 1);
      } else if (b == '\b') {
        if (x_ > 0) --x_;
        ++i;
      } else if (b == '\r') {
        x_ = 0;
        ++i;
      } else {
        char32_t c = b;
        int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        if (n > 1) c = b & (0x3F >> (n - 1));
        for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += n;
        print(c);
      }
    }
  }

 private:
  std::size_t escape(const std::string& s, std::size_t i) {
    if (s[i] == '(') return i + 2;  // character set: ASCII
    EXPECT_EQ(s[i], '[') << "unknown escape";
    ++i;
    bool priv = s[i] == '?';
    if (priv) ++i;
    std::vector<int> p{0};
    while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == ';')) {
      if (s[i] == ';') p.push_back(0);
      else p.back() = p.back() * 10 + (s[i] - '0');
      ++i;
    }
    const char f = s[i++];
    const int n = std::max(1, p[0]);
    if (priv) return i;  // modes: cursor, alternate screen, mouse, paste
    switch (f) {
      case 'H':
        y_ = std::max(1, p[0]) - 1;
        x_ = p.size() > 1 ? std::max(1, p[1]) - 1 : 0;
        break;
      case 'G': x_ = n - 1; break;
      case 'C': x_ += n; break;
      case 'D': x_ = std::max(0, x_ - n); break;
      case 'J':
        for (auto& r : cell)
          for (auto& c : r) c = Cell{U' ', 1, -1, bg_};
        break;
      case '@':
        EXPECT_NE(cell[y_][x_].width, 0) << "insert inside a double-width character";
        for (int c = kScreenCols - 1; c >= x_ + n; --c) cell[y_][c] = cell[y_][c - n];
        for (int c = x_; c < x_ + n && c < kScreenCols; ++c) cell[y_][c] = Cell{U' ', 1, -1, bg_};
        break;
      case 'P':
        EXPECT_NE(cell[y_][x_].width, 0) << "delete inside a double-width character";
        for (int c = x_; c + n < kScreenCols; ++c) cell[y_][c] = cell[y_][c + n];
        for (int c = kScreenCols - n; c < kScreenCols; ++c) cell[y_][c] = Cell{U' ', 1, -1, bg_};
        break;
      case 'm':
        for (int v : p) {
          if (v == 0) fg_ = bg_ = -1;
          else if (v >= 30 && v <= 37) fg_ = v - 30;
          else if (v >= 90 && v <= 97) fg_ = v - 90 + 8;
          else if (v >= 40 && v <= 47) bg_ = v - 40;
          else ADD_FAILURE() << "unexpected SGR " << v;
        }
        break;
      default: ADD_FAILURE() << "unexpected CSI final " << f;
    }
    return i;
  }
  void blankHalf(int c) { cell[y_][c] = Cell{U' ', 1, cell[y_][c].fg, cell[y_][c].bg}; }
  void print(char32_t c) {
    const int w = wcwidth(static_cast<wchar_t>(c));
    ASSERT_TRUE(w == 1 || w == 2);
    ASSERT_LE(x_ + w, kScreenCols) << "text written past the last column";
    // Writing over half of a double-width character blanks its other half, as xterm does.
    if (cell[y_][x_].width == 0 && x_ > 0) blankHalf(x_ - 1);
    const int end = x_ + w - 1;
    if (cell[y_][end].width == 2 && end + 1 < kScreenCols) blankHalf(end + 1);
    cell[y_][x_] = Cell{c, w, fg_, bg_};
    if (w == 2) cell[y_][x_ + 1] = Cell{U' ', 0, fg_, bg_};
    x_ += w;
  }
  int x_ = 0, y_ = 0, fg_ = -1, bg_ = -1;
};

constexpr int kDosToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The model shows what the screen holds: characters, widths, colours.
void expectShows(const XtermModel& m, const TextScreen& s, int round) {
  for (int y = 0; y < kScreenRows; ++y) {
    ScreenPainter::Row r;
    rowOf(s, y, r);
    for (int x = 0; x < kScreenCols; ++x) {
      const auto& c = m.cell[y][x];
      const int fg = kDosToAnsi[r[x].attr & 7] + (r[x].attr & 8), bg = kDosToAnsi[(r[x].attr >> 4) & 7];
      if (c.width == 0) {
        ASSERT_EQ(r[x].width, 0) << "round " << round << " at " << x << "," << y;
        continue;
      }
      ASSERT_EQ(c.ch, r[x].ch) << "round " << round << " at " << x << "," << y;
      ASSERT_EQ(c.width, r[x].width) << "round " << round << " at " << x << "," << y;
      ASSERT_EQ(c.fg, fg) << "round " << round << " at " << x << "," << y;
      ASSERT_EQ(c.bg, bg) << "round " << round << " at " << x << "," << y;
    }
  }
}

}  // namespace

TEST_F(PainterTest, PairsGraphicsAndStrayBytes) {
  text(0, 0, "\xd6\xd0\xce\xc4");  // 中文
  text(10, 0, "\xd6");             // a lead byte with no partner
  s_.put(20, 0, Cell{0xC9, 0x07, Glyph::Graphic});  // a frame corner beside a text byte
  text(21, 0, "\xd0");
  text(30, 0, "\xa6\xc1");  // Greek alpha: a GB2312 character that is narrow on screen
  s_.put(40, 0, Cell{0xB0, 0x07, Glyph::Graphic});
  s_.put(41, 0, Cell{0xDB, 0x07, Glyph::Graphic});
  s_.put(42, 0, Cell{0x1E, 0x07, Glyph::Graphic});
  s_.put(43, 0, Cell{0x10, 0x07, Glyph::Graphic});
  s_.put(44, 0, Cell{0xCD, 0x07, Glyph::Graphic});
  text(78, 1, "\xd6");  // the row ends with half a character ...
  text(0, 2, "\xd0");   // ... which does not pair with the next row
  ScreenPainter::Row r0, r1, r2;
  rowOf(s_, 0, r0);
  rowOf(s_, 1, r1);
  rowOf(s_, 2, r2);
  EXPECT_EQ(r0[0].ch, U'\u4E2D');
  EXPECT_EQ(r0[0].width, 2);
  EXPECT_EQ(r0[1].width, 0);
  EXPECT_EQ(r0[2].ch, U'\u6587');
  EXPECT_EQ(r0[10].ch, U' ');
  EXPECT_EQ(r0[20].ch, U'\u2554');
  EXPECT_EQ(r0[21].ch, U' ');
  EXPECT_EQ(r0[30].ch, U'\u03B1');
  EXPECT_EQ(r0[30].width, 1);
  EXPECT_EQ(r0[31].ch, U' ');
  EXPECT_EQ(r0[40].ch, U'\u2591');
  EXPECT_EQ(r0[41].ch, U'\u2588');
  EXPECT_EQ(r0[42].ch, U'\u25B2');
  EXPECT_EQ(r0[43].ch, U'\u25BA');
  EXPECT_EQ(r0[44].ch, U'\u2550');
  EXPECT_EQ(r1[78].ch, U' ');
  EXPECT_EQ(r2[0].ch, U' ');
}

TEST_F(PainterTest, ColoursAreSetWhereTheyChangeAndLeftAsTheyAre) {
  ScreenPainter p(caps_);
  ASSERT_EQ(p.colourMode(), 16);
  p.paint(s_);
  text(5, 5, "a", 0x1E);  // yellow on blue
  EXPECT_EQ(p.paint(s_), "\x1b[6;6H\x1b[93m\x1b[44ma");
  text(6, 5, "b", 0x9E);  // the blink bit changes nothing
  EXPECT_EQ(p.paint(s_), "b");
  text(7, 5, "c", 0x13);  // only the foreground changes
  EXPECT_EQ(p.paint(s_), "\x1b[36mc");
  EXPECT_EQ(p.paint(s_), "");  // nothing changed, nothing sent

  TerminalCaps eight;
  ASSERT_TRUE(eight.load("xterm"));
  ScreenPainter q(eight);
  ASSERT_EQ(q.colourMode(), 8);
  q.paint(s_);
  text(5, 6, "a", 0x1E);  // bright yellow: bold yellow
  EXPECT_EQ(q.paint(s_), "\x1b[7;6H\x1b[1m\x1b[33m\x1b[44ma");
  text(6, 6, "b", 0x70);  // bold off takes a reset: everything again
  EXPECT_EQ(q.paint(s_), "\x1b(B\x1b[m\x1b[30m\x1b[47mb");
}

TEST_F(PainterTest, EveryUpdateLeavesTheTerminalShowingTheScreen) {
  ScreenPainter p(caps_);
  XtermModel m;
  std::mt19937 rng(16);
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const std::uint8_t attrs[] = {0x07, 0x1E, 0x1F, 0x70, 0x17, 0x3F};
  auto randomCell = [&]() {
    switch (pick(4)) {
      case 0: return Cell{static_cast<std::uint8_t>(0xA1 + pick(0x57)), attrs[pick(6)], Glyph::Text};
      case 1: return Cell{static_cast<std::uint8_t>(0xB0 + pick(0x30)), attrs[pick(6)], Glyph::Graphic};
      default: return Cell{static_cast<std::uint8_t>('a' + pick(26)), attrs[pick(6)], Glyph::Text};
    }
  };
  for (int y = 0; y < kScreenRows; ++y)
    for (int x = 0; x < kScreenCols; ++x) s_.put(x, y, randomCell());
  m.play(p.paint(s_));
  expectShows(m, s_, 0);
  for (int round = 1; round < 400 && !HasFatalFailure(); ++round) {
    const int y = pick(kScreenRows);
    const int from = pick(kScreenCols - 10), to = from + 2 + pick(kScreenCols - from - 2);
    const int k = 1 + pick(3);
    switch (pick(4)) {
      case 0:  // typed: the cells from..to move right by k
        for (int x = to; x >= from + k; --x) s_.put(x, y, s_.get(x - k, y));
        for (int x = from; x < from + k; ++x) s_.put(x, y, randomCell());
        break;
      case 1:  // deleted: they move left
        for (int x = from; x + k <= to; ++x) s_.put(x, y, s_.get(x + k, y));
        for (int x = to - k + 1; x <= to; ++x) s_.put(x, y, randomCell());
        break;
      case 2:  // a few cells anywhere
        for (int i = 0; i < k; ++i) s_.put(pick(kScreenCols), pick(kScreenRows), randomCell());
        break;
      default:  // a Chinese text typed over a stretch
        for (int x = from; x + 1 <= to; x += 2) {
          s_.put(x, y, Cell{0xD6, 0x1E, Glyph::Text});
          s_.put(x + 1, y, Cell{0xD0, 0x1E, Glyph::Text});
        }
    }
    s_.setCursor(pick(kScreenCols), pick(kScreenRows));
    s_.showCursor(pick(2));
    m.play(p.paint(s_));
    expectShows(m, s_, round);
  }
}

// The terminal's cursor starts out shown: the first paint hides it unless the screen shows one,
// and a full paint sets it again after something else (the too-small message) changed it.
TEST_F(PainterTest, TerminalCursorFollowsTheScreensCursor) {
  ScreenPainter p(caps_);
  const std::string first = p.paint(s_);
  EXPECT_NE(first.find(caps_.civis), std::string::npos) << "no cursor, yet the terminal's shows";
  EXPECT_EQ(p.paint(s_), "") << "hidden twice";

  s_.setCursor(5, 3);
  s_.showCursor(true);
  EXPECT_EQ(p.paint(s_), "\x1b[4;6H" + caps_.cnorm);
  s_.showCursor(false);
  EXPECT_EQ(p.paint(s_), caps_.civis);

  s_.showCursor(true);
  p.paint(s_);
  p.forget();
  const std::string full = p.paint(s_);
  EXPECT_NE(full.find(caps_.cnorm), std::string::npos) << "a full paint sets the cursor again";
}
