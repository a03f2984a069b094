// A test application on a scripted headless console, and screen readers.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/tv.h"
#include "terminal/console.h"

// Records each poll's timeout; runs a callback when the script has run dry, and stops a loop
// that would otherwise wait for ever.
class TestConsole : public term::HeadlessConsole {
 public:
  bool poll(term::InputEvent& ev, int timeoutMs) override {
    // Zero-timeout looks are recorded too, so a test can tell a mere look from a wait: {0, -1} is
    // one look, then one endless wait.
    timeouts.push_back(timeoutMs);
    if (HeadlessConsole::poll(ev, timeoutMs)) return true;
    if (timeoutMs == 0) return false;  // only asked whether an event is waiting
    ++emptyPolls;
    if (onEmpty) {
      // The callback leaves the member before it is called, so it runs once and may itself set a
      // new onEmpty for the next dry poll.
      auto f = std::move(onEmpty);
      onEmpty = nullptr;
      f();
      // Input pushed by the callback is delivered by this same poll. Calling the base class
      // directly keeps the second look out of timeouts and emptyPolls.
      return HeadlessConsole::poll(ev, timeoutMs);
    }
    // The count is never reset, so the limit holds for the console's whole life.
    if (emptyPolls > 20000) throw std::runtime_error("the loop waits for input that never comes");
    return false;
  }
  void key(ushort k, uchar shift = 0) { pushKey(k, shift); }
  void mouse(term::InputKind kind, int x, int y, bool dbl = false) {
    term::InputEvent e;
    e.kind = kind;
    e.x = short(x);
    e.y = short(y);
    // Moves carry the left button as well, so a MouseMove reads as part of a drag.
    e.buttons = kind == term::InputKind::MouseUp ? 0 : term::kLeftButton;
    e.doubleClick = dbl;
    push(e);
  }
  void click(int x, int y) {
    mouse(term::InputKind::MouseDown, x, y);
    mouse(term::InputKind::MouseUp, x, y);
  }

  std::vector<int> timeouts;
  int emptyPolls = 0;
  std::function<void()> onEmpty;
};

// Commands used by the test menus.
enum : ushort {
  cmOpenT = 100, cmCompileT = 112, cmChapter1T = 1111, cmAdvanced1T = 1141, cmAboutT = 1200,
  cmSoundT = 1300,
};

class TestApp : public TApplication {
 public:
  // TProgInit is a virtual base, so this class initialises it. The factories are static because
  // they run while the bases are built, before any TestApp member exists.
  TestApp()
      : TProgInit(&TestApp::makeStatusLine, &TestApp::makeMenuBar, &TProgram::initDeskTop) {}

  static TStatusLine* makeStatusLine(TRect r) {
    r.a.y = short(r.b.y - 1);
    return new TStatusLine(r, *new TStatusDef(0, 0xFFFF) +
                                  *new TStatusItem("~F1~ Help", kbF1, cmHelp) +
                                  *new TStatusItem("~F9~ Make", kbF9, cmCompileT) +
                                  *new TStatusItem("~F5~ Zoom", kbF5, cmZoom) +
                                  *new TStatusItem("~F10~ Menu", kbF10, cmMenu) +
                                  *new TStatusItem("", kbF6, cmNext) +
                                  *new TStatusItem(nullptr, kbCtrlF5, cmResize));
  }

