/*
 * Shows a range of numbered items in columns, filled downwards and then to the right, with one
 * item focused. TListViewer does the drawing and navigation and gets each text through the virtual
 * getText; TListBox takes the texts from a collection, and TSortedListBox adds searching by
 * typing. Most moves go through focusItemNum, which clamps, to focusItem, which also sets the
 * vertical scroll bar; a change broadcast from that bar is turned into a focus move in
 * handleEvent. range bounds all this, so setRange comes before focusing.
 */
#include "listviewer.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <strings.h>

#include "ctlkeys.h"

namespace {

constexpr ushort kDivider = gfx(0xB3);  // the single vertical line between columns
constexpr int kMouseAutosToSkip = 4;    // auto-repeat ticks between steps while dragging outside

}  // namespace

const char* TListViewer::emptyText = "<empty>";

TListViewer::TListViewer(const TRect& bounds, ushort aNumCols, TScrollBar* aHScrollBar,
                         TScrollBar* aVScrollBar)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar),
      numCols(short(std::max<ushort>(aNumCols, 1))) {
  options |= ofFirstClick | ofSelectable;
  eventMask |= evBroadcast;
  if (vScrollBar) {
    // One column pages by a row less than the view, leaving a line of context; several columns
    // page by a full view.
    int pgSize = numCols == 1 ? size.y - 1 : size.y * numCols;
    vScrollBar->setStep(pgSize, 1);
  }
  if (hScrollBar) hScrollBar->setStep(size.x / numCols, 1);
}

void TListViewer::changeBounds(const TRect& bounds) {
  TView::changeBounds(bounds);
  if (hScrollBar) hScrollBar->setStep(size.x / numCols, hScrollBar->arStep);
  if (vScrollBar) vScrollBar->setStep(size.y, vScrollBar->arStep);
}

TPalette& TListViewer::getPalette() const {
  static TPalette palette("\x1A\x1A\x1B\x1C\x1D", 5);
  return palette;
}

void TListViewer::draw() {
  const bool active = (state & (sfSelected | sfActive)) == (sfSelected | sfActive);
  const uchar normalColor = uchar(getColor(active ? 1 : 2));
  const uchar focusedColor = uchar(getColor(3));
  const uchar selectedColor = uchar(getColor(4));
  const uchar dividerColor = uchar(getColor(5));
  const int indent = hScrollBar ? hScrollBar->value : 0;
  const int width = std::min<int>(size.x, maxViewWidth);
  // The extra cell pushes the last divider off the view: one column in a width of 20 gives 21, so
  // its divider would be at column 20 and is not drawn.
  const int colWidth = size.x / numCols + 1;

  TDrawBuffer b;
  char text[256];
  for (int i = 0; i < size.y; ++i) {
    b.moveChar(0, ' ', normalColor, ushort(width));
    for (int j = 0; j < numCols; ++j) {
      // With size.y 5 and topItem 10, row 2 of column 1 shows item 5 + 2 + 10 = 17. itemAt does
      // the same sum for the mouse.
      const int item = j * size.y + i + topItem;
      const int curCol = j * colWidth;
      if (curCol >= width) break;
      uchar color = normalColor;
      if (active && focused == item && range > 0) {
        color = focusedColor;
        setCursor(curCol + 1, i);
      } else if (item < range && isSelected(short(item))) {
        // With the base isSelected this marks the focused item while the list is inactive.
        color = selectedColor;
      }
      const int cells = std::min(colWidth, width - curCol);
      b.moveChar(ushort(curCol), ' ', color, ushort(cells));
      if (item < range) {
        getText(text, short(item), 255);
        int len = int(std::strlen(text));
        if (indent < len)
          b.moveStr(ushort(curCol + 1), text + indent, color,
                    ushort(std::min(len - indent, std::max(0, std::min(colWidth - 2, width - curCol - 1)))));
      } else if (i == 0 && j == 0) {
        b.moveStr(ushort(curCol + 1), emptyText, uchar(getColor(1)));
      }
      if (curCol + colWidth - 1 < width) b.moveChar(ushort(curCol + colWidth - 1), kDivider, dividerColor, 1);
    }
    writeLine(0, short(i), short(width), 1, b);
  }
}

void TListViewer::focusItem(short item) {
  focused = item;
  if (vScrollBar)
    vScrollBar->setValue(item);
  else
    drawView();
  // topItem changes only after the bar or view was updated above, so handleEvent draws again after
  // focusing.
  const int page = size.y * numCols;
  if (item < topItem) {
    topItem = numCols == 1 ? item : short(item - item % size.y);
  } else if (item >= topItem + page) {
    // One column scrolls just far enough; several keep topItem at a column start. With 3 columns
    // of 5 rows, item 17 gives 17 - 2 - 10 = 5, which puts it in the last column.
    topItem = numCols == 1 ? short(item - size.y + 1)
                           : short(item - item % size.y - size.y * (numCols - 1));
  }
}

