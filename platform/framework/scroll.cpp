// Scroll bars and the scroller view.
#include <algorithm>

#include "scroll.h"

// ---- TScrollBar ----

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
  // A width of one cell makes the bar vertical; isVertical applies the same test later. A vertical
  // bar follows the right edge of its owner and stretches downwards, a horizontal one follows the
  // bottom edge and stretches sideways.
  if (size.x == 1) {
    growMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
    chars[0] = gfx(30);   // up arrow
    chars[1] = gfx(31);   // down arrow
  } else {
    growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    chars[0] = gfx(17);   // left arrow
    chars[1] = gfx(16);   // right arrow
  }
  chars[2] = gfx(177);  // page area
  chars[3] = gfx(254);  // indicator
  chars[4] = gfx(177);  // page area of a bar with nothing to scroll
}

TPalette& TScrollBar::getPalette() const {
  // page area, arrows, indicator
  static TPalette p("\x04\x05\x05", 3);
  return p;
}

namespace {

bool isVertical(const TScrollBar* s) { return s->size.x == 1; }
// At least 3 cells, two arrows and one between, so that length - 3 is never negative in the
// position arithmetic.
int barLength(const TScrollBar* s) { return std::max<int>(3, isVertical(s) ? s->size.y : s->size.x); }

// The indicator's cell (1 .. length-2).
int indicatorPos(const TScrollBar* s) {
  int r = s->maxVal - s->minVal;
  // An empty range would divide by zero below.
  if (r == 0) return 1;
  // Scales with rounding onto length - 2 cells. For value 50 in 0..100 and length 13: (50 * 10 +
  // 50) / 100 = 5, plus 1 gives cell 6; value 100 gives cell 11, the last before the arrow.
  return int((long(s->value - s->minVal) * (barLength(s) - 3) + r / 2) / r) + 1;
}

}  // namespace

void TScrollBar::draw() {
  int s = barLength(this);
  TDrawBuffer b;
  ushort cPage = getColor(1), cArrow = getColor(2), cInd = getColor(3);
  b.moveChar(0, chars[0], cArrow, 1);
  if (maxVal == minVal) {
    b.moveChar(1, chars[4], cPage, ushort(s - 2));
  } else {
    b.moveChar(1, chars[2], cPage, ushort(s - 2));
    b.moveChar(ushort(indicatorPos(this)), chars[3], cInd, 1);
  }
  b.moveChar(ushort(s - 1), chars[1], cArrow, 1);
  if (isVertical(this)) {
    // The bar is composed as a row in the buffer; a vertical one is written out cell by cell, one
    // per line.
    for (int i = 0; i < size.y; ++i) writeBuf(0, short(i), 1, 1, &b.data[i]);
  } else {
    writeLine(0, 0, size.x, 1, b);
  }
}

// Tells the owner's views that the value moved. The bar passes itself along so that a TScroller
// can tell its own bars from others.
void TScrollBar::scrollDraw() { message(owner, evBroadcast, cmScrollBarChanged, this); }

int TScrollBar::scrollStep(int part) {
  // Bit 1 of part picks page over arrow, bit 0 picks forward over back. So base + 2 from partAt
  // yields -pgStep; this needs sbUpArrow and sbLeftArrow to have both low bits clear.
  int step = (part & 2) ? pgStep : arStep;
  return (part & 1) ? step : -step;
}

// The other setters all end here, which keeps minVal <= value <= maxVal. It redraws only when the
// value or range changed, and broadcasts only when the value did.
void TScrollBar::setParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep) {
  // std::clamp requires its lower bound not to exceed the upper; a range of 0 to -5 becomes 0 to
  // 0.
  if (aMax < aMin) aMax = aMin;
  aValue = std::clamp(aValue, aMin, aMax);
  int sValue = value;
  if (sValue != aValue || minVal != aMin || maxVal != aMax) {
    value = aValue;
    minVal = aMin;
    maxVal = aMax;
    drawView();
    // Sent after the fields are stored, because TScroller::scrollDraw reads value back from the
    // bar.
    if (sValue != aValue) scrollDraw();
  }
  pgStep = aPgStep;
  arStep = aArStep;
}

void TScrollBar::setRange(int aMin, int aMax) { setParams(value, aMin, aMax, pgStep, arStep); }
void TScrollBar::setStep(int aPgStep, int aArStep) {
  setParams(value, minVal, maxVal, aPgStep, aArStep);
}
void TScrollBar::setValue(int aValue) { setParams(aValue, minVal, maxVal, pgStep, arStep); }

