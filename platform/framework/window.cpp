// TWindow and its frame.
#include <algorithm>
#include <cstring>
#include <string>

#include "scroll.h"
#include "textfit.h"
#include "window.h"

// Windows with a drawn border that move, resize, zoom and close. The frame is the window's own
// subview: it paints the border from the window's flags, title, number and size, and turns mouse
// presses on it into drags or into commands put back in the event stream. The window carries out
// those commands after its subviews have passed on them, so icon and keyboard requests share one
// path. Selecting a window makes it active, which redraws the frame and enables the commands its
// flags allow. The frame pointer is only a link; the group owns the object.
const TPoint TWindow::minWinSize = {16, 6};

// Used when the most derived class does not initialise this virtual base itself; one that names
// another factory here gets its own frame, and the initialiser in TWindow's constructor is then
// ignored.
TWindowInit::TWindowInit() : createFrame(&TWindow::initFrame) {}

// ---- TFrame ----

namespace {

// Line sets: corners top-left, top-right, bottom-left, bottom-right, horizontal, vertical.
struct FrameChars {
  uchar tl, tr, bl, br, h, v;
};
constexpr FrameChars kDouble = {201, 187, 200, 188, 205, 186};
constexpr FrameChars kSingle = {218, 191, 192, 217, 196, 179};

}  // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
  // The right and bottom edges follow the window's, so the frame keeps covering it after a resize.
  growMode = gfGrowHiX | gfGrowHiY;
  eventMask |= evBroadcast;
}

// The values are indexes into the owner's palette, so the window's palette choice recolours the
// frame as well.
TPalette& TFrame::getPalette() const {
  // passive frame, passive title, active frame, active title, icons
  static TPalette p("\x01\x01\x02\x02\x03", 5);
  return p;
}

void TFrame::draw() {
  // Under an owner that is not a TWindow, w is null and a plain border without title or icons is
  // drawn.
  TWindow* w = dynamic_cast<TWindow*>(owner);
  bool active = state & sfActive;
  bool dragging = state & sfDragging;
  ushort cFrame, cTitle;
  if (dragging) {
    cFrame = getColor(5);
    cTitle = cFrame;
  } else if (active) {
    cFrame = getColor(3);
    cTitle = getColor(4);
  } else {
    cFrame = getColor(1);
    cTitle = getColor(2);
  }
  ushort cIcon = getColor(5);
  const FrameChars& fc = (active && !dragging) ? kDouble : kSingle;
  int width = size.x;
  TDrawBuffer b;

  // Top row: title in the middle, number and icons.
  b.moveChar(0, gfx(fc.h), cFrame, ushort(width));
  b.moveChar(0, gfx(fc.tl), cFrame, 1);
  b.moveChar(ushort(width - 1), gfx(fc.tr), cFrame, 1);
  if (w) {
    // Centred with a blank on each side, clear of the close icon, the zoom icon and the number
    // beside the zoom icon.
    const bool numbered = w->number > 0 && w->number < 10;
    // At width 40 with number and zoom icon, room is 24: a full title takes columns 8 to 31, its
    // blanks 7 and 32, the number 33 and the icon 35 to 37.
    const int room = width - ((numbered && (w->flags & wfZoom)) ? 16 : 12);
    const char* t = room > 0 ? w->getTitle(short(room)) : nullptr;
    if (t) {
      // TWindow::getTitle ignores the size it is given, so the title is cut to the room here.
      const std::string shown = fitTail(t, room);
      int l = int(shown.size());
      int x = (width - l) / 2;
      b.moveChar(ushort(x - 1), ' ', cTitle, 1);
      b.moveStr(ushort(x), shown.c_str(), cTitle, ushort(l));
      b.moveChar(ushort(x + l), ' ', cTitle, 1);
    }
    if (w->number > 0 && w->number < 10) {
      int x = width - ((w->flags & wfZoom) ? 7 : 4);
      if (x > 0) b.moveChar(ushort(x), ushort('0' + w->number), cFrame, 1);
    }
    if (active && !dragging) {
      if ((w->flags & wfClose) && width >= 6) {
        b.moveChar(2, '[', cIcon, 1);
        b.moveChar(3, gfx(254), cIcon, 1);
        b.moveChar(4, ']', cIcon, 1);
      }
      // At width 10 the zoom icon starts in column 5, directly after the close icon in 2 to 4; any
      // narrower and they would overlap.
      if ((w->flags & wfZoom) && width >= 10) {
        TPoint min, max;
        w->sizeLimits(min, max);
        bool zoomed = w->size == max;
        b.moveChar(ushort(width - 5), '[', cIcon, 1);
        b.moveChar(ushort(width - 4), gfx(zoomed ? 18 : 24), cIcon, 1);
        b.moveChar(ushort(width - 3), ']', cIcon, 1);
      }
    }
  }
  writeLine(0, 0, short(width), 1, b);

  // Sides.
  if (size.y > 2) {
    b.moveChar(0, gfx(fc.v), cFrame, 1);
    b.moveChar(1, ' ', cFrame, ushort(std::max(width - 2, 0)));
    b.moveChar(ushort(width - 1), gfx(fc.v), cFrame, 1);
    // The interior is filled too: it is the background of whatever subviews leave open.
    writeLine(0, 1, short(width), short(size.y - 2), b);
  }

  // Bottom row with the resize corner.
  if (size.y > 1) {
    // The buffer still holds the side row, so the full width is filled again before the corners go
    // in.
    b.moveChar(0, gfx(fc.h), cFrame, ushort(width));
    b.moveChar(0, gfx(fc.bl), cFrame, 1);
    b.moveChar(ushort(width - 1), gfx(fc.br), cFrame, 1);
    if (w && active && !dragging && (w->flags & wfGrow) && width >= 2) {
      b.moveChar(ushort(width - 2), gfx(196), cIcon, 1);
      b.moveChar(ushort(width - 1), gfx(217), cIcon, 1);
    }
    writeLine(0, short(size.y - 1), short(width), 1, b);
  }
}

