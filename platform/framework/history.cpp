/*
 * Opens a list of earlier texts beside an input line and puts the chosen one back into that line.
 * THistory watches for a click or the Down key, records the line's present text and runs a
 * THistoryWindow modally in its owner. The window's THistoryViewer reads the entries from the
 * shared history store by id and ends the run with cmOK or cmCancel. On cmOK the selection has to
 * be fetched before the window is destroyed.
 */
#include "history.h"

#include <algorithm>
#include <cstring>

#include "ctlkeys.h"

// ---- THistoryViewer ----

THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* aHScrollBar,
                               TScrollBar* aVScrollBar, ushort aHistoryId)
    : TListViewer(bounds, 1, aHScrollBar, aVScrollBar), historyId(aHistoryId) {
  // The range has to be set first, since the test below reads it.
  setRange(short(historyCount(uchar(historyId))));
  // Entry 0 is the input line's own text, recorded just before the list opened.
  if (range > 1) focusItem(1);
  // The scroll bar's value is how many leading bytes are hidden: none at first.
  if (hScrollBar) hScrollBar->setParams(0, 0, historyWidth() - size.x + 3, size.x - 1, 1);
}

TPalette& THistoryViewer::getPalette() const {
  static TPalette palette("\x06\x06\x07\x06\x06", 5);
  return palette;
}

// dest needs maxLen + 1 bytes. An index without an entry gives an empty text, which is also what
// getSelection returns for an empty list.
void THistoryViewer::getText(char* dest, short item, short maxLen) {
  const char* s = historyStr(uchar(historyId), item);
  if (s) {
    std::strncpy(dest, s, std::size_t(maxLen));
    dest[maxLen] = '\0';
  } else {
    *dest = '\0';
  }
}

// Measured in bytes over all entries. With a longest entry of 40 and a view 30 wide, the scroll
// bar in the constructor runs from 0 to 13.
int THistoryViewer::historyWidth() {
  int width = 0;
  for (int i = 0, n = historyCount(uchar(historyId)); i < n; ++i)
    width = std::max(width, int(std::strlen(historyStr(uchar(historyId), i))));
  return width;
}

void THistoryViewer::handleEvent(TEvent& event) {
  if ((event.what == evMouseDown && (event.mouse.eventFlags & meDoubleClick)) ||
      (event.what == evKeyDown && event.keyDown.keyCode == kbEnter)) {
    // Let the click focus its entry first.
    if (event.what == evMouseDown) TListViewer::handleEvent(event);
    endModal(cmOK);
    clearEvent(event);
  } else if ((event.what == evKeyDown && event.keyDown.keyCode == kbEsc) ||
             (event.what == evCommand && event.message.command == cmCancel)) {
    endModal(cmCancel);
    clearEvent(event);
  } else {
    TListViewer::handleEvent(event);
  }
}

// ---- THistoryWindow ----

THistoryWindow::THistoryWindow(const TRect& bounds, ushort historyId)
    : TWindowInit(&THistoryWindow::initFrame), TWindow(bounds, nullptr, wnNoNumber) {
  // Only closing is allowed: the window can't be moved, resized or zoomed.
  flags = wfClose;
  TRect r = getExtent();
  r.grow(-1, -1);
  viewer = new THistoryViewer(r, standardScrollBar(sbHorizontal | sbHandleKeyboard),
                              standardScrollBar(sbVertical | sbHandleKeyboard), historyId);
  insert(viewer);
}

TPalette& THistoryWindow::getPalette() const {
  static TPalette paletteOfWindow("\x13\x13\x15\x18\x17\x13\x14", 7);
  return paletteOfWindow;
}

// One byte of the maxHostPath buffer is left for the NUL that getText adds.
void THistoryWindow::getSelection(char* dest) { viewer->getText(dest, viewer->focused, maxHostPath - 1); }

// ---- THistory ----

THistory::THistory(const TRect& bounds, TInputLine* aLink, ushort aHistoryId)
    : TView(bounds), link(aLink), historyId(aHistoryId) {
  // Post-processing lets the button see the Down key after the focused input line has left it
  // unused.
  options |= ofPostProcess;
  eventMask |= evBroadcast;
}

TPalette& THistory::getPalette() const {
  static TPalette palette("\x16\x17", 2);
  return palette;
}

void THistory::draw() {
  // ▐↓▌: the sides in colour 2, the arrow in colour 1.
  const uchar sides = uchar(getColor(2));
  const uchar arrow = uchar(getColor(1));
  TDrawBuffer b;
  b.moveChar(0, ' ', sides, ushort(std::min<int>(size.x, maxViewWidth)));
  b.moveChar(0, gfx(0xDE), sides, 1);
  if (size.x > 1) b.moveChar(1, gfx(0x19), arrow, 1);
  if (size.x > 2) b.moveChar(2, gfx(0xDD), sides, 1);
  writeLine(0, 0, size.x, 1, b);
}

THistoryWindow* THistory::initHistoryWindow(const TRect& bounds) {
  auto* w = new THistoryWindow(bounds, historyId);
  w->helpCtx = link->helpCtx;
  return w;
}

void THistory::recordHistory(const char* s) { historyAdd(uchar(historyId), s); }

void THistory::shutDown() {
  // With link cleared, handleEvent stops right after the base class call, so a late event can't
  // reach an input line that is gone.
  link = nullptr;
  TView::shutDown();
}

void THistory::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  if (!link) return;
  const bool open =
      event.what == evMouseDown ||
      (event.what == evKeyDown && ctlkeys::ctrlToArrow(event.keyDown.keyCode) == kbDown &&
       (link->state & sfFocused));
  if (open) {
    // The focus can be refused when the view that holds it won't let go; the list then stays
    // closed and the event is used up.
    if (!link->focus()) {
      clearEvent(event);
      return;
    }
    recordHistory(link->data);
    // Below the input line, one column wider on each side, within the owner.
    TRect r = link->getBounds();
    // For a line at (10,5)-(30,6) the window becomes (9,4)-(31,12), its top frame one row above
    // the line.
    r.a.x--;
    r.b.x++;
    r.b.y += 7;
    r.a.y--;
    r.intersect(owner->getExtent());
    // Taken off after the clipping, so at the owner's lower edge the window ends one row short of
    // it.
    r.b.y--;
    THistoryWindow* w = initHistoryWindow(r);
    if (w) {
      ushort c = owner->execView(w);
      if (c == cmOK) {
        char chosen[maxHostPath];  // an entry may be a host path
        w->getSelection(chosen);
        // The entry goes through a buffer of its own because it can be longer than the line; what
        // exceeds maxLen is cut.
        std::strncpy(link->data, chosen, std::size_t(link->maxLen));
        link->data[link->maxLen] = '\0';
        // Selecting the new text lets the next typed character replace it.
        link->selectAll(True);
        link->drawView();
      }
      TObject::destroy(w);
    }
    clearEvent(event);
  } else if (event.what == evBroadcast) {
    // Losing the focus counts only for the linked line, while cmRecordHistory is meant for every
    // history button. The broadcast is not cleared, so the others receive it too.
    if ((event.message.command == cmReleasedFocus && event.message.infoPtr == link) ||
        event.message.command == cmRecordHistory)
      recordHistory(link->data);
  }
}
