// Paints the text screen into the current ncurses screen: GB2312 pairs as one double-width
// character, graphic cells as their Unicode look-alikes, DOS attributes as colours. ncurses then
// sends only the cells that differ from what the terminal shows.
#pragma once
#include <cstdint>

#include "text_screen.h"

namespace term {

class CursesPainter {
 public:
  // Reads the colours the terminal has and sets up the colour pairs. Call after start_color().
  void setup();
  // Paints the 80 x 25 cells into stdscr's top-left corner and places the cursor; full makes
  // the next refresh send everything. Does not refresh.
  void paint(const TextScreen& s, bool full);
  // The ncurses attributes (colour pair included) that show a DOS attribute.
  unsigned attrOf(std::uint8_t dosAttr, short* pair) const;
  int colourMode() const { return mode_; }  // 16, 8 or 0

 private:
  int mode_ = 0;
  int cursorState_ = -1;  // as last set with curs_set: 0 hidden, 1 shown, -1 not known
};

}  // namespace term
