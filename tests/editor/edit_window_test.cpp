// The editor window on the headless screen: what it draws after scrolling, the frame's title and
// indicator, and the mouse.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "editor_fixture.h"
#include "scripted_console.h"

namespace {

class WindowApp : public TApplication {
 public:
  WindowApp() : TProgInit(&TProgram::initStatusLine, &TProgram::initMenuBar, &TProgram::initDeskTop) {}
};

class EditWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DialogRecorder::install();
    auto c = std::make_unique<ScriptedConsole>();
    console = c.get();
    term::setConsole(std::move(c));
    std::string text;
    for (int i = 1; i <= 100; ++i) text += "line " + std::to_string(i) + "\r\n";
    dir.write("lines.txt", text);
  }
  void TearDown() override { term::setConsole(std::make_unique<term::HeadlessConsole>()); }
  // Runs the application with one edit window over the desktop rows 0-19, columns 0-40.
  void run() {
    WindowApp app;
    win = new TEditWindow(TRect(0, 0, 40, 20), dir.file("lines.txt").c_str(), wnNoNumber);
    TProgram::deskTop->insert(win);
    app.run();
    win = nullptr;
  }
  void step(std::function<void(ScriptedConsole&)> f) { console->steps.push_back(std::move(f)); }
  // Screen row of the window's interior row r (desktop row 0 is screen row 1, the frame takes 1).
  static std::string interior(int r) { return screenRow(r + 2).substr(1, 38); }
  void mouse(ScriptedConsole& c, term::InputKind kind, int x, int y, bool dbl = false) {
    term::InputEvent e;
    e.kind = kind;
    e.x = short(x);
    e.y = short(y);
    e.buttons = kind == term::InputKind::MouseUp ? 0 : term::kLeftButton;
    e.doubleClick = dbl;
    c.push(e);
  }

  ScriptedConsole* console = nullptr;
  TEditWindow* win = nullptr;
  TempFolder dir;
};

TEST_F(EditWindowTest, DrawsTheTextScrolledByPagesAndToTheEnd) {
  step([&](ScriptedConsole& c) {
    EXPECT_TRUE(screenHas("...") && screenHas("/lines.txt "));  // the long path keeps its file name
    EXPECT_EQ(interior(0).substr(0, 6), "line 1");
    EXPECT_EQ(interior(17).substr(0, 7), "line 18");
    // The indicator on the bottom frame row.
    EXPECT_NE(screenRow(20).substr(2, 14).find(" 1:1 "), std::string::npos);
    c.pushKey(kbPgDn);
  });
  step([&](ScriptedConsole& c) {
    EXPECT_EQ(win->editor->delta.y, 17);
    EXPECT_EQ(interior(0).substr(0, 7), "line 18");
    EXPECT_NE(screenRow(20).find(" 18:1 "), std::string::npos);
    c.pushKey(kbCtrlEnd);
  });
  step([&](ScriptedConsole& c) {
    // The last line is empty (the text ends in CR LF); rows after the text stay blank.
    EXPECT_EQ(interior(16).substr(0, 8), "line 100");
    EXPECT_EQ(interior(17), std::string(38, ' '));
    EXPECT_NE(screenRow(20).find(" 101:1 "), std::string::npos);
    c.pushKey(kbCtrlHome);
    for (int i = 0; i < 45; ++i) c.pushKey('x');
  });
  step([&](ScriptedConsole& c) {
    // Typing past the right edge scrolls sideways.
    EXPECT_GT(win->editor->delta.x, 0);
    EXPECT_EQ(interior(0).find("line 1"), std::string::npos);
    EXPECT_NE(screenRow(20).find("*"), std::string::npos);
    c.pushKey(kbHome);
  });
  step([&](ScriptedConsole&) {
    EXPECT_EQ(win->editor->delta.x, 0);
    EXPECT_EQ(interior(0).substr(0, 5), "xxxxx");
    win->editor->modified = False;
  });
  run();
}

TEST_F(EditWindowTest, AFileOfFortyThousandLfLinesCountsEveryLine) {
  // 40,000 lines in 40,002 bytes: most are empty, the last reads "end".
  std::string text(39999, '\n');
  text += "end";
  dir.write("lines.txt", text);
  step([&](ScriptedConsole& c) {
    EXPECT_EQ(win->editor->limit.y, 40000);
    c.pushKey(kbCtrlEnd);
  });
  step([&](ScriptedConsole& c) {
    EXPECT_EQ(win->editor->curPos.y, 39999);
    EXPECT_EQ(win->editor->curPtr, win->editor->bufLen);
    EXPECT_NE(screenRow(20).find(" 40000:4 "), std::string::npos) << screenRow(20);
    EXPECT_EQ(win->editor->delta.y, 40000 - 18);
    EXPECT_EQ(interior(17).substr(0, 3), "end");
    c.pushKey(kbEnter);
  });
  step([&](ScriptedConsole& c) {
    EXPECT_EQ(win->editor->limit.y, 40001);
    EXPECT_NE(screenRow(20).find(" 40001:1 "), std::string::npos) << screenRow(20);
    c.pushKey(kbPgUp);
  });
  step([&](ScriptedConsole& c) {
    EXPECT_EQ(win->editor->curPos.y, 40000 - 17);
    c.pushKey(kbCtrlHome);
  });
  step([&](ScriptedConsole&) {
    EXPECT_EQ(win->editor->curPos.y, 0);
    EXPECT_NE(screenRow(20).find(" 1:1 "), std::string::npos);
    win->editor->modified = False;
  });
  run();
}

TEST_F(EditWindowTest, AClickPlacesTheCursorADragSelectsADoubleClickTakesAWord) {
  step([&](ScriptedConsole& c) {
    // Screen (4, 3) is interior row 1, column 3: "line 2", after "lin".
    mouse(c, term::InputKind::MouseDown, 4, 3);
    mouse(c, term::InputKind::MouseUp, 4, 3);
  });
  step([&](ScriptedConsole& c) {
    EXPECT_EQ(win->editor->curPtr, 8u + 3u);
    mouse(c, term::InputKind::MouseDown, 1, 4);
    mouse(c, term::InputKind::MouseMove, 5, 4);
    mouse(c, term::InputKind::MouseUp, 5, 4);
  });
  step([&](ScriptedConsole& c) {
    EXPECT_EQ(selectionOf(*win->editor), "line");
    mouse(c, term::InputKind::MouseDown, 3, 5, true);
    mouse(c, term::InputKind::MouseUp, 3, 5);
  });
  step([&](ScriptedConsole&) { EXPECT_EQ(selectionOf(*win->editor), "line"); });
  run();
}

TEST_F(EditWindowTest, TheClipboardWindowHidesInsteadOfClosingAndUntitledWindowsSaySo) {
  WindowApp app;
  auto* clip = new TEditWindow(TRect(0, 0, 30, 10), nullptr, wnNoNumber);
  auto* plain = new TEditWindow(TRect(0, 0, 30, 10), nullptr, wnNoNumber);
  TProgram::deskTop->insert(clip);
  TProgram::deskTop->insert(plain);
  TEditor::clipboard = clip->editor;
  EXPECT_STREQ(plain->getTitle(30), "Untitled");
  EXPECT_STREQ(clip->getTitle(30), "Clipboard");
  EXPECT_TRUE(plain->options & ofTileable);
  clip->close();
  EXPECT_EQ(clip->owner, TProgram::deskTop);
  EXPECT_FALSE(clip->state & sfVisible);
  TEditor::clipboard = nullptr;
}

}  // namespace
