// The program object: event source, idle step, command routing, view validation.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include "app.h"
#include "keys.h"
#include "menus.h"
#include "statusline.h"
#include "terminal/console.h"

TProgram* TProgram::application = nullptr;
TStatusLine* TProgram::statusLine = nullptr;
TMenuBar* TProgram::menuBar = nullptr;
TDeskTop* TProgram::deskTop = nullptr;
TEvent TProgram::pending;
int TProgram::doubleDelay = 8;
int TProgram::repeatDelayMs = 400;
int TProgram::autoRepeatMs = 50;

// ---- the colour palette ----

TPalette& appColorPalette() {
  static const uchar colors[63] = {
      0x71,                                            // 1 spare
      0x70, 0x78, 0x74, 0x20, 0x28, 0x24,              // 2-7 menus, status line
      0x17, 0x1F, 0x1A, 0x31, 0x31, 0x1E, 0x71, 0x1F,  // 8-15 blue window
      0x37, 0x3F, 0x3A, 0x13, 0x13, 0x3E, 0x21, 0x3F,  // 16-23 cyan window
      0x70, 0x7F, 0x7A, 0x13, 0x13, 0x70, 0x7F, 0x7E,  // 24-31 gray window
      0x70, 0x7F, 0x7A, 0x13, 0x13, 0x70, 0x70, 0x7F,  // 32-39 dialog frame, bars, text, label
      0x7E, 0x20, 0x2B, 0x2F, 0x78, 0x2E, 0x70, 0x30,  // 40-47 label, buttons, cluster
      0x3F, 0x3E, 0x1F, 0x2F, 0x1A, 0x20, 0x72, 0x31,  // 48-55 cluster, input line, history
      0x31, 0x30, 0x2F, 0x3E, 0x31, 0x13, 0x38, 0x00,  // 56-63 history, list viewer, info
  };
  static TPalette p(reinterpret_cast<const char*>(colors), sizeof colors);
  return p;
}

// ---- the safety pool ----

namespace {

// Reserve block that outOfMemoryAbort gives up so that a failing allocation can be tried again.
std::unique_ptr<char[]> gPool;
// Kept after the block is released, so regrowSafetyPool knows how much to ask for.
std::size_t gPoolWanted = 0;
bool gPoolInited = false;
bool gPoolExhausted = false;

// After an allocation failure released the reserve, the idle step tries to take it back.
void regrowSafetyPool() {
  if (!gPoolExhausted || gPoolWanted == 0) return;
  gPool.reset(new (std::nothrow) char[gPoolWanted]);
  gPoolExhausted = !gPool;
}

// Installed as the new handler. operator new calls it when memory runs out and tries again after
// it returns, so returning is only useful when the reserve has just been freed. A second failure
// with no reserve left ends the program.
void outOfMemoryAbort() {
  // The reserve is released first; only when it is gone already does the program end.
  if (gPool) {
    gPool.reset();
    gPoolExhausted = true;
    return;
  }
  // The console is suspended by hand before the message because _Exit runs no destructors or
  // atexit handlers that could do it later.
  term::console().suspend();
  std::fputs("Abnormal program termination\n", stderr);
  std::_Exit(3);
}

}  // namespace

void TVMemMgr::resizeSafetyPool(std::size_t size) {
  gPoolInited = true;
  gPoolWanted = size;
  // The old block goes before the new one is requested, so the two never have to fit in memory
  // together.
  gPool.reset();
  if (size > 0) gPool.reset(new (std::nothrow) char[size]);
  gPoolExhausted = !gPool;
}

Boolean TVMemMgr::safetyPoolExhausted() {
  // Sets up the reserve on first use if nobody has chosen a size yet.
  if (!gPoolInited) resizeSafetyPool();
  return gPoolExhausted;
}

Boolean lowMemory() { return TVMemMgr::safetyPoolExhausted(); }

// ---- TProgram ----

TProgInit::TProgInit()
    : createStatusLine(&TProgram::initStatusLine),
      createMenuBar(&TProgram::initMenuBar),
      createDeskTop(&TProgram::initDeskTop) {}

