// Turns the text screen into the bytes that bring the host terminal up to date. It keeps what
// the terminal shows (cells, cursor, current attributes) and sends only the difference: for each
// changed row the cheaper of writing the changed cells and shifting the row with the terminal's
// insert and delete character (text typed or deleted in the middle of a line moves the rest of
// it), the shortest cursor move, and attributes only where they change. It never resets the
// attributes between updates. A pure object: it returns bytes and touches no terminal, so every
// case can be tested without one.
//
//   ScreenPainter p(caps);           // caps: TerminalCaps loaded for TERM
//   write(fd, p.paint(screen()));    // as often as the screen changes; the first paint is full
//   p.forget();                      // someone else used the terminal: the next paint is full
//
// Shown: GB2312 pairs as one double-width character, graphic cells as their Unicode
// look-alikes, DOS attributes as 16 colours (8 colours and bold, or bold and reverse, on lesser
// terminals).
#pragma once
#include <cstdint>
#include <string>

#include "terminal_caps.h"
#include "text_screen.h"

namespace term {

class ScreenPainter {
 public:
  explicit ScreenPainter(const TerminalCaps& caps);
  // The bytes that make the terminal show s, with the cursor where s has it.
  std::string paint(const TextScreen& s);
  // Nothing of what the terminal shows is known any more: the next paint clears and sends all.
  void forget();
  int colourMode() const { return mode_; }  // 16, 8 or 0

  // One cell as the terminal shows it. width 2: the first half of a double-width character,
  // whose second half has width 0. known false: the terminal's content there is not known.
  struct Shown {
    char32_t ch = U' ';
    std::uint8_t width = 1;
    std::uint8_t attr = 0;
    bool known = false;
    friend bool operator==(const Shown&, const Shown&) = default;
  };
  using Row = Shown[kScreenCols];
  // The cells that show one screen row (pairing looks at the whole row).
  static void showRow(const Cell* cells, Row out);

 private:
  struct State {  // what the terminal's cursor and attributes are
    int x = -1, y = -1;  // -1: not known
    int attr = -1;       // DOS attribute, blink bit cleared; -1: not known
  };
  void moveTo(std::string& out, State& st, int y, int x) const;
  void setAttr(std::string& out, State& st, std::uint8_t attr) const;
  void putCell(std::string& out, State& st, int y, int x, const Shown& c) const;
  // Writes the cells where old and want differ; old becomes want.
  void rewrite(std::string& out, State& st, int y, Row old, const Row want) const;
  // The cheapest way from old to want on row y, shifts included.
  void updateRow(std::string& out, int y, Row old, const Row want);

  const TerminalCaps& caps_;
  int mode_ = 0;
  Row shown_[kScreenRows];
  State st_;
  int cursorShown_ = -1;  // -1 not known, 0 hidden, 1 visible
  bool full_ = true;
};

}  // namespace term
