// TView: geometry, drawing through the owner chain, cursor, commands, colours, events.
#include <algorithm>
#include <climits>
#include <cstring>

#include "terminal/text_screen.h"
#include "views.h"

namespace {

TCommandSet initialCommands() {
  TCommandSet s;
  for (int i = 0; i < 256; ++i) s.enableCmd(i);
  // No window is selected at first.
  s.disableCmd(cmZoom);
  s.disableCmd(cmClose);
  s.disableCmd(cmResize);
  s.disableCmd(cmNext);
  s.disableCmd(cmPrev);
  return s;
}

// Unlike std::clamp this is defined when lo exceeds hi, as when an owner is smaller than the
// view's minimum: a v below lo gives lo, otherwise hi.
int range(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

Boolean TView::commandSetChanged = False;
TCommandSet TView::curCommandSet = initialCommands();
Boolean TView::showMarkers = False;
// What mapColor returns for an index that no palette entry answers.
uchar TView::errorAttr = 0xCF;
TView* TView::theTopView = nullptr;
TPoint TView::shadowSize = {2, 1};
uchar TView::shadowAttr = 0x08;

TView::TView(const TRect& bounds) : next(nullptr) { setBounds(bounds); }

TView::~TView() {
  // A view deleted while still inserted leaves its owner's list; the owner redraws nothing.
  if (owner) owner->removeView(this);
}

void TView::shutDown() {
  // Hiding comes first, while the owner link still exists: setState stops early without an owner,
  // and the area under the view would not be repainted.
  hide();
  if (owner) owner->remove(this);
}

// ---- geometry ----

void TView::sizeLimits(TPoint& min, TPoint& max) {
  min = {0, 0};
  if (owner)
    max = owner->size;
  else
    max = {SHRT_MAX, SHRT_MAX};
}

TRect TView::getBounds() const { return TRect(origin, origin + size); }

TRect TView::getExtent() const { return TRect(0, 0, size.x, size.y); }

TRect TView::getClipRect() const {
  // Bounds and the owner's clip share the owner's coordinates, so they are intersected before the
  // shift to local ones. Origin (5,3), size (10,4) and a clip of (0,0)-(12,20) give (5,3)-(12,7),
  // then (0,0)-(7,4).
  TRect r = getBounds();
  if (owner) r.intersect(owner->clip);
  r.move(-origin.x, -origin.y);
  return r;
}

bool TView::mouseInView(TPoint mouse) {
  mouse = makeLocal(mouse);
  return getExtent().contains(mouse);
}

bool TView::containsMouse(TEvent& event) {
  return (state & sfVisible) && mouseInView(event.mouse.where);
}

// Only stores the geometry; repainting is left to changeBounds and locate.
void TView::setBounds(const TRect& bounds) {
  origin = bounds.a;
  size = bounds.b - bounds.a;
}

// Changes the caller's rectangle too: its size is forced into sizeLimits while the top-left corner
// stays. Equal bounds return before anything is drawn.
void TView::locate(TRect& bounds) {
  TPoint min, max;
  sizeLimits(min, max);
  bounds.b.x = short(bounds.a.x + range(bounds.b.x - bounds.a.x, min.x, max.x));
  bounds.b.y = short(bounds.a.y + range(bounds.b.y - bounds.a.y, min.y, max.y));
  TRect r = getBounds();
  if (bounds == r) return;
  changeBounds(bounds);
  if (owner && (state & sfVisible)) {
    // The view has repainted its own new area, so normally just the old one needs the views
    // behind. A shadow is painted by those views and falls outside the new bounds, so both places
    // plus the shadow's reach are redrawn.
    if (state & sfShadow) {
      r.Union(bounds);
      r.b += shadowSize;
    }
    drawUnderRect(r, nullptr);
  }
}

// delta is the change in the owner's size, and the owner must already have its new size, since s -
// d is used as the old one. Edges without a grow flag stay where they are.
void TView::calcBounds(TRect& bounds, TPoint delta) {
  bounds = getBounds();
  auto grow = [this](int& i, int s, int d) {
    if (growMode & gfGrowRel) {
      // Scales the edge with the owner, rounding to nearest. From 80 to 100 columns, edge 42
      // becomes (4200 + 40) / 80 = 53; without gfGrowRel it would become 62. An old size of zero
      // leaves the edge alone.
      if (s - d != 0) i = short((i * s + ((s - d) >> 1)) / (s - d));
    } else {
      i = short(i + d);
    }
  };
  int s = owner ? owner->size.x : 0;
  if (growMode & gfGrowLoX) grow(bounds.a.x, s, delta.x);
  if (growMode & gfGrowHiX) grow(bounds.b.x, s, delta.x);
  s = owner ? owner->size.y : 0;
  if (growMode & gfGrowLoY) grow(bounds.a.y, s, delta.y);
  if (growMode & gfGrowHiY) grow(bounds.b.y, s, delta.y);
  TPoint minLim, maxLim;
  sizeLimits(minLim, maxLim);
  bounds.b.x = short(bounds.a.x + range(bounds.b.x - bounds.a.x, minLim.x, maxLim.x));
  bounds.b.y = short(bounds.a.y + range(bounds.b.y - bounds.a.y, minLim.y, maxLim.y));
}

void TView::changeBounds(const TRect& bounds) {
  setBounds(bounds);
  drawView();
}

void TView::growTo(short x, short y) {
  TRect r(origin.x, origin.y, origin.x + x, origin.y + y);
  locate(r);
}

void TView::moveTo(short x, short y) {
  TRect r(x, y, x + size.x, y + size.y);
  locate(r);
}

void TView::moveGrow(TPoint p, TPoint s, TRect& limits, TPoint minSize, TPoint maxSize,
                     uchar mode) {
  s.x = short(range(s.x, minSize.x, maxSize.x));
  s.y = short(range(s.y, minSize.y, maxSize.y));
  // At least one column and one row stay inside limits. With limits 0..80 and a width of 20, p.x
  // may run from -19 to 79.
  p.x = short(std::min(std::max<int>(p.x, limits.a.x - s.x + 1), limits.b.x - 1));
  p.y = short(std::min(std::max<int>(p.y, limits.a.y - s.y + 1), limits.b.y - 1));
  if (mode & dmLimitLoX) p.x = std::max(p.x, limits.a.x);
  if (mode & dmLimitLoY) p.y = std::max(p.y, limits.a.y);
  // The high limits come after the low ones, so they win when the view is larger than limits.
  if (mode & dmLimitHiX) p.x = short(std::min<int>(p.x, limits.b.x - s.x));
  if (mode & dmLimitHiY) p.y = short(std::min<int>(p.y, limits.b.y - s.y));
  TRect r(p.x, p.y, p.x + s.x, p.y + s.y);
  locate(r);
}

void TView::dragView(TEvent& event, uchar mode, TRect& limits, TPoint minSize, TPoint maxSize) {
  // While this flag is set getHelpCtx answers hcDragging, so each way out of the drag must reach
  // the clearing call at the end.
  setState(sfDragging, True);
  if (event.what == evMouseDown) {
    if (mode & dmDragMove) {
      // The distance from pointer to origin stays fixed, so the grabbed cell follows the pointer.
      // Origin (10,5) grabbed at (14,5) gives (-4,0); a move to (20,7) puts the origin at (16,7).
      TPoint p = origin - event.mouse.where;
      do {
        event.mouse.where += p;
        moveGrow(event.mouse.where, size, limits, minSize, maxSize, mode);
        event.mouse.where -= p;
      } while (mouseEvent(event, evMouseMove));
    } else {
      // Same idea for the size: the origin does not move here, so pointer movement adds straight
      // to width and height.
      TPoint p = size - event.mouse.where;
      do {
        event.mouse.where += p;
        moveGrow(origin, event.mouse.where, limits, minSize, maxSize, mode);
        event.mouse.where -= p;
      } while (mouseEvent(event, evMouseMove));
    }
  } else {
    // Keyboard: arrows move (Shift+arrows or a grow-only drag resize), Enter keeps, Esc undoes.
    TRect saveBounds = getBounds();
    for (;;) {
      // Read afresh for each key, because moveGrow may have limited the last step.
      TPoint p = origin, s = size;
      keyEvent(event);
      // Without dmDragMove every arrow resizes. With both modes allowed Shift chooses resizing,
      // and with moving alone Shift makes no difference.
      bool grow = !(mode & dmDragMove) ||
                  ((mode & dmDragGrow) && (event.keyDown.controlKeyState & kbShift));
      TPoint& t = grow ? s : p;
      switch (event.keyDown.keyCode) {
        case kbLeft: t.x--; break;
        case kbRight: t.x++; break;
        case kbUp: t.y--; break;
        case kbDown: t.y++; break;
        case kbCtrlLeft: t.x -= 8; break;
        case kbCtrlRight: t.x += 8; break;
        case kbHome: if (!grow) p.x = limits.a.x; break;
        case kbEnd: if (!grow) p.x = short(limits.b.x - s.x); break;
        case kbPgUp: if (!grow) p.y = limits.a.y; break;
        case kbPgDn: if (!grow) p.y = short(limits.b.y - s.y); break;
        default: break;
      }
      if (event.keyDown.keyCode == kbEnter) break;
      if (event.keyDown.keyCode == kbEsc) {
        // Each key has already taken effect on the view, so undoing means going back to the saved
        // place and size.
        locate(saveBounds);
        break;
      }
      moveGrow(p, s, limits, minSize, maxSize, mode);
    }
  }
  setState(sfDragging, False);
}

ushort TView::getHelpCtx() { return (state & sfDragging) ? ushort(hcDragging) : helpCtx; }

Boolean TView::valid(ushort) { return True; }

// ---- showing ----

void TView::hide() {
  // The test avoids a second repaint and a needless choice of a new current view when nothing
  // changes; show does the same.
  if (state & sfVisible) setState(sfVisible, False);
}

void TView::show() {
  if (!(state & sfVisible)) setState(sfVisible, True);
}

void TView::draw() {
  TDrawBuffer b;
  b.moveChar(0, ' ', uchar(getColor(1)), ushort(std::max<int>(size.x, 0)));
  writeLine(0, 0, size.x, size.y, b);
}

void TView::drawView() {
  if (exposed()) {
    draw();
    drawCursor();
  }
}

Boolean TView::exposed() {
  // The flag and the size are cheap to test; only then are rows checked for covering views,
  // stopping at the first with a visible cell. A shadowed cell counts as visible.
  if (!(state & sfExposed) || size.x <= 0 || size.y <= 0) return False;
  uchar mask[maxViewWidth];
  short gx, gy;
  short w = short(std::min<int>(size.x, maxViewWidth));
  for (short y = 0; y < size.y; ++y)
    if (visibleCells(0, y, w, mask, gx, gy) > 0) return True;
  return False;
}

Boolean TView::focus() {
  Boolean result = True;
  if (!(state & (sfSelected | sfModal))) {
    if (owner) {
      // Works from the outside in: the owner must get the focus before this view does, and a
      // refusal further up stops the whole change. The owner's current view is then asked, if it
      // has ofValidate, before select replaces it. An already selected or modal view succeeds at
      // once.
      result = owner->focus();
      if (result) {
        if (!owner->current || !(owner->current->options & ofValidate) ||
            owner->current->valid(cmReleasedFocus))
          select();
        else
          return False;
      }
    }
  }
  return result;
}

void TView::hideCursor() { setState(sfCursorVis, False); }

void TView::drawHide(TView* lastView) {
  // sfVisible is already off here, so for a focused view this turns the screen cursor off before
  // the area is repainted.
  drawCursor();
  drawUnderView(Boolean(state & sfShadow), lastView);
}

void TView::drawShow(TView* lastView) {
  drawView();
  // The shadow is not drawn by the view itself: the views behind are redrawn, and writeCells
  // darkens their cells.
  if (state & sfShadow) drawUnderView(True, lastView);
}

// r is in the owner's coordinates. The owner's clip is narrowed to it for the redraw and then set
// to the full extent, not to its earlier value, so callers cannot keep a clip of their own across
// this call.
void TView::drawUnderRect(TRect& r, TView* lastView) {
  if (!owner) return;
  owner->clip.intersect(r);
  owner->drawSubViews(nextView(), lastView);
  owner->clip = owner->getExtent();
}

void TView::drawUnderView(Boolean doShadow, TView* lastView) {
  TRect r = getBounds();
  if (doShadow) r.b += shadowSize;
  drawUnderRect(r, lastView);
}

ushort TView::dataSize() { return 0; }
void TView::getData(void*) {}
void TView::setData(void*) {}

// ---- cursor ----

void TView::blockCursor() { setState(sfCursorIns, True); }
void TView::normalCursor() { setState(sfCursorIns, False); }
void TView::showCursor() { setState(sfCursorVis, True); }

void TView::setCursor(int x, int y) {
  cursor = {short(x), short(y)};
  drawCursor();
}

void TView::drawCursor() {
  // The screen has one cursor, so a view without the focus must leave it alone.
  if (state & sfFocused) resetCursor();
}

void TView::resetCursor() {
  term::TextScreen& scr = term::screen();
  const ushort need = sfVisible | sfCursorVis | sfFocused;
  // The cursor shows only when all three flags are set, it lies inside the view and its cell is
  // not covered. Every other case falls through to switching it off.
  if ((state & need) == need && cursor.x >= 0 && cursor.y >= 0 && cursor.x < size.x &&
      cursor.y < size.y) {
    uchar mask[1];
    short gx, gy;
    if (visibleCells(cursor.x, cursor.y, 1, mask, gx, gy) > 0) {
      scr.setCursor(gx, gy);
      scr.showCursor(true);
      return;
    }
  }
  scr.showCursor(false);
}

// ---- events ----

void TView::clearEvent(TEvent& event) {
  event.what = evNothing;
  // Leaves the name of the view that took the event, which message hands back to the sender.
  event.message.infoPtr = this;
}

Boolean TView::eventAvail() {
  TEvent event;
  getEvent(event);
  // getEvent removes the event, so it is put back for the next reader.
  if (event.what != evNothing) putEvent(event);
  return event.what != evNothing;
}

void TView::getEvent(TEvent& event) {
  if (owner)
    owner->getEvent(event);
  else
    event.what = evNothing;
}

void TView::putEvent(TEvent& event) {
  if (owner) owner->putEvent(event);
}

void TView::handleEvent(TEvent& event) {
  if (event.what == evMouseDown) {
    if (!(state & (sfSelected | sfDisabled)) && (options & ofSelectable)) {
      // The click that selects a view is used up by it; it goes on to act in the view only if the
      // focus was gained and ofFirstClick is set.
      if (!focus() || !(options & ofFirstClick)) clearEvent(event);
    }
  }
}

Boolean TView::commandEnabled(ushort command) {
  // Commands above 255 are not looked up in the set and cannot be disabled.
  return command > 255 || curCommandSet.has(command);
}

void TView::disableCommands(TCommandSet& commands) {
  TCommandSet t = curCommandSet;
  t &= commands;
  // The flag rises only on a real change: with 1, 2, 3 enabled, disabling 3 and 4 leaves 3 in t,
  // while disabling 4 alone leaves it empty.
  if (!t.isEmpty()) commandSetChanged = True;
  curCommandSet -= commands;
}

void TView::enableCommands(TCommandSet& commands) {
  TCommandSet t = curCommandSet;
  t &= commands;
  // t holds those already enabled; if it differs from commands, at least one is new.
  if (!(t == commands)) commandSetChanged = True;
  curCommandSet += commands;
}

void TView::disableCommand(ushort command) {
  if (curCommandSet.has(command)) commandSetChanged = True;
  curCommandSet -= command;
}

void TView::enableCommand(ushort command) {
  if (command < 256 && !curCommandSet.has(command)) commandSetChanged = True;
  curCommandSet += command;
}

void TView::getCommands(TCommandSet& commands) { commands = curCommandSet; }

void TView::setCommands(TCommandSet& commands) {
  if (!(curCommandSet == commands)) commandSetChanged = True;
  curCommandSet = commands;
}

void TView::setCmdState(TCommandSet& commands, Boolean enable) {
  if (enable)
    enableCommands(commands);
  else
    disableCommands(commands);
}

void TView::endModal(ushort command) {
  // The modal view itself may be a plain view (a menu); it must not hand the call on to itself.
  TView* p = TopView();
  if (p && p != this) p->endModal(command);
}

// A plain view has no modal loop of its own, so it ends at once as cancelled.
ushort TView::execute() { return cmCancel; }

void TView::keyEvent(TEvent& event) {
  // Events other than keys are taken and dropped while waiting. The view needs a source of events:
  // without an owner the base getEvent yields evNothing each time.
  do {
    getEvent(event);
  } while (event.what != evKeyDown);
}

Boolean TView::mouseEvent(TEvent& event, ushort mask) {
  do {
    // A button release ends the wait whatever the mask, and gives False, so drag loops can use
    // this call as their condition. Other events outside the mask are dropped.
    getEvent(event);
  } while (!(event.what & (mask | evMouseUp)));
  return event.what != evMouseUp;
}

// ---- colours ----

ushort TView::getColor(ushort color) {
  ushort res = 0;
  // Two colours travel in one value and are mapped apart: 0x0102 puts colour 1 in the high byte
  // and colour 2 in the low. A zero byte stays zero and does not become errorAttr.
  if (color & 0xFF00) res = ushort(mapColor(uchar(color >> 8)) << 8);
  if (color & 0x00FF) res |= mapColor(uchar(color & 0xFF));
  return res;
}

TPalette& TView::getPalette() const {
  // An empty palette makes mapColor pass the index on to the owner unchanged.
  static TPalette none;
  return none;
}

uchar TView::mapColor(uchar color) {
  if (color == 0) return errorAttr;
  // Each palette turns the index into one for the next owner up, and the last result is the screen
  // attribute. If entry 1 here is 4 and the owner's entry 4 is 0x1F, colour 1 ends as 0x1F when no
  // palette lies above. Entries count from 1.
  for (TView* cur = this; cur; cur = cur->owner) {
    TPalette& p = cur->getPalette();
    if (p.length() != 0) {
      if (color > p.length()) return errorAttr;
      color = p[color];
      if (color == 0) return errorAttr;
    }
  }
  return color;
}

// ---- state ----

Boolean TView::getState(ushort aState) const { return (state & aState) == aState; }

void TView::select() {
  if (!(options & ofSelectable)) return;
  if (options & ofTopSelect)
    makeFirst();
  else if (owner)
    owner->setCurrent(this, normalSelect);
}

// Pass one flag at a time: the switch compares the whole value, so a combination changes the bits
// but triggers none of the redrawing.
void TView::setState(ushort aState, Boolean enable) {
  if (enable)
    state |= aState;
  else
    state &= ~aState;
  if (!owner) return;
  switch (aState) {
    case sfVisible:
      // Must precede the drawing, since drawView paints nothing without sfExposed. Under an
      // unexposed owner the flag is left as it is.
      if (owner->state & sfExposed) setState(sfExposed, enable);
      if (enable)
        drawShow(nullptr);
      else
        drawHide(nullptr);
      // A selectable view that appears or disappears may change which view should be current.
      if (options & ofSelectable) owner->resetCurrent();
      break;
    case sfCursorVis:
    case sfCursorIns:
      drawCursor();
      break;
    case sfShadow:
      drawUnderView(True, nullptr);
      break;
    case sfFocused:
      resetCursor();
      // The view goes along as infoPtr, so that listeners in the owner know who gained or lost the
      // focus.
      message(owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
      break;
    default:
      break;
  }
}

TPoint TView::makeGlobal(TPoint source) {
  // Adds the origin of every level, the outermost included: (1,1) in a view at (3,2) in a window
  // at (10,5) gives (14,8) when the outermost origin is zero.
  for (TView* v = this; v; v = v->owner) source += v->origin;
  return source;
}

TPoint TView::makeLocal(TPoint source) {
  for (TView* v = this; v; v = v->owner) source -= v->origin;
  return source;
}

// ---- Z-order ----

TView* TView::nextView() {
  // The owner's list is a ring whose last view points to the first; the test gives null there
  // instead of wrapping round.
  if (!owner || this == owner->last) return nullptr;
  return next;
}

TView* TView::prevView() {
  if (!owner || this == owner->first()) return nullptr;
  return prev();
}

TView* TView::prev() {
  // Links run one way, so the previous view is found by going round the ring. A view alone in it
  // gets itself.
  TView* res = this;
  while (res->next && res->next != this) res = res->next;
  return res;
}

void TView::makeFirst() { putInFrontOf(owner ? owner->first() : nullptr); }

void TView::putInFrontOf(TView* target) {
  // A target equal to nextView means the view is already in place. This covers a null target for
  // the last view as well, as nextView is null there.
  if (!owner || target == this || target == nextView() || (target && target->owner != owner))
    return;
  TGroup* g = owner;
  // Unlinking forgets the owner's current view; the view only changes place here, so it stays
  // current until resetCurrent hands the selection on (and takes it from this view).
  auto relink = [&] {
    const bool wasCurrent = g->current == this;
    g->removeView(this);
    g->insertView(this, target);
    if (wasCurrent) g->current = this;
  };
  if (!(state & sfVisible)) {
    relink();
    return;
  }
  // Taken with the shadow, and redrawn only after relinking, so that the painting follows the new
  // order.
  TRect area = getBounds();
  if (state & sfShadow) area.b += shadowSize;
  relink();
  g->redrawArea(area);
  if (options & ofSelectable) {
    g->resetCurrent();
    // The new order may have covered or uncovered the cursor's cell.
    g->resetCursor();
  }
}

TView* TView::TopView() {
  // A view set here takes precedence; otherwise the nearest modal view counts, starting with this
  // one, and null means there is none.
  if (theTopView) return theTopView;
  TView* p = this;
  while (p && !(p->state & sfModal)) p = p->owner;
  return p;
}

// ---- writing ----

int TView::visibleCells(short x, short y, short count, uchar* mask, short& gx,
                        short& gy) const {
  if (count <= 0) return 0;
  // Mask values: 0 not visible, 1 visible, 2 visible under a shadow.
  std::memset(mask, 1, size_t(count));
  const TView* v = this;
  int cx = x, cy = y;  // cell x of mask[0], row, in v's coordinates
  // Climbs from the view to the outermost owner. Each level cuts the row to its own size, then to
  // its owner's clip, then by the views in front of it.
  for (;;) {
    if (!(v->state & sfVisible)) return 0;
    if (cy < 0 || cy >= v->size.y) return 0;
    for (int i = 0; i < count; ++i)
      if (cx + i < 0 || cx + i >= v->size.x) mask[i] = 0;
    const TGroup* g = v->owner;
    if (!g) break;
    cx += v->origin.x;
    cy += v->origin.y;
    if (cy < g->clip.a.y || cy >= g->clip.b.y) return 0;
    for (int i = 0; i < count; ++i)
      if (cx + i < g->clip.a.x || cx + i >= g->clip.b.x) mask[i] = 0;
    // Views in front of v cover it; their shadows darken it.
    for (const TView* f = g->last->next; f && f != v; f = f->next) {
      if (!(f->state & sfVisible)) continue;
      int fx1 = f->origin.x, fx2 = f->origin.x + f->size.x;
      int fy1 = f->origin.y, fy2 = f->origin.y + f->size.y;
      if (cy >= fy1 && cy < fy2) {
        // Covering clears shadowed cells too, while a shadow below darkens only cells still
        // visible, so the order of the front views does not matter. With cx 10 and a view over
        // columns 15..21, indices 5 to 11 are cleared.
        for (int i = std::max(0, fx1 - cx); i < count && cx + i < fx2; ++i) mask[i] = 0;
      }
      if (f->state & sfShadow) {
        // Below the view, shifted right; and right of it, from its second row.
        int sx1 = -1, sx2 = -1;
        // For a view over columns 10..19 and a shadow of (2,1), the row beneath darkens columns
        // 12..21, and the rows from the second on darken 20 and 21.
        if (cy >= fy2 && cy < fy2 + shadowSize.y) {
          sx1 = fx1 + shadowSize.x;
          sx2 = fx2 + shadowSize.x;
        } else if (cy >= fy1 + shadowSize.y && cy < fy2) {
          sx1 = fx2;
          sx2 = fx2 + shadowSize.x;
        }
        for (int i = std::max(0, sx1 - cx); sx1 >= 0 && i < count && cx + i < sx2; ++i)
          if (mask[i]) mask[i] = 2;
      }
    }
    v = g;
  }
  // v is now the outermost view, whose flag tells whether the whole tree is on screen.
  if (!(v->state & sfExposed)) return 0;
  cx += v->origin.x;
  cy += v->origin.y;
  // Set only on this path: after an early return of 0 they hold nothing, so callers test the
  // result first.
  gx = short(cx);
  gy = short(cy);
  int n = 0;
  for (int i = 0; i < count; ++i) {
    if (mask[i] && (cx + i < 0 || cx + i >= term::kScreenCols || cy < 0 ||
                    cy >= term::kScreenRows))
      mask[i] = 0;
    if (mask[i]) ++n;
  }
  return n;
}

void TView::writeCells(short x, short y, short count, const term::Cell* cells) {
  if (count <= 0) return;
  // mask has room for maxViewWidth cells; anything beyond is cut off.
  if (count > maxViewWidth) count = maxViewWidth;
  uchar mask[maxViewWidth];
  short gx, gy;
  if (visibleCells(x, y, count, mask, gx, gy) == 0) return;
  term::TextScreen& scr = term::screen();
  for (int i = 0; i < count; ++i) {
    if (!mask[i]) continue;
    term::Cell c = cells[i];
    // Under a shadow the character stays and only its colour changes.
    if (mask[i] == 2) c.attr = shadowAttr;
    scr.put(gx + i, gy, c);
  }
}

void TView::writeBuf(short x, short y, short w, short h, const void* buf) {
  const term::Cell* cells = static_cast<const term::Cell*>(buf);
  // buf holds h rows of w cells each, one after another, whereas writeLine repeats a single row.
  for (short i = 0; i < h; ++i) writeCells(x, short(y + i), w, cells + i * w);
}

void TView::writeBuf(short x, short y, short w, short h, const TDrawBuffer& buf) {
  writeBuf(x, y, w, h, static_cast<const void*>(buf.data));
}

void TView::writeLine(short x, short y, short w, short h, const TDrawBuffer& buf) {
  writeLine(x, y, w, h, static_cast<const void*>(buf.data));
}

void TView::writeLine(short x, short y, short w, short h, const void* buf) {
  const term::Cell* cells = static_cast<const term::Cell*>(buf);
  for (short i = 0; i < h; ++i) writeCells(x, short(y + i), w, cells);
}

void TView::writeChar(short x, short y, ushort c, uchar color, short count) {
  if (count <= 0) return;
  TDrawBuffer b;
  // color is a palette index and is mapped here; the cells given to writeBuf and writeLine must
  // already carry final attributes.
  b.moveChar(0, c, mapColor(color), ushort(std::min<int>(count, maxViewWidth)));
  writeCells(x, y, short(std::min<int>(count, maxViewWidth)), b.data);
}

void TView::writeStr(short x, short y, const char* str, uchar color) {
  if (!str) return;
  int n = int(std::min<size_t>(std::strlen(str), maxViewWidth));
  TDrawBuffer b;
  b.moveStr(0, str, mapColor(color));
  writeCells(x, y, short(n), b.data);
}

// ---- helpers ----

void* message(TView* receiver, ushort what, ushort command, void* infoPtr) {
  if (!receiver) return nullptr;
  TEvent event;
  event.what = what;
  event.message.command = command;
  event.message.infoPtr = infoPtr;
  receiver->handleEvent(event);
  // Non-null only if the receiver cleared the event; after clearEvent it is the view that did so.
  return event.what == evNothing ? event.message.infoPtr : nullptr;
}

// The caller owns the copy and frees it with delete[]. Null stays null, while an empty string gets
// its own one-byte copy.
char* newStr(const char* s) {
  if (!s) return nullptr;
  size_t n = std::strlen(s);
  char* p = new char[n + 1];
  std::memcpy(p, s, n + 1);
  return p;
}
