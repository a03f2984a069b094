// The program-wide 80 x 25 text screen: the part that video memory played under DOS.
// Views and the console output of the run-time library write cells here; a presenter shows them.
#pragma once
#include <cstdint>

namespace term {

constexpr int kScreenCols = 80;
constexpr int kScreenRows = 25;

// What a cell's character byte means. Text bytes are ASCII or one half of a GB2312 pair, exactly
// as the text holds them; graphic characters are the framework's frame lines, shades, arrows and
// scroll-bar marks, given by their code-page-437 number. The two never pair with each other.
enum class Glyph : std::uint8_t { Text = 0, Graphic = 1 };

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;  // DOS attribute: foreground bits 0-3, background 4-6, blink 7
  Glyph kind = Glyph::Text;
  friend bool operator==(const Cell&, const Cell&) = default;
};

class TextScreen {
 public:
  TextScreen();
  // Out-of-range coordinates are ignored on writes and read as a blank cell.
  Cell get(int x, int y) const;
  void put(int x, int y, Cell c);
  void fill(Cell c);
  const Cell* row(int y) const { return cells_[y]; }

  // The hardware cursor: position in cells and whether it shows.
  void setCursor(int x, int y);
  void showCursor(bool visible);
  int cursorX() const { return curX_; }
  int cursorY() const { return curY_; }
  bool cursorVisible() const { return curVisible_; }

  // Bumped by every change, so a presenter knows whether anything needs sending.
  std::uint64_t generation() const { return generation_; }

 private:
  Cell cells_[kScreenRows][kScreenCols];
  int curX_ = 0, curY_ = 0;
  bool curVisible_ = false;
  std::uint64_t generation_ = 0;
};

// The one screen of the program.
TextScreen& screen();

}  // namespace term
