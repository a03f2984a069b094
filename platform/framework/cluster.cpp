/*
 * Draws and operates a group of labelled items laid out down the columns, with a 16-bit word as
 * its data. The base class keeps the current item in sel, turns mouse and keys into changes of it,
 * and calls the virtual movedTo when arrows or a hot key move to an item and press when one is
 * activated. Check boxes and radio buttons differ in how these hooks change the word and in how
 * mark reads it back while drawBox paints.
 */
#include "cluster.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "ctlkeys.h"
#include "keys.h"

// Takes ownership of the list: each text is copied into strings and its node deleted, so the
// caller must not use aStrings afterwards. The link is read before the delete.
TCluster::TCluster(const TRect& bounds, TSItem* aStrings) : TView(bounds) {
  options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  while (aStrings) {
    strings.emplace_back(aStrings->value ? aStrings->value : "");
    TSItem* following = aStrings->next;
    delete aStrings;
    aStrings = following;
  }
  setCursor(2, 0);
  showCursor();
}

ushort TCluster::dataSize() { return sizeof(ushort); }

void TCluster::getData(void* rec) {
  // Copying bytes puts no alignment demand on rec, which may point into the middle of a packed
  // dialog record.
  std::memcpy(rec, &value, sizeof value);
}

void TCluster::setData(void* rec) {
  std::memcpy(&value, rec, sizeof value);
  drawView();
}

TPalette& TCluster::getPalette() const {
  static TPalette palette("\x10\x11\x12\x12\x1F", 5);
  return palette;
}

Boolean TCluster::mark(int) { return False; }
void TCluster::press(int) {}
void TCluster::movedTo(int) {}

int TCluster::row(int item) const { return size.y > 0 ? item % size.y : 0; }

// Returns the left edge of the item's column. With 2 rows and text widths 4, 7 and 3, item 2
// starts at 0 + 7 + 6 = 13.
int TCluster::column(int item) {
  // Each column is as wide as its widest text plus the 6 cells of the icon and a gap.
  if (size.y <= 0 || item < size.y) return 0;
  // Starting at -6 cancels the gap added on entering the first column, which puts that column at
  // 0.
  int col = -6, width = 0;
  for (int i = 0; i <= item; ++i) {
    if (i % size.y == 0) {
      col += width + 6;
      width = 0;
    }
    // findSel also asks for the column after the last item, so i can run past the texts.
    if (i < count()) width = std::max(width, cstrlen(strings[std::size_t(i)].c_str()));
  }
  return col;
}

// Steps right one column at a time while p lies at or beyond the next column's edge, then adds the
// row. With 5 items in 3 rows, the third row of the second column gives 5, which is no item, hence
// -1.
int TCluster::findSel(TPoint p) {
  if (!getExtent().contains(p)) return -1;
  int i = 0;
  while (i + size.y < count() + size.y && p.x >= column(i + size.y)) i += size.y;
  int s = i + p.y;
  return s < count() ? s : -1;
}

void TCluster::drawBox(const char* icon, ushort marker) {
  // The low byte picks the colour of plain text, the high byte that of the hot key.
  const ushort cNorm = (state & sfDisabled) ? getColor(0x0505) : getColor(0x0301);
  const ushort cSel = getColor(0x0402);
  const int width = std::min<int>(size.x, maxViewWidth);
  const int iconLen = int(std::strlen(icon));
  TDrawBuffer b;
  for (int i = 0; i < size.y; ++i) {
    b.moveChar(0, ' ', uchar(cNorm), ushort(width));
    for (int j = 0; j <= (count() - 1) / std::max<int>(size.y, 1); ++j) {
      const int cur = j * size.y + i;
      if (cur >= count()) continue;
      const int col = column(cur);
      if (col >= width || col + iconLen + 2 >= maxViewWidth) continue;
      const ushort color = (cur == sel && (state & sfSelected)) ? cSel : cNorm;
      // Blanks from this column to the right edge, wiping what a previous text left there; later
      // columns then paint over it, so they must be drawn left to right.
      b.moveChar(ushort(col), ' ', uchar(color), ushort(width - col));
      b.moveCStr(ushort(col), icon, color);
      if (mark(cur)) b.putChar(ushort(col + 2), marker);
      b.moveCStr(ushort(col + 5), strings[std::size_t(cur)].c_str(), color);
    }
    writeBuf(0, short(i), short(width), 1, b);
  }
  setCursor(column(sel) + 2, row(sel));
}