namespace {

using Clock = std::chrono::steady_clock;

uchar gMouseButtons = 0;  // buttons held as of the latest mouse event
TPoint gMouseWhere;
Clock::time_point gMouseDownAt;
Clock::time_point gLastAutoAt;
bool gAutoStarted = false;  // the held button has repeated at least once

// The earliest time that anything asked the next wait for input to end (none: wait for input).
bool gWakeAsked = false;
Clock::time_point gWakeAt;

// The last wait ran out with nothing: no input waits, so the next getEvent goes straight to
// the idle step and the wait without asking the console first.
bool gNothingWaits = false;

// When the held button repeats next; only while a button is held.
Clock::time_point nextAutoAt() {
  return gAutoStarted ? gLastAutoAt + std::chrono::milliseconds(TProgram::autoRepeatMs)
                      : gMouseDownAt + std::chrono::milliseconds(TProgram::repeatDelayMs);
}

// How long the console may sleep: until the earliest wake-up asked or auto repeat; -1 for
// as long as no input comes.
int waitMs(Clock::time_point now) {
  bool any = gWakeAsked;
  Clock::time_point until = gWakeAt;
  if (gMouseButtons) {
    Clock::time_point a = nextAutoAt();
    if (!any || a < until) until = a;
    any = true;
  }
  if (!any) return -1;
  if (until <= now) return 0;
  auto us = std::chrono::duration_cast<std::chrono::microseconds>(until - now).count();
  return static_cast<int>(std::min<long long>((us + 999) / 1000, 24L * 3600 * 1000));
}

bool autoDue(Clock::time_point now) { return gMouseButtons && now >= nextAutoAt(); }

void autoEvent(TEvent& event, Clock::time_point now) {
  gAutoStarted = true;
  gLastAutoAt = now;
  event.what = evMouseAuto;
  event.mouse = MouseEventType();
  event.mouse.buttons = gMouseButtons;
  event.mouse.where = gMouseWhere;
}

// Commands 0 to 255 start enabled except these five. While cmClose or cmZoom is disabled,
// TStatusLine::handleEvent leaves their keys untranslated.
TCommandSet startCommands() {
  TCommandSet s;
  for (int i = 0; i < 256; ++i) s += i;
  s -= cmZoom;
  s -= cmClose;
  s -= cmResize;
  s -= cmNext;
  s -= cmPrev;
  return s;
}

}  // namespace

TProgram::TProgram()
    : TProgInit(&TProgram::initStatusLine, &TProgram::initMenuBar, &TProgram::initDeskTop),
      TGroup(TRect(0, 0, term::kScreenCols, term::kScreenRows)) {
  application = this;
  pending.what = evNothing;
  gMouseButtons = 0;
  gNothingWaits = false;
  gWakeAsked = false;
  theTopView = nullptr;
  curCommandSet = startCommands();
  commandSetChanged = False;
  if (!gPoolInited) TVMemMgr::resizeSafetyPool();
  std::set_new_handler(&outOfMemoryAbort);
  initScreen();
  state = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
  options = 0;
  if (createDeskTop && (deskTop = createDeskTop(getExtent())) != nullptr) insert(deskTop);
  if (createStatusLine && (statusLine = createStatusLine(getExtent())) != nullptr)
    insert(statusLine);
  if (createMenuBar && (menuBar = createMenuBar(getExtent())) != nullptr) insert(menuBar);
}

TProgram::~TProgram() {
  // The subviews go while the program is still whole, so none sees a half-destroyed owner;
  // nothing is drawn any more while they go.
  setState(sfExposed, False);
  statusLine = nullptr;
  menuBar = nullptr;
  deskTop = nullptr;
  TGroup::shutDown();
  if (application == this) application = nullptr;
}

void TProgram::shutDown() {
  // getEvent and idle test statusLine before using it, so the pointers are cleared before the
  // subviews go.
  statusLine = nullptr;
  menuBar = nullptr;
  deskTop = nullptr;
  TGroup::shutDown();
}

