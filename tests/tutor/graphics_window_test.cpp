// The graphics window of Quib's own process, over SDL's dummy video driver: keys typed into it
// reach the application (or a prompt bar's key wait while the terminal is given back) and never
// wait in the run-time library's queue; closing it hides it, and Quib goes on with its texts.
#include <SDL.h>
#include <conio.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>

#include "app_script_test.h"
#include "framework/editor.h"
#include "graphics_window.h"
#include "support/sdl_events.h"
#include "terminal/console.h"
#include "vga/vga.h"

namespace {

const std::string kSaveUntitled = "\xb1\xa3\xb4\xe6\xd0\xc2\xce\xc4\xbc\xfe\xc2\xf0?";  // 保存新文件吗?

// A program that ends in the middle of a test would pass for CTest (exit code 0): while a
// scenario runs, an exit fails the test binary instead.
bool inScenario = false;
void failIfEndedInTheScenario() {
  if (inScenario) {
    std::fputs("the program ended in the middle of the test\n", stderr);
    std::_Exit(3);
  }
}

std::string textOf(TEditor* e) {
  std::string s;
  for (uint p = 0; p < e->bufLen; ++p) s += e->bufChar(p);
  return s;
}

class GraphicsWindowTest : public AppScriptTest {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("QUIB_VIDEO", "sdl", 1);
    vga_presenter_close();
    vga_set_mode_12h();
    ASSERT_TRUE(vga_window_visible());
    graphicsMode = 1;
    AppScriptTest::SetUp();
    static const bool registered = std::atexit(failIfEndedInTheScenario) == 0;
    ASSERT_TRUE(registered);
    inScenario = true;
  }
  void TearDown() override {
    inScenario = false;
    graphicsMode = 0;
    vga_set_window_handlers(nullptr, nullptr);
    vga_presenter_close();
    AppScriptTest::TearDown();
  }
};

TEST_F(GraphicsWindowTest, ClosingTheWindowHidesItAndQuibKeepsItsText) {
  TEditWindow* editor = nullptr;
  bool askedAtTheEnd = false;
  step([&](ScriptedConsole&) {
    editor = theApp->openEditorWindow(TRect(0, 0, 40, 14), nullptr, True);
    ASSERT_NE(editor, nullptr);
    pushSdlKey(SDLK_x);
    pushSdlKey(SDLK_y);
    pushSdlWindowClose();
  });
  step([](ScriptedConsole&) {});  // an idle turn: the window's events are handled
  step([&](ScriptedConsole& c) {
    EXPECT_EQ(textOf(editor->editor), "xy");
    EXPECT_FALSE(vga_window_visible());
    c.pushKey(0x2D00);  // Alt+X: the usual way out, with its question about the text
  });
  step([&](ScriptedConsole& c) {
    askedAtTheEnd = screenHas(kSaveUntitled);
    c.pushKey(0x0F09);  // Tab: 否
    c.pushKey(0x1C0D);
  });
  run();
  EXPECT_TRUE(askedAtTheEnd);
  // The next frame shown brings the window back.
  vga_present();
  EXPECT_TRUE(vga_window_visible());
}

TEST_F(GraphicsWindowTest, AKeyTypedWhileTheTerminalIsGivenBackGoesToThatKeyWait) {
  int got = -1;
  TEvent left;
  bool keyLeft = true;
  step([&](ScriptedConsole& c) {
    // As around a compile: the prompt bar's wait reads the run-time library's keys.
    term::console().suspend();
    pushSdlKey(SDLK_z);
    got = getch();
    term::console().resume();
    keyLeft = takeGraphicsWindowKey(left);
    c.pushKey(0x2D00);
  });
  run();
  EXPECT_EQ(got, 'z');
  EXPECT_FALSE(keyLeft);
}

}  // namespace
