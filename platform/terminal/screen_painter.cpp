#include "screen_painter.h"

#include <wchar.h>

#include <algorithm>

#include "cp437.h"
#include "gb2312.h"
#include "utf8.h"

namespace term {

namespace {

// DOS colour order (black, blue, green, cyan, red, magenta, brown, grey) as ANSI colour numbers.
constexpr int kDosToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The longest shift that a row is tried with: typing and deleting move text by a character or
// two; longer shifts are rare and cost little more to rewrite.
constexpr int kMaxShift = 8;

// The longest run of unchanged cells that is written over instead of moved across.
constexpr int kMaxBridge = 12;

std::string repeat(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

// The leftmost column of the cell that covers column x in either row, and the rightmost.
int cellStart(const ScreenPainter::Row a, const ScreenPainter::Row b, int x) {
  while (x > 0 && (a[x].width == 0 || b[x].width == 0)) --x;
  return x;
}
int cellEnd(const ScreenPainter::Row a, const ScreenPainter::Row b, int x) {
  while (x + 1 < kScreenCols && (a[x + 1].width == 0 || b[x + 1].width == 0)) ++x;
  return x;
}

}  // namespace

ScreenPainter::ScreenPainter(const TerminalCaps& caps) : caps_(caps) { forget(); }

void ScreenPainter::forget() {
  full_ = true;
  cursorShown_ = -1;
  st_ = State{};
  // The capabilities may have been loaded after construction.
  const bool colour = !caps_.setaf.empty() && !caps_.setab.empty();
  mode_ = colour && caps_.colours >= 16 ? 16 : colour && caps_.colours >= 8 ? 8 : 0;
}

void ScreenPainter::showRow(const Cell* row, Row out) {
  for (int x = 0; x < kScreenCols;) {
    const Cell& c = row[x];
    if (c.kind == Glyph::Text && isGbLead(c.ch) && x + 1 < kScreenCols &&
        row[x + 1].kind == Glyph::Text && isGbTrail(row[x + 1].ch)) {
      const std::uint8_t attr = c.attr & 0x7F;
      char32_t u = gbToUnicode(c.ch, row[x + 1].ch);
      int w = u ? wcwidth(static_cast<wchar_t>(u)) : -1;
      if (w == 2) {
        out[x] = Shown{u, 2, attr, true};
        out[x + 1] = Shown{U' ', 0, attr, true};
      } else {  // narrow letters of GB2312 (Greek, pinyin ...) keep both cells
        out[x] = Shown{w == 1 ? u : U' ', 1, attr, true};
        out[x + 1] = Shown{U' ', 1, static_cast<std::uint8_t>(row[x + 1].attr & 0x7F), true};
      }
      x += 2;
      continue;
    }
    char32_t u;
    if (c.kind == Glyph::Text && c.ch >= 0x80) u = U' ';  // half a character with no partner
    else u = cp437ToUnicode(c.ch);
    if (u != U' ' && wcwidth(static_cast<wchar_t>(u)) != 1) u = U'?';
    out[x] = Shown{u, 1, static_cast<std::uint8_t>(c.attr & 0x7F), true};
    ++x;
  }
}

void ScreenPainter::moveTo(std::string& out, State& st, int y, int x) const {
  if (st.y == y && st.x == x) return;
  std::string best = caps_.moveTo(y, x);
  auto consider = [&best](std::string s) {
    if (!s.empty() && s.size() < best.size()) best = std::move(s);
  };
  if (st.y == y && st.x >= 0) {
    consider(caps_.column(x));
    if (x > st.x) {
      consider(caps_.right(x - st.x));
      if (!caps_.cuf1.empty() && x - st.x <= 4) consider(repeat(caps_.cuf1, x - st.x));
    } else {
      consider(caps_.left(st.x - x));
      if (!caps_.cub1.empty() && st.x - x <= 8) consider(repeat(caps_.cub1, st.x - x));
    }
    if (!caps_.cr.empty()) {
      if (x == 0) consider(caps_.cr);
      else if (!caps_.cuf1.empty() && x <= 4) consider(caps_.cr + repeat(caps_.cuf1, x));
      else if (!caps_.cuf.empty()) consider(caps_.cr + caps_.right(x));
    }
  }
  out += best;
  st.y = y;
  st.x = x;
}

void ScreenPainter::setAttr(std::string& out, State& st, std::uint8_t attr) const {
  attr &= 0x7F;
  if (st.attr == attr) return;
  const int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
  const bool known = st.attr >= 0;
  const int oldFg = st.attr & 0x0F, oldBg = (st.attr >> 4) & 0x07;
  if (mode_ == 16) {
    if (!known) out += caps_.sgr0;
    if (!known || fg != oldFg) out += caps_.foreground(kDosToAnsi[fg & 7] + (fg & 8));
    if (!known || bg != oldBg) out += caps_.background(kDosToAnsi[bg]);
  } else if (mode_ == 8) {
    const bool bold = fg & 8, wasBold = known && (oldFg & 8);
    const bool reset = !known || (wasBold && !bold);
    if (reset) out += caps_.sgr0;
    if (bold && (reset || !wasBold)) out += caps_.bold;
    if (reset || (fg & 7) != (oldFg & 7)) out += caps_.foreground(kDosToAnsi[fg & 7]);
    if (reset || bg != oldBg) out += caps_.background(kDosToAnsi[bg]);
  } else {
    const bool bold = fg & 8, rev = bg != 0;
    const bool wasBold = known && (oldFg & 8), wasRev = known && oldBg != 0;
    const bool reset = !known || (wasBold && !bold) || (wasRev && !rev);
    if (reset) out += caps_.sgr0;
    if (bold && (reset || !wasBold)) out += caps_.bold;
    if (rev && (reset || !wasRev)) out += caps_.rev;
  }
  st.attr = attr;
}

void ScreenPainter::putCell(std::string& out, State& st, int y, int x, const Shown& c) const {
  const int last = x + std::max<int>(c.width, 1) - 1;
  // A terminal that scrolls as soon as its last cell is written never gets that cell.
  if (y == kScreenRows - 1 && last == kScreenCols - 1 && caps_.autoMargin && !caps_.eatNewline) return;
  moveTo(out, st, y, x);
  setAttr(out, st, c.attr);
  appendUtf8(out, c.ch);
  st.x = last + 1;
  if (st.x >= kScreenCols) st.x = st.y = -1;  // at the margin: where the next move starts is not sure
}

void ScreenPainter::rewrite(std::string& out, State& st, int y, Row old, const Row want) const {
  for (int x = 0; x < kScreenCols;) {
    if (old[x] == want[x]) {
      ++x;
      continue;
    }
    const int a = cellStart(old, want, x);
    int b = x;
    while (b + 1 < kScreenCols && !(old[b + 1] == want[b + 1])) ++b;
    b = cellEnd(old, want, b);
    // The cursor stands a few cells to the left on this row: writing those cells again may
    // cost less than moving over them.
    if (st.y == y && st.x >= 0 && st.x < a && a - st.x <= kMaxBridge) {
      std::string viaWrite;
      State sw = st;
      for (int c = st.x; c < a; c += std::max<int>(want[c].width, 1)) putCell(viaWrite, sw, y, c, want[c]);
      std::string viaMove;
      State sm = st;
      moveTo(viaMove, sm, y, a);
      if (viaWrite.size() < viaMove.size() && sw.y == y && sw.x == a) {
        out += viaWrite;
        st = sw;
      }
    }
    for (int c = a; c <= b; ++c)
      if (want[c].width != 0) putCell(out, st, y, c, want[c]);
    for (int c = a; c <= b; ++c) old[c] = want[c];
    x = b + 1;
  }
}

void ScreenPainter::updateRow(std::string& out, int y, Row old, const Row want) {
  int f = 0;
  while (f < kScreenCols && old[f] == want[f]) ++f;
  if (f == kScreenCols) return;
  int l = kScreenCols - 1;
  while (old[l] == want[l]) --l;
  f = cellStart(old, want, f);
  l = cellEnd(old, want, l);

  Row plain;
  std::copy(old, old + kScreenCols, plain);
  std::string best;
  State bestState = st_;
  rewrite(best, bestState, y, plain, want);

  const bool canShift = !caps_.insertChars(1).empty() && !caps_.deleteChars(1).empty() && old[f].known;
  for (int k = 1; canShift && k <= kMaxShift && k <= l - f; ++k) {
    for (int insert = 0; insert < 2; ++insert) {
      // Insert: the cells f..l-k move right by k; the k cells before l+1 go first, so that the
      // row beyond l keeps its place. Delete: the cells f+k..l move left by k.
      const int cut = insert ? l - k + 1 : f;  // where the k cells are deleted
      const int gap = insert ? f : l - k + 1;   // where k unknown cells come in
      if (old[cut].width == 0 || old[insert ? f : f + k].width == 0) continue;
      Row t;
      std::copy(old, old + kScreenCols, t);
      for (int c = f; c <= l; ++c) {
        if (c >= gap && c < gap + k) t[c] = Shown{};
        else if (insert) t[c] = old[c - k];
        else t[c] = old[c + k];
      }
      std::string o;
      State s = st_;
      // Deleting first leaves k blanks at the end of the row, which the insert pushes out again.
      moveTo(o, s, y, cut);
      o += caps_.deleteChars(k);
      moveTo(o, s, y, gap);
      o += caps_.insertChars(k);
      if (o.size() >= best.size()) continue;
      rewrite(o, s, y, t, want);
      if (o.size() < best.size()) {
        best = std::move(o);
        bestState = s;
      }
    }
  }
  out += best;
  st_ = bestState;
  std::copy(want, want + kScreenCols, old);
}

std::string ScreenPainter::paint(const TextScreen& s) {
  std::string out;
  if (full_) {
    out += caps_.sgr0;
    out += caps_.clear;
    st_ = State{};
    for (auto& row : shown_)
      for (auto& c : row) c = Shown{};
    full_ = false;
  }
  Row want;
  for (int y = 0; y < kScreenRows; ++y) {
    showRow(s.row(y), want);
    updateRow(out, y, shown_[y], want);
  }
  const bool show = s.cursorVisible() && s.cursorX() >= 0 && s.cursorX() < kScreenCols &&
                    s.cursorY() >= 0 && s.cursorY() < kScreenRows;
  if (show) moveTo(out, st_, s.cursorY(), s.cursorX());
  if (cursorShown_ != (show ? 1 : 0)) {
    out += show ? caps_.cnorm : caps_.civis;
    cursorShown_ = show ? 1 : 0;
  }
  return out;
}

}  // namespace term