Boolean TProgram::canMoveFocus() { return deskTop ? deskTop->valid(cmReleasedFocus) : True; }

// Takes ownership of pD: it is destroyed here after running, or by validView when refused, so the
// caller must not use it again. A refused dialog returns cmCancel, and data is written back only
// when the result is something else.
ushort TProgram::executeDialog(TDialog* pD, void* data) {
  ushort c = cmCancel;
  if (validView(pD)) {
    if (data) pD->setData(data);
    c = deskTop ? deskTop->execView(pD) : execView(pD);
    if (c != cmCancel && data) pD->getData(data);
    TObject::destroy(pD);
  }
  return c;
}

namespace {

void convertInput(const term::InputEvent& in, TEvent& event) {
  event.what = evNothing;
  switch (in.kind) {
    case term::InputKind::Key:
      event.what = evKeyDown;
      event.keyDown.keyCode = in.keyCode;
      event.keyDown.controlKeyState = in.shiftState;
      break;
    case term::InputKind::MouseDown:
    case term::InputKind::MouseUp:
    case term::InputKind::MouseMove: {
      MouseEventType m;
      m.where = {in.x, in.y};
      m.controlKeyState = in.shiftState;
      if (in.kind == term::InputKind::MouseDown) {
        event.what = evMouseDown;
        gMouseButtons = in.buttons ? in.buttons : uchar(mbLeftButton);
        gMouseDownAt = Clock::now();
        gAutoStarted = false;
        m.buttons = gMouseButtons;
        m.eventFlags = in.doubleClick ? meDoubleClick : 0;
      } else if (in.kind == term::InputKind::MouseUp) {
        event.what = evMouseUp;
        gMouseButtons = 0;
        m.buttons = 0;
      } else {
        event.what = evMouseMove;
        m.buttons = in.buttons ? in.buttons : gMouseButtons;
        m.eventFlags = meMouseMoved;
      }
      gMouseWhere = m.where;
      event.mouse = m;
      break;
    }
    default:
      break;
  }
}

}  // namespace

void TProgram::wakeUpAt(std::chrono::steady_clock::time_point t) {
  if (!gWakeAsked || t < gWakeAt) gWakeAt = t;
  gWakeAsked = true;
}

void TProgram::getEvent(TEvent& event) {
  if (pending.what != evNothing) {
    event = pending;
    pending.what = evNothing;
  } else {
    // Input that is there already comes first. Only when none waits does the idle step run;
    // then the console sleeps until input comes or the earliest wake-up that the idle step (or
    // anything before it) asked for, or the held mouse button's next repeat. The command states
    // that the idle step broadcasts are current when the next key arrives, however soon that is:
    // a key typed ahead (a paste, a busy machine) waits for an idle step when the command set
    // changed since the last one.
    term::InputEvent in;
    event.what = evNothing;
    auto takePending = [&event] {
      if (pending.what == evNothing) return false;
      event = pending;
      pending.what = evNothing;
      return true;
    };
    if (!gNothingWaits && term::console().poll(in, 0)) {
      if (commandSetChanged) idle();
      convertInput(in, event);
    } else if (takePending()) {  // posted meanwhile (a console hook, the idle step): no wait
    } else if (autoDue(Clock::now())) {
      autoEvent(event, Clock::now());
    } else {
      idle();
      if (!takePending()) {
        const int ms = waitMs(Clock::now());
        gWakeAsked = false;
        if (term::console().poll(in, ms)) {
          convertInput(in, event);
        } else {
          gNothingWaits = true;
          if (autoDue(Clock::now())) autoEvent(event, Clock::now());
        }
      }
    }
    if (event.what != evNothing) gNothingWaits = false;
  }

  if (statusLine) {
    if (event.what == evKeyDown) {
      statusLine->handleEvent(event);
    } else if (event.what == evMouseDown) {
      for (TView* p = first(); p; p = p->nextView()) {
        if (p->containsMouse(event)) {
          if (p == statusLine) statusLine->handleEvent(event);
          break;
        }
      }
    }
  }
}

