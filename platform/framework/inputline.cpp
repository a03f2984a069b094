/*
 * Edits one line of text in a fixed buffer. Cursor, first visible byte and the half-open selection
 * from selStart to selEnd are byte offsets into data. handleEvent changes them for keys and mouse
 * drags, and draw turns them into cells. The first and last columns are set aside for the scroll
 * arrows, which is where the 1 and 2 in the position sums come from.
 */
#include "inputline.h"

#include <algorithm>
#include <cstring>

#include "ctlkeys.h"

namespace {

constexpr ushort kLeftArrow = gfx(0x11);   // more text to the left
constexpr ushort kRightArrow = gfx(0x10);  // more text to the right
constexpr uchar kCtrlY = 0x19;             // clears the whole line

int textLen(const char* s) { return int(std::strlen(s)); }

}  // namespace

// aMaxLen counts the NUL: 21 gives 21 bytes and maxLen 20. Zero or less still allocates one byte,
// so data[0] exists.
TInputLine::TInputLine(const TRect& bounds, int aMaxLen)
    : TView(bounds), data(new char[std::max(aMaxLen, 1)]), maxLen(std::max(aMaxLen, 1) - 1) {
  data[0] = '\0';
  state |= sfCursorVis;
  options |= ofSelectable | ofFirstClick;
}

TInputLine::~TInputLine() { delete[] data; }

ushort TInputLine::dataSize() { return ushort(maxLen + 1); }

void TInputLine::getData(void* rec) { std::memcpy(rec, data, std::size_t(dataSize())); }

void TInputLine::setData(void* rec) {
  // Copies the full count however short the text is, so rec must have maxLen readable bytes.
  std::memcpy(data, rec, std::size_t(maxLen));
  data[maxLen] = '\0';
  selectAll(True);
}

TPalette& TInputLine::getPalette() const {
  static TPalette palette("\x13\x13\x14\x15", 4);
  return palette;
}

Boolean TInputLine::canScroll(int delta) {
  if (delta < 0) return firstPos > 0;
  // The two arrow columns count as used: in a view 10 wide, 8 bytes fit, while 9 + 2 > 10 allows
  // scrolling.
  if (delta > 0) return textLen(data) - firstPos + 2 > size.x;
  return False;
}

void TInputLine::draw() {
  const uchar color = uchar(getColor((state & sfFocused) ? 2 : 1));
  const int width = std::min<int>(size.x, maxViewWidth);
  const int shown = std::max(width - 2, 0);
  TDrawBuffer b;
  b.moveChar(0, ' ', color, ushort(width));
  int len = textLen(data);
  if (firstPos < len) b.moveStr(1, data + firstPos, color, ushort(std::min(shown, len - firstPos)));

  if (canScroll(1)) b.moveChar(ushort(width - 1), kRightArrow, uchar(getColor(4)), 1);
  if (state & sfSelected) {
    if (canScroll(-1)) b.moveChar(0, kLeftArrow, uchar(getColor(4)), 1);
    // Clips the selection to the visible bytes; i + 1 below skips the arrow column.
    int l = std::max(selStart - firstPos, 0);
    int r = std::min(selEnd - firstPos, shown);
    for (int i = l; i < r; ++i) b.putAttribute(ushort(i + 1), uchar(getColor(3)));
  }
  writeLine(0, 0, short(width), 1, b);
  setCursor(curPos - firstPos + 1, 0);
}

int TInputLine::mouseDelta(TEvent& event) {
  TPoint mouse = makeLocal(event.mouse.where);
  if (mouse.x <= 0) return -1;
  if (mouse.x >= size.x - 1) return 1;
  return 0;
}

int TInputLine::mousePos(TEvent& event) {
  TPoint mouse = makeLocal(event.mouse.where);
  // Column 1 shows byte firstPos, so x = 4 with firstPos 10 gives 13. Clicks beyond the text land
  // at its end.
  int pos = std::max<int>(mouse.x, 1) + firstPos - 1;
  return std::clamp(pos, 0, textLen(data));
}

void TInputLine::deleteSelect() {
  if (selStart < selEnd) {
    int len = textLen(data);
    // The count includes the NUL. With nothing selected the move is skipped and the selection just
    // collapses at the cursor.
    std::memmove(data + selStart, data + selEnd, std::size_t(len - selEnd + 1));
    curPos = selStart;
  }
  selStart = selEnd = curPos;
}

