// The application on the headless screen: the start screen, the event filter, the command
// dispatch, the sound switch and the key routing of the menu bar and status line.
#include <gtest/gtest.h>

#include <memory>

#include "clock_views.h"
#include "rtl/rtl_farheap.h"
#include "app_script_test.h"
#include "scripted_console.h"
#include "tutor_app.h"
#include "tutor_state.h"

#include <alloc.h>

namespace {

const std::string kFileTitle = "\xce\xc4\xbc\xfe";                                  // 文件
const std::string kSoundOff = "\xd2\xaa\xb9\xd8\xb5\xf4\xc9\xf9\xd2\xf4\xc2\xf0?";  // 要关掉声音吗?
const std::string kSoundOn = "\xd2\xaa\xb4\xf2\xbf\xaa\xc9\xf9\xd2\xf4\xbf\xaa\xb9\xd8\xc2\xf0?";  // 要打开声音开关吗?
const std::string kNewFileItem = "\xd0\xc2\xce\xc4\xbc\xfe";  // 新文件

class AppTest : public AppScriptTest {
 protected:
  void SetUp() override {
    AppScriptTest::SetUp();
    soundOn = 1;
  }
};

TEST_F(AppTest, StartScreenShowsMenuBarDesktopStatusLineClockAndFreeMemory) {
  step([](ScriptedConsole&) {});  // one idle pass first: it updates the clock
  step([](ScriptedConsole&) {
    EXPECT_NE(screenRow(0).find(kFileTitle), std::string::npos);
    EXPECT_NE(screenRow(0).find("Sukro"), std::string::npos);
    // The clock: hh:mm:ss in the last nine cells of the menu bar row, black on light grey.
    const std::string clock = screenRow(0).substr(71, 9);
    EXPECT_EQ(clock[2], ':');
    EXPECT_EQ(clock[5], ':');
    EXPECT_EQ(screenAttr(75, 0), 0x70);
    // The desktop pattern in dark grey on light grey.
    EXPECT_EQ(term::screen().get(40, 10).ch, 176);
    EXPECT_EQ(term::screen().get(40, 10).kind, term::Glyph::Graphic);
    EXPECT_EQ(screenAttr(40, 10), 0x78);
    // The status line's labels and the free memory at its right end.
    EXPECT_NE(screenRow(24).find("F9"), std::string::npos);
    EXPECT_NE(screenRow(24).find("F10"), std::string::npos);
    const std::string memory = screenRow(24).substr(70, 10);
    EXPECT_NE(memory.find_first_of("0123456789"), std::string::npos);
  });
  run();
}

TEST_F(AppTest, SoundSwitchAsksAndTogglesOnlyOnOK) {
  // Alt+S opens the System menu, N chooses the sound switch.
  step([](ScriptedConsole& c) { c.pushKey(0x1F00); c.pushKey(0x316E); });
  step([](ScriptedConsole& c) {
    EXPECT_TRUE(screenHas(kSoundOff));
    EXPECT_TRUE(screenHas("Warning"));
    EXPECT_TRUE(screenHas("\xc8\xb7\xc8\xcf"));  // 确认
    EXPECT_TRUE(screenHas("\xc8\xa1\xcf\xfb"));  // 取消
    c.pushKey(0x1C0D);  // Enter presses the first button, OK
  });
  step([](ScriptedConsole& c) {
    EXPECT_EQ(soundOn, 0);
    c.pushKey(0x1F00);
    c.pushKey(0x316E);
  });
  step([](ScriptedConsole& c) {
    EXPECT_TRUE(screenHas(kSoundOn));
    c.pushKey(0x011B);  // Esc keeps it off
  });
  step([](ScriptedConsole& c) {
    EXPECT_EQ(soundOn, 0);
    c.pushKey(0x1F00);
    c.pushKey(0x316E);
  });
  step([](ScriptedConsole& c) {
    EXPECT_TRUE(screenHas(kSoundOn));
    c.pushKey(0x1C0D);  // OK turns it on again
  });
  step([](ScriptedConsole&) { EXPECT_EQ(soundOn, 1); });
  run();
}

TEST_F(AppTest, RightAndTwoButtonPressesReachNoView) {
  auto press = [](ScriptedConsole& c, std::uint8_t buttons) {
    term::InputEvent e;
    e.kind = term::InputKind::MouseDown;
    e.x = 3;
    e.y = 0;
    e.buttons = buttons;
    c.push(e);
    e.kind = term::InputKind::MouseUp;
    e.buttons = 0;
    c.push(e);
  };
  step([&](ScriptedConsole& c) { press(c, term::kRightButton); });
  step([&](ScriptedConsole& c) {
    EXPECT_FALSE(screenHas(kNewFileItem)) << "a right click opened the File menu";
    press(c, term::kLeftButton | term::kRightButton);
  });
  step([&](ScriptedConsole& c) {
    EXPECT_FALSE(screenHas(kNewFileItem)) << "a two-button click opened the File menu";
    press(c, term::kLeftButton);
  });
  step([](ScriptedConsole& c) {
    EXPECT_TRUE(screenHas(kNewFileItem)) << "a left click did not open the File menu";
    c.pushKey(0x011B);
  });
  run();
}

TEST_F(AppTest, KeysThatDoNothing) {
  // Alt+W (the window menu has no letter) and Ctrl+S (the sound switch's key never matches).
  step([](ScriptedConsole& c) { c.pushKey(0x1100); c.pushKey(0x1F13); });
  step([](ScriptedConsole&) {
    EXPECT_FALSE(screenHas(kSoundOff));
    EXPECT_FALSE(screenHas("\xcb\xf5\xb7\xc5\xca\xd3\xb4\xb0"));  // 缩放视窗: window menu not open
  });
  run();
}

TEST_F(AppTest, AltAOpensTheAdvancedMenuNotAbout) {
  step([](ScriptedConsole& c) { c.pushKey(0x1E00); });
  step([](ScriptedConsole& c) {
    EXPECT_TRUE(screenHas("\xce\xc4\xbc\xfe\xcf\xb5\xcd\xb3"));  // 文件系统, an Advanced item
    c.pushKey(0x011B);
  });
  run();
}

// The screen's cursor, which the terminal shows, stands only where the focused view shows one:
// nowhere on the bare desktop or while a menu is open, at the editor's cursor while an editor
// window is in front.
TEST_F(AppTest, CursorShowsOnlyInTheFocusedEditor) {
  const auto cursorAt = [](int x, int y) {
    const term::TextScreen& s = term::screen();
    return s.cursorVisible() && s.cursorX() == x && s.cursorY() == y;
  };
  step([](ScriptedConsole& c) {
    EXPECT_FALSE(term::screen().cursorVisible()) << "a cursor on the bare desktop";
    c.pushKey(0x2100);  // Alt+F
    c.pushKey(0x316E);  // n: a new editor window over desktop rows 2-22
  });
  step([&](ScriptedConsole& c) {
    EXPECT_TRUE(cursorAt(3, 4)) << "not at the editor's first cell";
    c.pushText("ab");
  });
  step([&](ScriptedConsole& c) {
    EXPECT_TRUE(cursorAt(5, 4));
    c.pushKey(0x2100);  // Alt+F over the editor
  });
  step([&](ScriptedConsole& c) {
    EXPECT_FALSE(term::screen().cursorVisible()) << "a cursor while the menu is open";
    c.pushKey(0x011B);
  });
  step([&](ScriptedConsole& c) {
    EXPECT_TRUE(cursorAt(5, 4)) << "the editor's cursor did not come back";
    static_cast<TEditWindow*>(theApp->deskTop->current)->editor->modified = False;
    c.pushKey(0x6A00);  // Alt+F3 closes the window
  });
  step([&](ScriptedConsole&) {
    EXPECT_FALSE(term::screen().cursorVisible()) << "a cursor after the editor closed";
  });
  run();
}

TEST(FreeMemoryView, ShowsTotalOrHeapState) {
  term::setConsole(std::make_unique<term::HeadlessConsole>());
  TFreeMemoryView view(TRect(70, 24, 80, 25));
  EXPECT_GT(view.heapSize(), 0);
  EXPECT_GE(std::string(view.sizeText).size(), 8u);
  rtl_farheap_pretend(_HEAPCORRUPT);
  EXPECT_EQ(view.heapSize(), -2);
  EXPECT_STREQ(view.sizeText, "Heap corrupt");
  rtl_farheap_pretend(_HEAPEMPTY);
  EXPECT_EQ(view.heapSize(), -1);
  EXPECT_STREQ(view.sizeText, "     No heap");
  rtl_farheap_pretend(0);
}

TEST(TimeView, ShowsBlanksUntilTheFirstUpdate) {
  TTimeView view(TRect(71, 0, 80, 1));
  EXPECT_STREQ(view.currentTime, "        ");
  view.update();
  EXPECT_EQ(std::string(view.currentTime).size(), 8u);
  EXPECT_EQ(view.currentTime[2], ':');
  EXPECT_STREQ(view.shownTime, view.currentTime);
}

}  // namespace