  static TMenuBar* makeMenuBar(TRect r) {
    r.b.y = short(r.a.y + 1);
    TSubMenu& chapters = *new TSubMenu("~C~hapters", kbAltC);
    for (int i = 0; i < 9; ++i) {
      static const char* names[] = {"~1~One", "~2~Two", "~3~Three", "~4~Four", "~5~Five",
                                    "~6~Six", "~7~Seven", "~8~Eight", "~9~Nine"};
      // An Alt-digit code holds its scan code in the high byte, so i << 8 steps to the next digit:
      // i = 7 gives kbAlt8 and cmChapter1T + 7 = 1118.
      chapters + *new TMenuItem(names[i], ushort(cmChapter1T + i), ushort(kbAlt1 + (i << 8)));
    }
    // An added item joins the last submenu before it, so order matters. kbAlt8 and kbAltA each
    // occur twice here, and the routing tests check which entry wins.
    return new TMenuBar(
        r, *new TSubMenu("~F~ile", kbAltF) +
               *new TMenuItem("~O~pen F3 ", cmOpenT, kbF3) +
               *new TMenuItem("~S~ave F2", cmSave, kbF2) + newLine() +
               *new TMenuItem("~X~it", cmQuit, kbAltX) +
           chapters +
           *new TSubMenu("~A~dvanced", kbAltA) +
               *new TMenuItem("~1~Types", cmAdvanced1T, kbAlt8) +
           *new TSubMenu("~E~dit", kbAltE) +
               *new TMenuItem("~T~Cut", cmCut, kbShiftDel, hcNoContext, "Shift-Del") +
               newLine() +
               *new TMenuItem("~L~Clear", cmClear, kbCtrlDel, hcNoContext, "Ctrl-Del") +
           *new TSubMenu("~S~ystem", kbAltS) +
               *new TMenuItem("~N~Sound", cmSoundT, 0x0013) +
               *new TMenuItem("~A~bout", cmAboutT, kbAltA) +
           *new TSubMenu("~~", kbAltW) +
               *new TMenuItem("~Z~oom", cmZoom, kbF5, hcNoContext, "F5") +
               *new TMenuItem("~N~ext", cmNext, kbF6, hcNoContext, "F6") +
               *new TMenuItem("~C~lose", cmClose, kbAltF3, hcNoContext, "Alt-F3"));
  }

  // Commands that nothing in the framework handled, in order.
  void handleEvent(TEvent& e) override {
    // The framework goes first and clears what it handles, so only leftover commands are recorded.
    TApplication::handleEvent(e);
    if (e.what == evCommand) {
      commands.push_back(e.message.command);
      clearEvent(e);
    }
  }
  void idle() override {
    ++idles;
    TApplication::idle();
  }
  void outOfMemory() override { ++outOfMemoryCalls; }

  std::vector<ushort> commands;
  int idles = 0;
  int outOfMemoryCalls = 0;
};

class FrameworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto c = std::make_unique<TestConsole>();
    // The pointer must be taken before the move empties c; the installed console then owns the
    // object.
    console = c.get();
    term::setConsole(std::move(c));
    term::screen().fill(term::Cell{});
    TVMemMgr::resizeSafetyPool();
    // The application comes last because its construction already draws through the console and
    // screen prepared above.
    app = std::make_unique<TestApp>();
  }
  void TearDown() override {
    // The application must go while its console is still installed; after the swap, console must
    // not be used.
    app.reset();
    term::setConsole(std::make_unique<term::HeadlessConsole>());
  }

  // Hands every scripted event to the application, the way its loop does, until the script
  // and the pending event are used up.
  void pump() {
    // The loop ends before a poll would have to wait, so onEmpty fires from a nested loop such as
    // an open menu's, which must then be given the input that closes it.
    while (console->pending() > 0 || TProgram::pending.what != evNothing) {
      TEvent e;
      app->getEvent(e);
      if (e.what != evNothing) app->handleEvent(e);
    }
  }
  // The idle step, as an empty poll gives it.
  void idle() {
    // Call this with the script used up, or a waiting event is taken and handled instead.
    TEvent e;
    app->getEvent(e);
    if (e.what != evNothing) app->handleEvent(e);
  }

  static term::Cell cell(int x, int y) { return term::screen().get(x, y); }
  static uchar attr(int x, int y) { return cell(x, y).attr; }
  // Text of a row; graphic cells read as '*'.
  static std::string row(int y, int x0 = 0, int x1 = 80) {
    std::string s;
    for (int x = x0; x < x1; ++x) {
      term::Cell c = cell(x, y);
      // Each cell gives one byte, so index i is column x0 + i, and a GB2312 pair fills two.
      s += c.kind == term::Glyph::Graphic ? '*' : char(c.ch);
    }
    return s;
  }
  static bool isGfx(int x, int y, uchar code) {
    term::Cell c = cell(x, y);
    // The kind must match too: 201 is a frame corner as a graphic, but also a possible GB2312 byte
    // in text.
    return c.kind == term::Glyph::Graphic && c.ch == code;
  }

  TWindow* addWindow(TRect r, const char* title, short number, bool tileable = true) {
    TWindow* w = new TWindow(r, title, number);
    if (tileable) w->options |= ofTileable;
    // Bounds are in desktop coordinates, one row above the screen's: a window at y = 5 has its top
    // on screen row 6. The desktop owns the window until a test destroys it.
    TProgram::deskTop->insert(w);
    return w;
  }

  TestConsole* console = nullptr;
  std::unique_ptr<TestApp> app;
};
