// TGroup: the circular list of subviews, focus and selection, the three event phases, the
// modal loop.
#include <cstring>

#include "views.h"

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
  options |= ofSelectable | ofBuffered;
  clip = getExtent();
  eventMask = 0xFFFF;
}

TGroup::~TGroup() {
  // Subviews still here (a group deleted without shutDown) go with it.
  while (last) {
    TView* p = first();
    removeView(p);
    // The owner is cleared first, so that the view's teardown has no half-destroyed group to call
    // back into.
    p->owner = nullptr;
    TObject::destroy(p);
  }
}

void TGroup::shutDown() {
  // Hidden first, so that the subviews leaving one by one draw nothing.
  hide();
  while (last) TObject::destroy(first());
  current = nullptr;
  TView::shutDown();
}

// ---- modal execution ----

ushort TGroup::execView(TView* p) {
  // Runs p as a modal view and returns the command that ended it; a null p counts as cancelled. A
  // p without an owner is inserted here and removed afterwards, while one that has an owner stays
  // in its place.
  if (!p) return cmCancel;
  ushort saveOptions = p->options;
  TGroup* saveOwner = p->owner;
  TView* saveTopView = theTopView;
  TView* saveCurrent = current;
  TCommandSet saveCommands;
  getCommands(saveCommands);
  theTopView = p;
  // While p runs, findNext and resetCurrent pass over it, as both look for ofSelectable.
  p->options &= ~ofSelectable;
  p->setState(sfModal, True);
  // enterSelect leaves sfSelected on the old current view, and the leaveSelect below relies on
  // that when it makes the view current again.
  setCurrent(p, enterSelect);
  if (!saveOwner) insert(p);
  ushort retval = p->execute();
  if (!saveOwner) {
    remove(p);
    // removeView clears current when it takes p out, so the setCurrent below no longer sees p and
    // cannot take its focus away.
    if (p->state & sfFocused) p->setState(sfFocused, False);
  }
  setCurrent(saveCurrent, leaveSelect);
  p->setState(sfModal, False);
  p->options = saveOptions;
  theTopView = saveTopView;
  setCommands(saveCommands);
  return retval;
}

// The inner loop handles events until something sets endState; the outer one then asks valid(). If
// a subview refuses cmOK, for example, endState goes back to 0 and the view stays open.
ushort TGroup::execute() {
  do {
    endState = 0;
    do {
      TEvent e;
      getEvent(e);
      handleEvent(e);
      if (e.what != evNothing) eventError(e);
    } while (endState == 0);
  } while (!valid(endState));
  return endState;
}

void TGroup::endModal(ushort command) {
  if (state & sfModal)
    endState = command;
  else
    TView::endModal(command);
}

void TGroup::eventError(TEvent& event) {
  if (owner) owner->eventError(event);
}

// ---- the subview list ----

void TGroup::awaken() {}

TView* TGroup::first() { return last ? last->next : nullptr; }

// Links p in front of target, or at the back as the new last when target is null. The ring is held
// by its last view, whose next is the first: inserting C before A in A, B gives C, A, B with last
// still B.
void TGroup::insertView(TView* p, TView* target) {
  p->owner = this;
  if (target) {
    target = target->prev();
    p->next = target->next;
    target->next = p;
  } else {
    if (!last) {
      p->next = p;
    } else {
      p->next = last->next;
      last->next = p;
    }
    last = p;
  }
}

// Walks the ring for the view before p, whose link must skip p. Removing last moves it back to
// that view, or to null when p was alone and pointed at itself. A p that is not in the ring
// changes nothing.
void TGroup::removeView(TView* p) {
  if (!last || !p) return;
  TView* s = last;
  do {
    if (s->next == p) {
      s->next = p->next;
      if (p == last) last = (p->next == p) ? nullptr : s;
      p->next = nullptr;
      if (current == p) current = nullptr;
      return;
    }
    s = s->next;
  } while (s != last);
}

void TGroup::remove(TView* p) {
  if (!p || p->owner != this) return;
  ushort saveState = p->state;
  p->hide();
  removeView(p);
  p->owner = nullptr;
  p->next = nullptr;
  // hide() cleared this bit; setting it back directly draws nothing and lets a later insert show
  // the view again.
  if (saveState & sfVisible) p->state |= sfVisible;
}

void TGroup::insert(TView* p) { insertBefore(p, first()); }

