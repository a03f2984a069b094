// The desktop and its background.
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

namespace {

// The framework's tiling grid for n windows: rows from the divisor of n nearest its square
// root (the next one up when that divides n and the root does not), never fewer rows than
// columns; columns = n / rows. The last n % columns columns hold one row more.
struct TileGrid {
  int cols, rows, leftOver;
};

TileGrid tileGrid(int n) {
  int root = 1;
  while ((root + 1) * (root + 1) <= n) ++root;
  int rows = root;
  if (n % rows != 0 && n % (rows + 1) == 0) ++rows;
  if (rows < n / rows) rows = n / rows;
  const int cols = n / rows;
  return {cols, rows, n % cols};
}

// Where the k-th of `parts` equal divisions of lo..hi begins.
int dividerAt(int lo, int hi, int parts, int k) { return lo + (hi - lo) * k / parts; }

// Tile `pos` of the grid over r, counted column by column from the top-left.
TRect tileRect(const TileGrid& g, int pos, const TRect& r) {
  const int plain = (g.cols - g.leftOver) * g.rows;  // tiles in the columns without the extra row
  int col, row, rowsHere;
  if (pos < plain) {
    col = pos / g.rows;
    row = pos % g.rows;
    rowsHere = g.rows;
  } else {
    col = g.cols - g.leftOver + (pos - plain) / (g.rows + 1);
    row = (pos - plain) % (g.rows + 1);
    rowsHere = g.rows + 1;
  }
  return TRect(dividerAt(r.a.x, r.b.x, g.cols, col), dividerAt(r.a.y, r.b.y, rowsHere, row),
               dividerAt(r.a.x, r.b.x, g.cols, col + 1), dividerAt(r.a.y, r.b.y, rowsHere, row + 1));
}

}  // namespace

void TDeskTop::tile(const TRect& r) {
  const int n = countTileable(this);
  if (n == 0) return;
  const TileGrid g = tileGrid(n);
  // Refused only when a tile would be empty; windows bigger than their tile keep their minimum
  // size (locate) and overlap.
  const int width = r.b.x - r.a.x, height = r.b.y - r.a.y;
  if (width / g.cols == 0 || height / (g.rows + (g.leftOver ? 1 : 0)) == 0) {
    tileError();
    return;
  }
  // The front window takes the last tile, the one behind it the tile before, and so on.
  lock();
  int pos = n - 1;
  for (TView* p = first(); p; p = p->nextView()) {
    if (!isTileCandidate(p)) continue;
    TRect nr = tileRect(g, pos, r);
    p->locate(nr);
    --pos;
  }
  unlock();
}