TPalette& TProgram::getPalette() const { return appColorPalette(); }

void TProgram::handleEvent(TEvent& event) {
  if (event.what == evKeyDown) {
    char c = getAltChar(event.keyDown.keyCode);
    if (c >= '1' && c <= '9') {
      // The window number travels as an integer inside the pointer: Alt-3 sends 3. A non-null
      // result means a window took it, and the key is then cleared before the subviews see it.
      void* n = reinterpret_cast<void*>(static_cast<std::intptr_t>(c - '0'));
      if (message(deskTop, evBroadcast, cmSelectWindowNum, n)) clearEvent(event);
    }
  }
  TGroup::handleEvent(event);
  // Tested after TGroup::handleEvent, so a subview can consume cmQuit first and keep the program
  // running.
  if (event.what == evCommand && event.message.command == cmQuit) {
    endModal(cmQuit);
    clearEvent(event);
  }
}

void TProgram::idle() {
  regrowSafetyPool();
  if (statusLine) statusLine->update();
  // Changes to the command set are only flagged when made; one broadcast here covers all those
  // since the last idle, and the status line redraws on it.
  if (commandSetChanged) {
    message(this, evBroadcast, cmCommandSetChanged, nullptr);
    commandSetChanged = False;
  }
}

// There is one slot, so a second call before the next getEvent replaces the first event.
void TProgram::putEvent(TEvent& event) { pending = event; }

void TProgram::run() { execute(); }

// Returns pWin once the desktop holds it. Otherwise the window has been destroyed and the result
// is null, so callers must go on with the returned pointer only.
TWindow* TProgram::insertWindow(TWindow* pWin) {
  if (validView(pWin)) {
    if (canMoveFocus() && deskTop) {
      deskTop->insert(pWin);
      return pWin;
    }
    TObject::destroy(pWin);
  }
  return nullptr;
}

// Returns p if usable, else destroys it and returns null. Memory is checked first, so
// valid(cmValid) is not asked of a view built while the reserve was gone.
TView* TProgram::validView(TView* p) {
  if (!p) return nullptr;
  if (lowMemory()) {
    TObject::destroy(p);
    outOfMemory();
    return nullptr;
  }
  if (!p->valid(cmValid)) {
    TObject::destroy(p);
    return nullptr;
  }
  return p;
}

TStatusLine* TProgram::initStatusLine(TRect r) {
  // Keeps only the bottom row: with r.b.y at 25, r.a.y becomes 24.
  r.a.y = short(r.b.y - 1);
  // The range 0 to 0xFFFF matches every help context. Items with null text only bind a key. The
  // status line owns the definition and its items and deletes them.
  return new TStatusLine(r, *new TStatusDef(0, 0xFFFF) +
                                *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) +
                                *new TStatusItem(nullptr, kbF10, cmMenu) +
                                *new TStatusItem(nullptr, kbAltF3, cmClose) +
                                *new TStatusItem(nullptr, kbF5, cmZoom) +
                                *new TStatusItem(nullptr, kbCtrlF5, cmResize));
}

TMenuBar* TProgram::initMenuBar(TRect r) {
  r.b.y = short(r.a.y + 1);
  return new TMenuBar(r, static_cast<TMenu*>(nullptr));
}

TDeskTop* TProgram::initDeskTop(TRect r) {
  // Leaves the top row to the menu bar and the bottom row to the status line: rows 0 to 25 become
  // 1 to 24.
  r.a.y++;
  r.b.y--;
  return new TDeskTop(r);
}

// ---- TApplication ----

TApplication::TApplication()
    : TProgInit(&TProgram::initStatusLine, &TProgram::initMenuBar, &TProgram::initDeskTop) {}

TApplication::~TApplication() = default;

void TApplication::suspend() { term::console().suspend(); }

void TApplication::resume() {
  term::console().resume();
  term::console().invalidate();
  // Comes last because drawing needs the console resumed.
  redraw();
}