void TListViewer::focusItemNum(short item) {
  if (item < 0)
    item = 0;
  else if (item >= range && range > 0)
    item = short(range - 1);
  if (range != 0) focusItem(item);
}

void TListViewer::getText(char* dest, short, short) { *dest = '\0'; }

Boolean TListViewer::isSelected(short item) { return item == focused; }

short TListViewer::itemAt(TPoint mouse) const {
  const int colWidth = size.x / numCols + 1;
  // May give an item past the range on blank space; focusItemNum clamps it.
  return short(mouse.y + size.y * (mouse.x / colWidth) + topItem);
}

void TListViewer::handleEvent(TEvent& event) {
  TView::handleEvent(event);

  if (event.what == evMouseDown) {
    // Saved now, because mouseEvent overwrites event in the loop.
    const bool doubleClick = (event.mouse.eventFlags & meDoubleClick) != 0;
    short oldItem = focused;
    short newItem = mouseInView(event.mouse.where) ? itemAt(makeLocal(event.mouse.where)) : oldItem;
    int autos = 0;
    do {
      // Applies the item found on the previous pass; the last one is applied after the loop.
      if (newItem != oldItem) {
        focusItemNum(newItem);
        drawView();
      }
      oldItem = newItem;
      TPoint mouse = makeLocal(event.mouse.where);
      if (mouseInView(event.mouse.where)) {
        newItem = itemAt(mouse);
      } else if (event.what == evMouseAuto && ++autos >= kMouseAutosToSkip) {
        // Dragged outside: step on in that direction with the auto-repeat.
        autos = 0;
        if (numCols == 1) {
          if (mouse.y < 0) newItem = short(focused - 1);
          else if (mouse.y >= size.y) newItem = short(focused + 1);
        } else if (mouse.x < 0) {
          newItem = short(focused - size.y);
        } else if (mouse.x >= size.x) {
          newItem = short(focused + size.y);
        } else if (mouse.y < 0) {
          // Above the view goes to the top of the focused column, below it to the bottom: with 5
          // rows, item 7 leads to 5 or 9.
          newItem = short(focused - focused % size.y);
        } else if (mouse.y >= size.y) {
          newItem = short(focused - focused % size.y + size.y - 1);
        }
      }
    } while (mouseEvent(event, evMouseMove | evMouseAuto));
    focusItemNum(newItem);
    drawView();
    // newItem is not clamped, so a double click on the blank space after the last item selects
    // nothing.
    if (doubleClick && newItem < range) selectItem(focused);
    clearEvent(event);
    return;
  }

  if (event.what == evKeyDown) {
    short newItem;
    if (event.keyDown.charScan.charCode == ' ' && focused < range) {
      selectItem(focused);
      newItem = focused;
    } else {
      const short page = short(size.y * numCols);
      switch (ctlkeys::ctrlToArrow(event.keyDown.keyCode)) {
        case kbUp: newItem = short(focused - 1); break;
        case kbDown: newItem = short(focused + 1); break;
        case kbRight:
          // Returns without clearing the event, so another view, such as the horizontal scroll
          // bar, can use the key.
          if (numCols == 1) return;
          newItem = short(focused + size.y);
          break;
        case kbLeft:
          if (numCols == 1) return;
          newItem = short(focused - size.y);
          break;
        case kbPgDn: newItem = short(focused + page); break;
        case kbPgUp: newItem = short(focused - page); break;
        // Home and End stay within the visible page; Ctrl+PgUp and Ctrl+PgDn go to the ends of the
        // list.
        case kbHome: newItem = topItem; break;
        case kbEnd: newItem = short(topItem + page - 1); break;
        case kbCtrlPgDn: newItem = short(range - 1); break;
        case kbCtrlPgUp: newItem = 0; break;
        default: return;
      }
    }
    focusItemNum(newItem);
    drawView();
    clearEvent(event);
    return;
  }

  if (event.what == evBroadcast && (options & ofSelectable)) {
    if (event.message.command == cmScrollBarClicked &&
        (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar)) {
      select();
    } else if (event.message.command == cmScrollBarChanged) {
      if (vScrollBar && event.message.infoPtr == vScrollBar) {
        focusItemNum(short(vScrollBar->value));
        drawView();
      } else if (hScrollBar && event.message.infoPtr == hScrollBar) {
        drawView();
      }
    }
  }
}

void TListViewer::selectItem(short) {
  message(owner, evBroadcast, cmListItemSelected, this);
}

void TListViewer::setRange(short aRange) {
  range = aRange;
  // Keeps the focus valid when the list shrinks; an empty list has focused 0 and range 0.
  if (focused >= aRange) focused = 0;
  if (vScrollBar)
    vScrollBar->setParams(focused, 0, std::max(aRange - 1, 0), vScrollBar->pgStep,
                          vScrollBar->arStep);
  else
    drawView();
}