// Hit tests repeat the columns that draw uses for the icons, so the two must change together.
void TFrame::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  TWindow* w = dynamic_cast<TWindow*>(owner);
  if (event.what != evMouseDown || !w) return;
  auto dragWindow = [&](uchar mode) {
    TRect limits = w->owner ? w->owner->getExtent() : TRect(0, 0, 32767, 32767);
    TPoint min, max;
    w->sizeLimits(min, max);
    w->dragView(event, w->dragMode | mode, limits, min, max);
    clearEvent(event);
  };
  // The command names its window in infoPtr so that no other window obeys it. It goes through
  // putEvent rather than a direct call because closing deletes the frame whose handler is still
  // running.
  auto post = [&](ushort command) {
    event.what = evCommand;
    event.message.command = command;
    event.message.infoPtr = w;
    putEvent(event);
    clearEvent(event);
  };
  TPoint mouse = makeLocal(event.mouse.where);
  bool active = state & sfActive;
  if (mouse.y == 0) {
    if (active && (w->flags & wfClose) && mouse.x >= 2 && mouse.x <= 4) {
      // The close icon acts when the button is released over it.
      while (mouseEvent(event, evMouseMove)) {
      }
      // The position is read again after the wait, so sliding off the icon before releasing
      // cancels the close.
      mouse = makeLocal(event.mouse.where);
      if (mouse.y == 0 && mouse.x >= 2 && mouse.x <= 4)
        post(cmClose);
      else
        clearEvent(event);
    } else if ((w->flags & wfZoom) &&
               ((event.mouse.eventFlags & meDoubleClick) ||
                (active && mouse.x >= size.x - 5 && mouse.x <= size.x - 3))) {
      // A double click on the top row zooms even an inactive window; the icon needs an active one.
      post(cmZoom);
    } else if (w->flags & wfMove) {
      dragWindow(dmDragMove);
    }
  } else if (active && mouse.x >= size.x - 2 && mouse.y >= size.y - 1 && (w->flags & wfGrow)) {
    dragWindow(dmDragGrow);
  }
}

void TFrame::setState(ushort aState, Boolean enable) {
  TView::setState(aState, enable);
  // Both bits decide the colours and line set in draw.
  if (aState & (sfActive | sfDragging)) drawView();
}

// ---- TWindow ----

TWindow::TWindow(const TRect& bounds, const char* aTitle, short aNumber)
    : TWindowInit(&TWindow::initFrame), TGroup(bounds), number(aNumber) {
  state |= sfShadow;
  options |= ofSelectable | ofTopSelect;
  growMode = gfGrowAll | gfGrowRel;
  title = newStr(aTitle);
  // Gives zoom a place to return to even if the window starts out at its maximum size.
  zoomRect = getBounds();
  // A null factory, or one that returns null, leaves the window without a frame.
  if (createFrame && (frame = createFrame(getExtent())) != nullptr) insert(frame);
}

TWindow::~TWindow() { delete[] title; }

void TWindow::shutDown() {
  // The group's shutDown releases the frame with the other subviews, so the link is dropped first.
  frame = nullptr;
  TGroup::shutDown();
}

// valid may refuse. Otherwise the window deletes itself: it must live on the heap, and a caller
// must not touch it afterwards.
void TWindow::close() {
  if (valid(cmClose)) {
    frame = nullptr;
    TObject::destroy(this);
  }
}