void TInputLine::adjustSelectBlock(int anchor) {
  selStart = std::min(curPos, anchor);
  selEnd = std::max(curPos, anchor);
}

void TInputLine::selectAll(Boolean enable) {
  selStart = 0;
  curPos = selEnd = enable ? textLen(data) : 0;
  // Scrolls a long text until the cursor is in the last column: 20 bytes in a view 10 wide give
  // firstPos 12 and cursor column 9.
  firstPos = std::max(0, curPos - size.x + 2);
  drawView();
}

void TInputLine::setState(ushort aState, Boolean enable) {
  TView::setState(aState, enable);
  if (aState == sfSelected || (aState == sfActive && (state & sfSelected))) selectAll(enable);
}

void TInputLine::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  if (!(state & sfSelected)) return;

  if (event.what == evMouseDown) {
    int delta = mouseDelta(event);
    if (canScroll(delta)) {
      // Held on an arrow at the edge: scroll while the button stays down.
      do {
        // Tested on each pass, because firstPos may have reached its limit.
        if (canScroll(delta)) {
          firstPos += delta;
          drawView();
        }
      } while (mouseEvent(event, evMouseAuto));
    } else if (event.mouse.eventFlags & meDoubleClick) {
      selectAll(True);
    } else {
      int anchor = mousePos(event);
      do {
        // Only auto-repeat ticks scroll, so mouse movement does not change the scrolling speed.
        if (event.what == evMouseAuto) {
          delta = mouseDelta(event);
          if (canScroll(delta)) firstPos += delta;
        }
        curPos = mousePos(event);
        adjustSelectBlock(anchor);
        drawView();
      } while (mouseEvent(event, evMouseMove | evMouseAuto));
    }
    clearEvent(event);
    return;
  }

  if (event.what != evKeyDown) return;

  ushort key = ctlkeys::ctrlToArrow(event.keyDown.keyCode);
  Boolean extend = False;
  int anchor = curPos;
  if ((event.keyDown.controlKeyState & kbShift) &&
      (key == kbLeft || key == kbRight || key == kbHome || key == kbEnd)) {
    // Shift with a cursor key grows the selection from its far end (or from the cursor).
    extend = True;
    // With 3 to 7 selected, a cursor at 7 keeps 3 as the anchor and a cursor at 3 keeps 7.
    if (selStart < selEnd) anchor = (curPos == selEnd) ? selStart : selEnd;
  }

  int len = textLen(data);
  switch (key) {
    case kbLeft:
      if (curPos > 0) --curPos;
      break;
    case kbRight:
      if (curPos < len) ++curPos;
      break;
    case kbHome:
      curPos = 0;
      break;
    case kbEnd:
      curPos = len;
      break;
    case kbBack:
      // Without a selection, the byte before the cursor is made one, so deleteSelect does both
      // jobs.
      if (selStart == selEnd && curPos > 0) {
        selStart = curPos - 1;
        selEnd = curPos;
      }
      deleteSelect();
      break;
    case kbDel:
      if (selStart == selEnd && curPos < len) {
        selStart = curPos;
        selEnd = curPos + 1;
      }
      deleteSelect();
      break;
    case kbIns:
      setState(sfCursorIns, !(state & sfCursorIns));
      break;
    default: {
      uchar ch = event.keyDown.charScan.charCode;
      if (ch >= ' ') {
        deleteSelect();
        // Measured again, as deleteSelect may have shortened the text.
        len = textLen(data);
        if ((state & sfCursorIns) && curPos < len) {  // overwrite: the byte under the cursor goes
          std::memmove(data + curPos, data + curPos + 1, std::size_t(len - curPos));
          --len;
        }
        // A full buffer ignores the character, but the key is still used up.
        if (len < maxLen) {
          std::memmove(data + curPos + 1, data + curPos, std::size_t(len - curPos + 1));
          data[curPos++] = char(ch);
        }
      } else if (ch == kCtrlY) {
        data[0] = '\0';
        curPos = 0;
      } else {
        return;  // Enter, Tab, Esc and the rest belong to others
      }
    }
  }

  if (extend)
    adjustSelectBlock(anchor);
  else
    selStart = selEnd = curPos;
  // These two steps pull the view left or right just far enough to show the cursor.
  if (firstPos > curPos) firstPos = curPos;
  firstPos = std::max(firstPos, curPos - size.x + 2);
  drawView();
  clearEvent(event);
}