void TScrollBar::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  if (event.what == evMouseDown) {
    message(owner, evBroadcast, cmScrollBarClicked, this);
    int s = barLength(this);
    auto partAt = [&](TPoint where) -> int {
      TPoint p = makeLocal(where);
      if (!getExtent().contains(p)) return -1;
      int mark = isVertical(this) ? p.y : p.x;
      int pos = indicatorPos(this);
      int base = isVertical(this) ? sbUpArrow : sbLeftArrow;
      if (mark == pos && maxVal != minVal) return sbIndicator;
      if (mark < 1) return base;               // the first arrow
      if (mark < pos) return base + 2;         // page before
      if (mark < s - 1) return base + 3;       // page after
      return base + 1;                         // the second arrow
    };
    int part = partAt(event.mouse.where);
    if (part == sbIndicator) {
      // Drag the indicator along the bar.
      do {
        TPoint p = makeLocal(event.mouse.where);
        int mark = std::clamp<int>(isVertical(this) ? p.y : p.x, 1, s - 2);
        // Reverses indicatorPos: with length 13 and range 0..100, cell 6 gives (5 * 100 + 5) / 10
        // = 50. A bar of length 3 has nowhere to drag to, and s - 3 would be a zero divisor.
        if (s > 3) setValue(minVal + int((long(mark - 1) * (maxVal - minVal) + (s - 3) / 2) / (s - 3)));
      } while (mouseEvent(event, evMouseMove));
    } else if (part >= 0) {
      do {
        // Steps only while the pointer is on the part first pressed. When paging brings the
        // indicator under the pointer, partAt changes its answer and the stepping stops.
        if (partAt(event.mouse.where) == part) setValue(value + scrollStep(part));
      } while (mouseEvent(event, evMouseAuto));
    }
    clearEvent(event);
  } else if (event.what == evKeyDown && (state & sfVisible)) {
    // v may run past either end here; setValue clamps it.
    int v = value;
    if (isVertical(this)) {
      switch (event.keyDown.keyCode) {
        case kbUp: v -= arStep; break;
        case kbDown: v += arStep; break;
        case kbPgUp: v -= pgStep; break;
        case kbPgDn: v += pgStep; break;
        case kbCtrlPgUp: v = minVal; break;
        case kbCtrlPgDn: v = maxVal; break;
        // Other keys return uncleared, so another view can still use them.
        default: return;
      }
    } else {
      switch (event.keyDown.keyCode) {
        case kbLeft: v -= arStep; break;
        case kbRight: v += arStep; break;
        case kbCtrlLeft: v -= pgStep; break;
        case kbCtrlRight: v += pgStep; break;
        case kbHome: v = minVal; break;
        case kbEnd: v = maxVal; break;
        default: return;
      }
    }
    setValue(v);
    clearEvent(event);
  }
}

// ---- TScroller ----

TScroller::TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar) {
  options |= ofSelectable;
  eventMask |= evBroadcast;
}

void TScroller::shutDown() {
  // The bars are dropped, not deleted.
  hScrollBar = nullptr;
  vScrollBar = nullptr;
  TView::shutDown();
}

void TScroller::changeBounds(const TRect& bounds) {
  setBounds(bounds);
  // The lock holds back drawing while setLimit adjusts the bars to the new size. The drawView at
  // the end covers any draw held back, so drawFlag is simply reset.
  ++drawLock;
  setLimit(limit.x, limit.y);
  --drawLock;
  drawFlag = False;
  drawView();
}

TPalette& TScroller::getPalette() const {
  // normal, selected
  static TPalette p("\x06\x07", 2);
  return p;
}

void TScroller::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmScrollBarChanged &&
      (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar))
    scrollDraw();
}

void TScroller::scrollDraw() {
  TPoint d;
  d.x = short(hScrollBar ? hScrollBar->value : 0);
  d.y = short(vScrollBar ? vScrollBar->value : 0);
  if (d != delta) {
    // The cursor moves against the scroll to stay on the same character: when delta.x goes from 0
    // to 5, cursor column 12 becomes 7.
    setCursor(cursor.x + delta.x - d.x, cursor.y + delta.y - d.y);
    delta = d;
    if (drawLock != 0)
      drawFlag = True;
    else
      drawView();
  }
}

void TScroller::scrollTo(int x, int y) {
  // Each bar may call back into scrollDraw through its broadcast; under the lock both changes lead
  // to a single redraw in checkDraw.
  ++drawLock;
  if (hScrollBar) hScrollBar->setValue(x);
  if (vScrollBar) vScrollBar->setValue(y);
  --drawLock;
  checkDraw();
}

void TScroller::setLimit(int x, int y) {
  limit = {short(x), short(y)};
  ++drawLock;
  if (hScrollBar)
    hScrollBar->setParams(hScrollBar->value, 0, x - size.x, size.x - 1, hScrollBar->arStep);
  if (vScrollBar)
    vScrollBar->setParams(vScrollBar->value, 0, y - size.y, size.y - 1, vScrollBar->arStep);
  --drawLock;
  checkDraw();
}

void TScroller::setState(ushort aState, Boolean enable) {
  TView::setState(aState, enable);
  if (aState & (sfActive | sfSelected)) {
    // The bars show only while the view is both active and selected.
    bool show = (state & sfActive) && (state & sfSelected);
    for (TScrollBar* s : {hScrollBar, vScrollBar})
      if (s) {
        if (show)
          s->show();
        else
          s->hide();
      }
  }
}

void TScroller::checkDraw() {
  // drawLock counts nested holders, so the delayed draw waits until the outermost one lets go.
  if (drawLock == 0 && drawFlag) {
    drawFlag = False;
    drawView();
  }
}