TPalette& TWindow::getPalette() const {
  // These objects are shared by every window of the same colour; a change through the returned
  // reference shows in them all.
  static TPalette blue("\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F", 8);
  static TPalette cyan("\x10\x11\x12\x13\x14\x15\x16\x17", 8);
  static TPalette gray("\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F", 8);
  switch (palette) {
    case wpCyanWindow: return cyan;
    case wpGrayWindow: return gray;
    default: return blue;
  }
}

const char* TWindow::getTitle(short) { return title; }

void TWindow::handleEvent(TEvent& event) {
  TGroup::handleEvent(event);
  if (event.what == evCommand) {
    switch (event.message.command) {
      case cmResize:
        if (flags & (wfMove | wfGrow)) {
          TRect limits = owner ? owner->getExtent() : TRect(0, 0, 32767, 32767);
          TPoint min, max;
          sizeLimits(min, max);
          // The window flags double as drag mode bits, so wfMove and wfGrow have to match
          // dmDragMove and dmDragGrow.
          dragView(event, dragMode | (flags & (wfMove | wfGrow)), limits, min, max);
          clearEvent(event);
        }
        break;
      case cmClose:
        if ((flags & wfClose) && (!event.message.infoPtr || event.message.infoPtr == this)) {
          // Cleared before close, which may delete this window.
          clearEvent(event);
          if (!(state & sfModal)) {
            close();
          } else {
            // A modal window is still in use by the execView running it, so it asks for cmCancel
            // instead of deleting itself.
            event.what = evCommand;
            event.message.command = cmCancel;
            event.message.infoPtr = nullptr;
            putEvent(event);
            clearEvent(event);
          }
        }
        break;
      case cmZoom:
        if ((flags & wfZoom) && (!event.message.infoPtr || event.message.infoPtr == this)) {
          zoom();
          clearEvent(event);
        }
        break;
      default:
        break;
    }
  } else if (event.what == evKeyDown) {
    if (event.keyDown.keyCode == kbTab) {
      focusNext(False);
      clearEvent(event);
    } else if (event.keyDown.keyCode == kbShiftTab) {
      focusNext(True);
      clearEvent(event);
    }
  } else if (event.what == evBroadcast && event.message.command == cmSelectWindowNum) {
    // Unnumbered windows must not answer; clearing the event tells message() that a window
    // responded.
    if (event.message.infoInt == number && number != wnNoNumber && (options & ofSelectable)) {
      select();
      clearEvent(event);
    }
  }
}

TFrame* TWindow::initFrame(TRect r) { return new TFrame(r); }

void TWindow::setState(ushort aState, Boolean enable) {
  TGroup::setState(aState, enable);
  if (aState & sfSelected) {
    // This nested call carries only sfActive, so it does not come back into this branch.
    setState(sfActive, enable);
    TCommandSet windowCommands;
    windowCommands += cmNext;
    windowCommands += cmPrev;
    // Deselecting disables the set computed from the flags at that moment; a flag removed while
    // selected would leave its command enabled.
    if (flags & (wfGrow | wfMove)) windowCommands += cmResize;
    if (flags & wfClose) windowCommands += cmClose;
    if (flags & wfZoom) windowCommands += cmZoom;
    if (enable)
      enableCommands(windowCommands);
    else
      disableCommands(windowCommands);
  }
}

void TWindow::sizeLimits(TPoint& min, TPoint& max) {
  TView::sizeLimits(min, max);
  min = minWinSize;
}

TScrollBar* TWindow::standardScrollBar(ushort aOptions) {
  TRect r = getExtent();
  // Bars lie on the border. In a 40 by 10 window the vertical one covers column 39, rows 1 to 8,
  // and the horizontal one row 9, columns 2 to 37, leaving the resize corner free.
  if (aOptions & sbVertical)
    r = TRect(r.b.x - 1, r.a.y + 1, r.b.x, r.b.y - 1);
  else
    r = TRect(r.a.x + 2, r.b.y - 1, r.b.x - 2, r.b.y);
  TScrollBar* s = new TScrollBar(r);
  insert(s);
  if (aOptions & sbHandleKeyboard) s->options |= ofPostProcess;
  return s;
}

// With a limit of 80 by 23, a 40 by 10 window at (5, 3) is remembered and enlarged; the next call
// finds size equal to max and restores it.
void TWindow::zoom() {
  TPoint min, max;
  sizeLimits(min, max);
  if (size != max) {
    zoomRect = getBounds();
    TRect r(0, 0, max.x, max.y);
    locate(r);
  } else {
    locate(zoomRect);
  }
}
