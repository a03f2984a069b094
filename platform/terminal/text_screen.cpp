/*
 * Keeps the grid of character cells and the cursor, and raises a generation number on changes,
 * which lets a console skip repainting when nothing moved. Out-of-range cells read as blank
 * defaults and ignore writes.
 */
#include "text_screen.h"

namespace term {

TextScreen::TextScreen() = default;

Cell TextScreen::get(int x, int y) const {
  if (x < 0 || y < 0 || x >= kScreenCols || y >= kScreenRows) return Cell{};
  return cells_[y][x];
}

void TextScreen::put(int x, int y, Cell c) {
  if (x < 0 || y < 0 || x >= kScreenCols || y >= kScreenRows) return;
  if (cells_[y][x] == c) return;
  cells_[y][x] = c;
  ++generation_;
}

// Raises the generation once, even if no cell differs.
void TextScreen::fill(Cell c) {
  for (auto& r : cells_)
    for (auto& cell : r) cell = c;
  ++generation_;
}

void TextScreen::setCursor(int x, int y) {
  if (x == curX_ && y == curY_) return;
  curX_ = x;
  curY_ = y;
  ++generation_;
}

void TextScreen::showCursor(bool visible) {
  if (visible == curVisible_) return;
  curVisible_ = visible;
  ++generation_;
}

TextScreen& screen() {
  static TextScreen s;
  return s;
}

}  // namespace term
