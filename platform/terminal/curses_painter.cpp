#include "curses_painter.h"

#ifndef _XOPEN_SOURCE_EXTENDED
#define _XOPEN_SOURCE_EXTENDED 1
#endif
#include <ncursesw/curses.h>
#include <wchar.h>

#include "cp437.h"
#include "gb2312.h"

namespace term {

namespace {

// DOS colour order (black, blue, green, cyan, red, magenta, brown, grey) in curses numbers.
constexpr short kDosToCurses[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

void putChar(int y, int x, wchar_t wc, attr_t a, short pair) {
  wchar_t w[2] = {wc, 0};
  cchar_t cc;
  setcchar(&cc, w, a, pair, nullptr);
  mvadd_wch(y, x, &cc);
}

}  // namespace

void CursesPainter::setup() {
  mode_ = 0;
  if (!has_colors()) return;
  // 8 backgrounds times 16 foregrounds make 128 pairs, and pair 0 is left alone, hence 129.
  if (COLORS >= 16 && COLOR_PAIRS >= 129) {
    mode_ = 16;
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < 16; ++fg)
        init_pair(static_cast<short>(1 + fg + bg * 16),
                  static_cast<short>(kDosToCurses[fg & 7] + (fg & 8)), kDosToCurses[bg]);
  } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
    mode_ = 8;
    // Pair 0 is black on black here, so that all 64 combinations fit.
    assume_default_colors(COLOR_BLACK, COLOR_BLACK);
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < 8; ++fg)
        if (fg || bg) init_pair(static_cast<short>(fg + bg * 8), kDosToCurses[fg], kDosToCurses[bg]);
  }
}

// Yellow on blue, 0x1E, has fg 14 and bg 1: pair 31 in 16-colour mode, pair 14 with bold in
// 8-colour mode, and bold reverse without colours.
unsigned CursesPainter::attrOf(std::uint8_t dosAttr, short* pair) const {
  int fg = dosAttr & 0x0F, bg = (dosAttr >> 4) & 0x07;  // the blink bit shows nothing
  attr_t a = A_NORMAL;
  short p = 0;
  if (mode_ == 16) {
    p = static_cast<short>(1 + fg + bg * 16);
  } else if (mode_ == 8) {
    p = static_cast<short>((fg & 7) + bg * 8);
    if (fg & 8) a |= A_BOLD;
  } else {
    if (bg) a |= A_REVERSE;
    if (fg & 8) a |= A_BOLD;
  }
  *pair = p;
  return static_cast<unsigned>(a);
}

void CursesPainter::paint(const TextScreen& s, bool full) {
  if (full) {
    clearok(curscr, TRUE);
    cursorState_ = -1;  // the terminal's cursor may have been shown by whoever had it meanwhile
  }
  for (int y = 0; y < kScreenRows && y < LINES; ++y) {
    const Cell* row = s.row(y);
    for (int x = 0; x < kScreenCols && x < COLS;) {
      const Cell& c = row[x];
      short pair;
      attr_t a = attrOf(c.attr, &pair);
      if (c.kind == Glyph::Text && isGbLead(c.ch) && x + 1 < kScreenCols &&
          row[x + 1].kind == Glyph::Text && isGbTrail(row[x + 1].ch)) {
        char32_t u = gbToUnicode(c.ch, row[x + 1].ch);
        int w = u ? wcwidth(static_cast<wchar_t>(u)) : -1;
        if (w == 2 && x + 1 < COLS) {
          putChar(y, x, static_cast<wchar_t>(u), a, pair);
        } else {  // narrow letters of GB2312 (Greek, pinyin ...) keep both cells
          putChar(y, x, w == 1 ? static_cast<wchar_t>(u) : L' ', a, pair);
          if (x + 1 < COLS) putChar(y, x + 1, L' ', a, pair);
        }
        x += 2;
        continue;
      }
      wchar_t wc;
      if (c.kind == Glyph::Graphic) wc = static_cast<wchar_t>(cp437ToUnicode(c.ch));
      else if (c.ch >= 0x80) wc = L' ';  // half a character with no partner
      else wc = static_cast<wchar_t>(cp437ToUnicode(c.ch));
      putChar(y, x, wc, a, pair);
      ++x;
    }
  }
  bool show = s.cursorVisible() && s.cursorX() >= 0 && s.cursorX() < kScreenCols &&
              s.cursorY() >= 0 && s.cursorY() < kScreenRows;
  // The terminal's cursor shows only where the screen's cursor shows, and it starts out shown.
  const int state = show ? 1 : 0;
  if (state != cursorState_) {
    curs_set(state);
    cursorState_ = state;
  }
  leaveok(stdscr, show ? FALSE : TRUE);
  if (show) move(s.cursorY(), s.cursorX());
}

}  // namespace term
