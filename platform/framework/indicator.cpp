// TIndicator: the cursor's line and column on an editor window's bottom frame row.
#include <cstdio>
#include <cstring>

#include "editor.h"

TIndicator::TIndicator(const TRect& bounds) : TView(bounds) {
  // Both the top and the bottom edge follow the owner's bottom edge, so the view keeps its height
  // and its row when the window is resized.
  growMode = gfGrowLoY | gfGrowHiY;
}

TPalette& TIndicator::getPalette() const {
  // the active frame, the frame icons while dragging
  static TPalette p("\x02\x03", 2);
  return p;
}

void TIndicator::draw() {
  bool dragging = state & sfDragging;
  ushort color = getColor(dragging ? 2 : 1);
  TDrawBuffer b;
  b.moveChar(0, gfx(dragging ? 196 : 205), color, ushort(size.x));
  if (modified) b.moveChar(0, '*', color, 1);
  char s[24];
  std::snprintf(s, sizeof s, " %d:%d ", location.y + 1, location.x + 1);
  int colon = int(std::strchr(s, ':') - s);
  int x = 8 - colon;
  if (x < 0) x = 0;
  b.moveStr(ushort(x), s, color);
  writeLine(0, 0, size.x, 1, b);
}

void TIndicator::setState(ushort aState, Boolean enable) {
  TView::setState(aState, enable);
  // draw picks its line character and colour by sfDragging.
  if (aState == sfDragging) drawView();
}

void TIndicator::setValue(const TPoint& aLocation, Boolean aModified) {
  if (location != aLocation || modified != aModified) {
    location = aLocation;
    modified = aModified;
    drawView();
  }
}