void TGroup::insertBefore(TView* p, TView* target) {
  if (!p || p->owner || (target && target->owner != this)) return;
  if (p->options & ofCenterX) p->origin.x = short((size.x - p->size.x) / 2);
  if (p->options & ofCenterY) p->origin.y = short((size.y - p->size.y) / 2);
  ushort saveState = p->state;
  p->hide();
  insertView(p, target);
  if (saveState & sfVisible) p->show();
  if (state & sfActive) p->setState(sfActive, True);
}

// The walk starts at last, so with n views at(0) and at(n) both give the last view and at(1) the
// first. indexOf agrees: 1 for the first, n for the last, 0 for a view that is not here.
TView* TGroup::at(short index) {
  TView* temp = last;
  while (temp && index-- > 0) temp = temp->next;
  return temp;
}

short TGroup::indexOf(TView* p) {
  if (!last) return 0;
  short index = 0;
  TView* temp = last;
  do {
    ++index;
    temp = temp->next;
  } while (temp != p && temp != last);
  return temp == p ? index : 0;
}

TView* TGroup::firstMatch(ushort aState, ushort aOptions) {
  for (TView* p = first(); p; p = p->nextView())
    if ((p->state & aState) == aState && (p->options & aOptions) == aOptions) return p;
  return nullptr;
}

Boolean TGroup::matches(TView* p) { return p && p->owner == this; }

TView* TGroup::firstThat(Boolean (*func)(TView*, void*), void* args) {
  for (TView* p = first(); p; p = p->nextView())
    if (func(p, args)) return p;
  return nullptr;
}

void TGroup::forEach(void (*func)(TView*, void*), void* args) {
  // The next view is taken before the call, so func may remove the view it gets.
  TView* p = first();
  while (p) {
    TView* n = p->nextView();
    func(p, args);
    p = n;
  }
}

// ---- focus and selection ----

void TGroup::resetCurrent() { setCurrent(firstMatch(sfVisible, ofSelectable), normalSelect); }

// The old view loses the focus before the new one gets it, and only if the group itself is
// focused; otherwise setState hands it to current later. normalSelect moves sfSelected as well,
// enterSelect leaves it on the old view, and leaveSelect does not set it on the new one.
void TGroup::setCurrent(TView* p, selectMode mode) {
  if (current == p) return;
  lock();
  if ((state & sfFocused) && current) current->setState(sfFocused, False);
  if (mode != enterSelect && current) current->setState(sfSelected, False);
  if (mode != leaveSelect && p) p->setState(sfSelected, True);
  if ((state & sfFocused) && p) p->setState(sfFocused, True);
  current = p;
  unlock();
}

TView* TGroup::findNext(Boolean forwards) {
  if (!current) return nullptr;
  TView* p = current;
  do {
    p = forwards ? p->next : p->prev();
  } while (!(((p->state & (sfVisible | sfDisabled)) == sfVisible) &&
             (p->options & ofSelectable)) &&
           p != current);
  return p != current ? p : nullptr;
}

void TGroup::selectNext(Boolean forwards) {
  if (TView* p = findNext(forwards)) p->select();
}

Boolean TGroup::focusNext(Boolean forwards) {
  TView* p = findNext(forwards);
  return p ? p->focus() : True;
}

// ---- geometry and data ----

void TGroup::changeBounds(const TRect& bounds) {
  // The change in size, not in position: 40 by 10 becoming 50 by 12 gives (10, 2). A mere move
  // gives (0, 0) and needs only a redraw, as subviews are placed relative to the group.
  TPoint d = (bounds.b - bounds.a) - size;
  if (d.x == 0 && d.y == 0) {
    setBounds(bounds);
    drawView();
    return;
  }
  setBounds(bounds);
  clip = getExtent();
  lock();
  for (TView* p = first(); p; p = p->nextView()) {
    TRect r;
    p->calcBounds(r, d);
    p->changeBounds(r);
  }
  unlock();
  drawView();
}

ushort TGroup::dataSize() {
  ushort n = 0;
  for (TView* p = first(); p; p = p->nextView()) n = ushort(n + p->dataSize());
  return n;
}

// Data records follow the order of insertion: from the back of the list to the front.
void TGroup::getData(void* rec) {
  // insert() puts a view at the front, so after inserting A (80 bytes) and then B, last is A: its
  // data goes to offset 0 and B's to offset 80. rec must have room for dataSize() bytes.
  if (!last) return;
  char* d = static_cast<char*>(rec);
  TView* v = last;
  do {
    v->getData(d);
    d += v->dataSize();
    v = v->prev();
  } while (v != last);
}