void TCluster::setState(ushort aState, Boolean enable) {
  TView::setState(aState, enable);
  // The highlight of the current item in drawBox depends on sfSelected, so a change of it needs a
  // repaint.
  if (aState == sfSelected) drawView();
}

void TCluster::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  if (!(options & ofSelectable) || count() == 0) return;

  if (event.what == evMouseDown) {
    int i = findSel(makeLocal(event.mouse.where));
    if (i != -1) sel = i;
    drawView();
    // Follows the mouse until release. The cursor is hidden while the mouse is off the current
    // item, as letting go there presses nothing.
    do {
      if (findSel(makeLocal(event.mouse.where)) == sel)
        showCursor();
      else
        hideCursor();
    } while (mouseEvent(event, evMouseMove));
    showCursor();
    // Released over the item it went down on: that item is pressed.
    if (i != -1 && findSel(makeLocal(event.mouse.where)) == sel) {
      press(sel);
      drawView();
    }
    clearEvent(event);
    return;
  }

  if (event.what != evKeyDown) return;
  int s = sel;
  const int n = count();
  const int rows = std::max<int>(size.y, 1);
  switch (ctlkeys::ctrlToArrow(event.keyDown.keyCode)) {
    case kbUp:
      // Pre- and post-processing also bring keys here while another view has the focus; arrows
      // must then be left to that view.
      if (!(state & sfFocused)) return;
      s = (s + n - 1) % n;
      break;
    case kbDown:
      if (!(state & sfFocused)) return;
      s = (s + 1) % n;
      break;
    case kbRight:
      if (!(state & sfFocused)) return;
      s += rows;
      if (s >= n) {  // past the last column: to the next row of the first one
        // With 5 items in 3 rows, Right from item 4 gives 7, then (1 + 1) % 3 = item 2; from item
        // 2 it gives 5 and wraps to item 0.
        s = (s % rows + 1) % rows;
        if (s >= n) s = 0;
      }
      break;
    case kbLeft:
      if (!(state & sfFocused)) return;
      if (s >= rows) {
        s -= rows;
      } else {
        // From the first column to the last item of the row before, in the last column.
        int r = (s + rows - 1) % rows;
        int lastCol = (n - 1) / rows;
        // The last column may be short: with 5 items in 3 rows, Left from item 0 aims at 5 and is
        // held to item 4.
        s = std::min(lastCol * rows + r, n - 1);
      }
      break;
    default: {
      const uchar ch = event.keyDown.charScan.charCode;
      for (int i = 0; i < n; ++i) {
        char c = hotKeyOf(strings[std::size_t(i)].c_str());
        if (c == 0) continue;
        // An Alt+letter matches in any phase. The bare letter waits for post-processing unless the
        // cluster is focused, so a focused input line can take it first.
        if (getAltCode(c) == event.keyDown.keyCode ||
            (((owner && owner->phase == TView::phPostProcess) || (state & sfFocused)) &&
             std::toupper(ch) == static_cast<unsigned char>(c))) {
          // If the focus cannot be moved here the item stays unpressed, but the key is still used
          // up.
          if (focus()) {
            sel = i;
            movedTo(sel);
            press(sel);
            drawView();
          }
          clearEvent(event);
          return;
        }
      }
      if (ch == ' ' && (state & sfFocused)) {
        press(sel);
        drawView();
        clearEvent(event);
      }
      return;
    }
  }
  sel = s;
  movedTo(sel);
  drawView();
  clearEvent(event);
}

// ---- TCheckBoxes ----

void TCheckBoxes::draw() { drawBox(" [ ] ", 'X'); }

Boolean TCheckBoxes::mark(int item) { return item < 16 && (value & (1u << item)) != 0; }

void TCheckBoxes::press(int item) {
  // Flips one bit and keeps the others: pressing item 1 turns 5 into 7, pressing it again gives 5.
  // Items from 16 on have no bit in the word.
  if (item < 16) value = ushort(value ^ (1u << item));
}

// ---- TRadioButtons ----

void TRadioButtons::draw() { drawBox(" ( ) ", gfx(0x07)); }

Boolean TRadioButtons::mark(int item) { return item == value; }

// Moving with the arrows already changes the choice, unlike check boxes, where it moves only the
// current item.
void TRadioButtons::movedTo(int item) { value = ushort(item); }

void TRadioButtons::press(int item) { value = ushort(item); }

void TRadioButtons::setData(void* rec) {
  TCluster::setData(rec);
  sel = value;
}
