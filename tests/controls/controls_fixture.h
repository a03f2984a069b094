// A screen-sized root group that plays the program for the controls: it is exposed and focused,
// takes its events from a script, and when the script has run out it ends the modal view that
// is running (with kScriptEnded) and answers mouse waits with a button release.
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "framework/tv.h"
#include "terminal/text_screen.h"

namespace ctltest {

constexpr ushort kScriptEnded = 0x7FF0;

class Root : public TGroup {
 public:
  Root() : TGroup(TRect(0, 0, term::kScreenCols, term::kScreenRows)) {
    state = sfVisible | sfSelected | sfFocused | sfActive | sfModal | sfExposed;
    term::screen().fill(term::Cell{});
  }

  void getEvent(TEvent& e) override {
    if (!queue.empty()) {
      e = queue.front();
      queue.pop_front();
      return;
    }
    ++drained;
    TView* top = TopView();
    if (top && top != this) top->endModal(kScriptEnded);
    e = TEvent();
    e.what = evMouseUp;
  }
  void putEvent(TEvent& e) override { queue.push_front(e); }

  // Script entries.
  void pushKey(ushort code, ushort shift = 0) { queue.push_back(keyEvent(code, shift)); }
  void pushText(const char* s) {
    for (; *s; ++s) pushKey(ushort(static_cast<unsigned char>(*s)));
  }
  void pushMouse(ushort what, int x, int y, bool doubleClick = false) {
    queue.push_back(mouseEvent(what, x, y, doubleClick));
  }
  // A click: the press goes to target now, the release waits in the script.
  void click(TView* target, int x, int y, bool doubleClick = false) {
    queue.push_front(mouseEvent(evMouseUp, x, y));
    TEvent e = mouseEvent(evMouseDown, x, y, doubleClick);
    target->handleEvent(e);
  }

  static TEvent keyEvent(ushort code, ushort shift = 0) {
    TEvent e;
    e.what = evKeyDown;
    e.keyDown.keyCode = code;
    e.keyDown.controlKeyState = shift;
    return e;
  }
  static TEvent mouseEvent(ushort what, int x, int y, bool doubleClick = false) {
    TEvent e;
    e.what = what;
    e.mouse.buttons = what == evMouseUp ? 0 : mbLeftButton;
    e.mouse.eventFlags = doubleClick ? meDoubleClick : 0;
    e.mouse.where = TPoint{short(x), short(y)};
    return e;
  }

  std::deque<TEvent> queue;
  int drained = 0;
};

// Sends one key to a view (a dialog routes it through its phases).
inline void key(TView* v, ushort code, ushort shift = 0) {
  TEvent e = Root::keyEvent(code, shift);
  v->handleEvent(e);
}

inline void type(TView* v, const char* s) {
  for (; *s; ++s) key(v, ushort(static_cast<unsigned char>(*s)));
}

// The text bytes of n screen cells from (x, y); graphic characters show as '#'.
inline std::string screenText(int x, int y, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    term::Cell c = term::screen().get(x + i, y);
    s += c.kind == term::Glyph::Graphic ? '#' : char(c.ch);
  }
  return s;
}

inline uchar attrAt(int x, int y) { return term::screen().get(x, y).attr; }

}  // namespace ctltest
