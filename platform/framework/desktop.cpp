// The desktop and its background.
#include <cmath>

#include "app.h"

// ---- TBackground ----

TBackground::TBackground(const TRect& bounds, char aPattern) : TView(bounds), pattern(aPattern) {
  growMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::draw() {
  TDrawBuffer b;
  b.moveChar(0, gfx(uchar(pattern)), getColor(1), ushort(size.x));
  writeLine(0, 0, size.x, size.y, b);
}

TPalette& TBackground::getPalette() const {
  static TPalette p("\x03", 1);
  return p;
}

// ---- TDeskTop ----

char TDeskTop::defaultBkgrnd = char(176);

TDeskInit::TDeskInit() : createBackground(&TDeskTop::initBackground) {}

// The TDeskInit base has stored the factory before this body runs; a factory that is null or
// returns null leaves the desktop without a background view.
TDeskTop::TDeskTop(const TRect& bounds)
    : TDeskInit(&TDeskTop::initBackground), TGroup(bounds) {
  growMode = gfGrowHiX | gfGrowHiY;
  if (createBackground && (background = createBackground(getExtent())) != nullptr)
    insert(background);
}

void TDeskTop::shutDown() {
  // Dropped first, so nothing that runs during the group's shutdown can reach the background
  // through this pointer.
  background = nullptr;
  TGroup::shutDown();
}

TBackground* TDeskTop::initBackground(TRect r) { return new TBackground(r, defaultBkgrnd); }

void TDeskTop::tileError() {}

void TDeskTop::handleEvent(TEvent& event) {
  // The views in the group get the event first; only a command they leave uncleared is looked at
  // below.
  TGroup::handleEvent(event);
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmNext:
      // The command counts as handled even when valid refuses to release the focus: the event is
      // cleared either way.
      if (valid(cmReleasedFocus)) selectNext(False);
      break;
    case cmPrev:
      if (valid(cmReleasedFocus) && current) current->putInFrontOf(background);
      break;
    default:
      return;
  }
  clearEvent(event);
}

namespace {

bool isTileCandidate(TView* p) { return (p->options & ofTileable) && (p->state & sfVisible); }

int countTileable(TGroup* g) {
  int n = 0;
  for (TView* p = g->first(); p; p = p->nextView())
    if (isTileCandidate(p)) ++n;
  return n;
}

}  // namespace

void TDeskTop::cascade(const TRect& r) {
  int n = countTileable(this);
  if (n == 0) return;
  TPoint min, max;
  for (TView* p = first(); p; p = p->nextView())
    if (isTileCandidate(p)) {
      p->sizeLimits(min, max);
      break;
    }
  if (r.b.x - r.a.x - (n - 1) < min.x || r.b.y - r.a.y - (n - 1) < min.y) {
    tileError();
    return;
  }
  // The front window gets the deepest offset, so every title stays visible.
  lock();
  // Three windows get offsets 2, 1 and 0 from front to back and share the lower right corner.
  int i = n - 1;
  for (TView* p = first(); p; p = p->nextView()) {
    if (!isTileCandidate(p)) continue;
    TRect nr(r.a.x + i, r.a.y + i, r.b.x, r.b.y);
    p->locate(nr);
    --i;
  }
  unlock();
}

void TDeskTop::tile(const TRect& r) {
  int n = countTileable(this);
  if (n == 0) return;
  // Five windows give cols 3, baseRows 1 and extra 2, so the columns hold 1, 2 and 2.
  int cols = int(std::ceil(std::sqrt(double(n))));
  int baseRows = n / cols, extra = n % cols;  // the last `extra` columns hold one more
  int maxRows = baseRows + (extra ? 1 : 0);
  int width = r.b.x - r.a.x, height = r.b.y - r.a.y;
  if (width / cols < TWindow::minWinSize.x || height / maxRows < TWindow::minWinSize.y) {
    tileError();
    return;
  }
  lock();
  int k = 0;
  for (TView* p = first(); p; p = p->nextView()) {
    if (!isTileCandidate(p)) continue;
    // Column-major: find the column and row of tile k.
    int col = 0, start = 0;
    // With five windows, k = 3 passes column 0 (start becomes 1) and column 1 (start becomes 3)
    // and stops in column 2, row 0.
    for (;; ++col) {
      int rows = baseRows + (col >= cols - extra ? 1 : 0);
      if (k < start + rows) break;
      start += rows;
    }
    int rows = baseRows + (col >= cols - extra ? 1 : 0);
    int row = k - start;
    // Multiplying before dividing makes neighbours share an edge and spreads the remainder: a
    // width of 80 in 3 columns puts the edges at 0, 26, 53 and 80.
    TRect nr(r.a.x + width * col / cols, r.a.y + height * row / rows,
             r.a.x + width * (col + 1) / cols, r.a.y + height * (row + 1) / rows);
    p->locate(nr);
    ++k;
  }
  unlock();
}