void TGroup::setData(void* rec) {
  if (!last) return;
  char* d = static_cast<char*>(rec);
  TView* v = last;
  do {
    v->setData(d);
    d += v->dataSize();
    v = v->prev();
  } while (v != last);
}

// ---- drawing ----

void TGroup::draw() { drawSubViews(first(), nullptr); }

void TGroup::redraw() { drawSubViews(first(), nullptr); }

void TGroup::drawSubViews(TView* p, TView* bottom) {
  while (p && p != bottom) {
    p->drawView();
    p = p->nextView();
  }
}

void TGroup::redrawArea(const TRect& r) {
  clip.intersect(r);
  if (!clip.isEmpty()) {
    for (TView* p = first(); p; p = p->nextView()) {
      TRect b = p->getBounds();
      // A shadow falls outside the view's bounds, so a view that touches the area only with its
      // shadow is redrawn too.
      if (p->state & sfShadow) b.b += shadowSize;
      b.intersect(clip);
      if (!b.isEmpty()) p->drawView();
    }
  }
  clip = getExtent();
}

void TGroup::lock() { ++lockFlag; }

void TGroup::unlock() {
  if (lockFlag) --lockFlag;
}

void TGroup::resetCursor() {
  if (current)
    current->resetCursor();
  else
    TView::resetCursor();
}

// ---- events ----

ushort TGroup::getHelpCtx() {
  ushort h = current ? current->getHelpCtx() : ushort(hcNoContext);
  if (h == hcNoContext) h = TView::getHelpCtx();
  return h;
}

namespace {

void doHandleEvent(TGroup* g, TView* p, TEvent& event) {
  if (!p || event.what == evNothing) return;
  // A disabled view gets no input or commands but still hears broadcasts.
  if ((p->state & sfDisabled) && (event.what & (evMouse | evKeyboard | evCommand))) return;
  switch (g->phase) {
    case TView::phPreProcess:
      if (!(p->options & ofPreProcess)) return;
      break;
    case TView::phPostProcess:
      if (!(p->options & ofPostProcess)) return;
      break;
    default:
      break;
  }
  if (event.what & p->eventMask) p->handleEvent(event);
}

}  // namespace

void TGroup::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  // Keys and commands go to the ofPreProcess views, then to current, then to the ofPostProcess
  // views, until one clears the event. A current view with ofPreProcess can get the same event
  // twice; phase tells the passes apart.
  if (event.what & (evKeyboard | evCommand)) {
    phase = phPreProcess;
    for (TView* p = first(); p && event.what != evNothing;) {
      TView* n = p->nextView();
      doHandleEvent(this, p, event);
      p = n;
    }
    phase = phFocused;
    doHandleEvent(this, current, event);
    phase = phPostProcess;
    for (TView* p = first(); p && event.what != evNothing;) {
      TView* n = p->nextView();
      doHandleEvent(this, p, event);
      p = n;
    }
    phase = phFocused;
  } else if (event.what & evMouse) {
    phase = phFocused;
    for (TView* p = first(); p; p = p->nextView()) {
      // Only the frontmost view under the mouse is tried: if it is disabled or ignores the event,
      // the views behind it do not get it.
      if (p->containsMouse(event)) {
        doHandleEvent(this, p, event);
        break;
      }
    }
  } else if (event.what != evNothing) {
    phase = phFocused;
    for (TView* p = first(); p && event.what != evNothing;) {
      TView* n = p->nextView();
      doHandleEvent(this, p, event);
      p = n;
    }
  }
}

void TGroup::setState(ushort aState, Boolean enable) {
  TView::setState(aState, enable);
  // Active and dragging states reach every subview, focus only the current one, and exposure only
  // the visible ones, so that a hidden view is not marked exposed.
  if (aState & (sfActive | sfDragging)) {
    lock();
    for (TView* p = first(); p; p = p->nextView()) p->setState(aState, enable);
    unlock();
  }
  if (aState & sfFocused) {
    if (current) current->setState(sfFocused, enable);
  }
  if (aState & sfExposed) {
    for (TView* p = first(); p; p = p->nextView())
      if (p->state & sfVisible) p->setState(sfExposed, enable);
  }
}

Boolean TGroup::valid(ushort command) {
  // Releasing the focus concerns the current view alone, and only if it has ofValidate. Other
  // commands ask the subviews from the front and stop at the first refusal.
  if (command == cmReleasedFocus) {
    if (current && (current->options & ofValidate)) return current->valid(command);
    return True;
  }
  for (TView* p = first(); p; p = p->nextView())
    if (!p->valid(command)) return False;
  return True;
}
