// The application: desktop with its background, the program object with its event loop,
// and the safety pool that view validation consults.
#pragma once
#include <chrono>
#include <cstddef>

#include "dialog.h"
#include "views.h"
#include "window.h"

class TMenuBar;
class TStatusLine;
class TDeskTop;

// The desktop's background: the whole view filled with one pattern character in colour 1.
class TBackground : public TView {
 public:
  TBackground(const TRect& bounds, char aPattern);
  void draw() override;
  TPalette& getPalette() const override;  // one entry: application colour 3

  char pattern;
};

// Supplies the background factory to TDeskTop. The default is TDeskTop::initBackground.
class TDeskInit {
 public:
  TDeskInit();
  explicit TDeskInit(TBackground* (*cBackground)(TRect)) : createBackground(cBackground) {}
  TBackground* (*createBackground)(TRect);
};

class TDeskTop : public TGroup, public virtual TDeskInit {
 public:
  explicit TDeskTop(const TRect& bounds);
  void shutDown() override;

  // Arrange the visible tileable subviews (ofTileable) inside r, desktop coordinates.
  void cascade(const TRect& r);
  void tile(const TRect& r);
  virtual void tileError();  // a tile would be empty; does nothing by default
  void handleEvent(TEvent& event) override;  // cmNext, cmPrev
  static TBackground* initBackground(TRect r);

  TBackground* background = nullptr;
  static char defaultBkgrnd;  // 176, the light shade
};

// Supplies the three factories to TProgram; each may be null.
class TProgInit {
 public:
  TProgInit();  // the framework's own three factories
  TProgInit(TStatusLine* (*cStatusLine)(TRect), TMenuBar* (*cMenuBar)(TRect),
            TDeskTop* (*cDeskTop)(TRect))
      : createStatusLine(cStatusLine), createMenuBar(cMenuBar), createDeskTop(cDeskTop) {}
  TStatusLine* (*createStatusLine)(TRect);
  TMenuBar* (*createMenuBar)(TRect);
  TDeskTop* (*createDeskTop)(TRect);
};

// The memory reserve of the framework. Allocation failures release it first; while it is
// released (or made too small), lowMemory() is true and view validation refuses new views.
class TVMemMgr {
 public:
  static void resizeSafetyPool(std::size_t size = 4096);
  static Boolean safetyPoolExhausted();
  static void clearSafetyPool() { resizeSafetyPool(0); }
};

// The program: menu bar on the top row, desktop between, status line on the bottom row of the
// text screen. There is one at a time (application).
class TProgram : public TGroup, public virtual TProgInit {
 public:
  TProgram();
  ~TProgram() override;
  void shutDown() override;

  virtual Boolean canMoveFocus();
  // Validates the dialog, loads data (unless null), runs it on the desktop, stores data back
  // unless cancelled, destroys it. cmCancel when the dialog did not pass validation.
  virtual ushort executeDialog(TDialog* pD, void* data = nullptr);
  // The pending event, else input that waits; when none waits, idle() runs and the console
  // sleeps until input or the earliest wake-up asked (wakeUpAt) or a held button's repeat, and
  // an empty event comes back when the time ran out. The status line turns its keys into
  // commands here.
  void getEvent(TEvent& event) override;
  // The next wait for input ends at t at the latest. The idle step's views ask for the time of
  // their next change (the clock for its next second); without any ask the wait lasts until
  // input comes.
  static void wakeUpAt(std::chrono::steady_clock::time_point t);
  TPalette& getPalette() const override;
  void handleEvent(TEvent& event) override;  // Alt+digit window selection, cmQuit
  virtual void idle();                       // status line update, command-set broadcast
  virtual void initScreen() {}
  virtual void outOfMemory() {}
  void putEvent(TEvent& event) override;
  void run();
  TWindow* insertWindow(TWindow* pWin);
  // Null stays null; with the safety pool exhausted the view is destroyed and outOfMemory()
  // runs; a view whose valid(cmValid) fails is destroyed. Returns the view or null.
  TView* validView(TView* p);
  template <class T>
  T* validView(T* p) {
    return static_cast<T*>(validView(static_cast<TView*>(p)));
  }

  static TStatusLine* initStatusLine(TRect r);
  static TMenuBar* initMenuBar(TRect r);
  static TDeskTop* initDeskTop(TRect r);

  static TProgram* application;
  static TStatusLine* statusLine;
  static TMenuBar* menuBar;
  static TDeskTop* deskTop;
  static TEvent pending;
  static int doubleDelay;     // unused by the headless console; kept for the ncurses one
  static int repeatDelayMs;   // 400: a button held this long starts repeating as evMouseAuto
  static int autoRepeatMs;    // 50: and then repeats this often
};

// lowMemory(): true while the safety pool is exhausted.
Boolean lowMemory();

class TApplication : public TProgram {
 public:
  TApplication();
  ~TApplication() override;
  // Give the terminal back (around a child program) and take it again; resume redraws all.
  virtual void suspend();
  virtual void resume();
};