void TListViewer::setState(ushort aState, Boolean enable) {
  TView::setState(aState, enable);
  if (aState & (sfSelected | sfActive | sfVisible)) {
    // The bars show only while the list is both active and visible.
    const bool showBars = getState(sfActive) && getState(sfVisible);
    for (TScrollBar* bar : {hScrollBar, vScrollBar}) {
      if (!bar) continue;
      if (showBars)
        bar->show();
      else
        bar->hide();
    }
    drawView();
  }
}

void TListViewer::shutDown() {
  hScrollBar = nullptr;
  vScrollBar = nullptr;
  TView::shutDown();
}

// ---- TListBox ----

TListBox::TListBox(const TRect& bounds, ushort aNumCols, TScrollBar* aScrollBar)
    : TListViewer(bounds, aNumCols, nullptr, aScrollBar) {
  setRange(0);
}

ushort TListBox::dataSize() { return sizeof(TListBoxRec); }

void TListBox::getData(void* rec) {
  // Hands out the collection pointer itself, not a copy of the items.
  TListBoxRec r{items, ushort(focused)};
  std::memcpy(rec, &r, sizeof r);
}

void TListBox::setData(void* rec) {
  TListBoxRec r;
  std::memcpy(&r, rec, sizeof r);
  newList(r.items);
  // Must follow newList, which resets the focus to 0. The selection is not clamped here, so it has
  // to fit the new list.
  focusItem(short(r.selection));
  drawView();
}

void TListBox::getText(char* dest, short item, short maxLen) {
  if (items && item >= 0 && item < items->getCount() && items->at(item)) {
    std::strncpy(dest, static_cast<const char*>(items->at(item)), std::size_t(maxLen));
    dest[maxLen] = '\0';
  } else {
    *dest = '\0';
  }
}

void TListBox::newList(TCollection* aList) {
  // The former collection is not freed here.
  items = aList;
  setRange(short(aList ? aList->getCount() : 0));
  if (range > 0) focusItem(0);
  drawView();
}

// ---- TSortedListBox ----

TSortedListBox::TSortedListBox(const TRect& bounds, ushort aNumCols, TScrollBar* aScrollBar)
    : TListBox(bounds, aNumCols, aScrollBar) {
  showCursor();
  setCursor(1, 0);
}

void TSortedListBox::newList(TCollection* aList) {
  TListBox::newList(aList);
  searchPos = -1;
}

// The typed text itself serves as the key, which suits a collection ordered by plain strings; an
// override can build another kind of key.
void* TSortedListBox::getKey(const char* s) { return const_cast<char*>(s); }

void TSortedListBox::handleEvent(TEvent& event) {
  const short oldValue = focused;
  TListBox::handleEvent(event);
  // searchPos is the index of the last matched character, -1 for none; moving the focus starts a
  // new search.
  if (oldValue != focused) searchPos = -1;
  if (event.what != evKeyDown || !items) return;
  const uchar ch = event.keyDown.charScan.charCode;
  if (ch == 0) return;

  char typed[256];
  // The focused item already begins with the characters matched so far, so its text doubles as the
  // search buffer.
  if (focused < range)
    getText(typed, focused, 255);
  else
    typed[0] = '\0';
  const int oldPos = searchPos;
  if (event.keyDown.keyCode == kbBack) {
    if (searchPos < 0) return;
    // With searchPos 2, three characters are matched; this cuts the third and leaves searchPos at
    // 1.
    typed[searchPos] = '\0';
    if (--searchPos < 0) shiftState = uchar(event.keyDown.controlKeyState);
  } else if (ch == '.') {
    // A dot jumps to the dot of the focused name (the extension of a file name).
    const char* dot = std::strchr(typed, '.');
    searchPos = dot ? int(dot - typed) : -1;
  } else {
    // Leaves room for a character at index 254 and the NUL at 255.
    if (searchPos >= 254) return;
    if (++searchPos == 0) shiftState = uchar(event.keyDown.controlKeyState);
    typed[searchPos] = char(ch);
    typed[searchPos + 1] = '\0';
  }

  ccIndex value = 0;
  // On a miss, value is the place where the key would be inserted, so a prefix leads to the first
  // item that can start with it.
  list()->search(getKey(typed), value);
  char found[256];
  if (value < range) {
    getText(found, short(value), 255);
    if (strncasecmp(typed, found, std::size_t(searchPos + 1)) == 0) {
      if (value != oldValue) focusItem(short(value));
      const int colWidth = size.x / numCols + 1;
      const int shownAt = focused - topItem;
      // Puts the cursor just after the matched characters, in the item's own column and row.
      setCursor((shownAt / size.y) * colWidth + 1 + searchPos + 1, shownAt % size.y);
    } else {
      // No item starts with the new text, so the character is dropped and the earlier match
      // stands.
      searchPos = oldPos;
    }
  } else {
    searchPos = oldPos;
  }
  // Letters are used up even without a match, so they do not act as hot keys elsewhere; other keys
  // pass on if the search did not move.
  if (searchPos != oldPos || std::isalpha(ch)) clearEvent(event);
}
