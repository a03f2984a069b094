// The status line: its one definition with eight items, how they show, their disabled colour
// while no window is selected, and the mouse on the two blank cells of the seventh item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell_fixture.h"

namespace {

// Item 1 pairs F1 with the help command, so its label names F1 and help (not Alt-X and quit).
const std::string kHelpLabel = "~F1~ \xb0\xef\xd6\xfa";  // ~F1~ 帮助

struct StatusRow {
  const char* text;  // null: no text
  ushort keyCode;
  ushort command;
};

// Items 2 to 8; item 1 pairs F1 with help under a label of its own.
const std::vector<StatusRow> kItems2To8 = {
    {"~F9~ \xb1\xe0\xd2\xeb  ", 0x4300, 112},      // ~F9~ 编译 (two blanks)
    {"~Ctrl-F9~ \xd4\xcb\xd0\xd0", 0x6600, 113},  // ~Ctrl-F9~ 运行
    {"~Alt-F3~ \xb9\xd8\xb1\xd5", 0x6A00, 4},     // ~Alt-F3~ 关闭
    {"~F5~ \xb7\xc5\xb4\xf3", 0x3F00, 5},         // ~F5~ 放大
    {"~F10~ \xb2\xcb\xb5\xa5", 0x4400, 3},        // ~F10~ 菜单
    {"", 0x4000, 7},
    {nullptr, 0x6200, 6},
};

std::string shown(const char* text) {
  std::string s;
  for (const char* p = text; *p; ++p)
    if (*p != '~') s += *p;
  return s;
}

class StatusLineTest : public ShellTest {};

TEST_F(StatusLineTest, OneDefinitionWithEightItems) {
  build();
  ASSERT_NE(TProgram::statusLine, nullptr);
  EXPECT_EQ(TProgram::statusLine->getBounds(), TRect(0, 24, 80, 25));
  const TStatusDef* def = TProgram::statusLine->defs;
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->min, 0);
  EXPECT_EQ(def->max, 0xFFFF);
  EXPECT_EQ(def->next, nullptr);
  const TStatusItem* item = def->items;
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->text, nullptr);
  EXPECT_EQ(item->text, kHelpLabel);
  EXPECT_EQ(item->keyCode, 0x3B00);
  EXPECT_EQ(item->command, 9);
  int n = 1;
  for (const StatusRow& want : kItems2To8) {
    item = item->next;
    ++n;
    ASSERT_NE(item, nullptr) << "item " << n << " missing";
    SCOPED_TRACE("item " + std::to_string(n));
    if (want.text) {
      ASSERT_NE(item->text, nullptr);
      EXPECT_STREQ(item->text, want.text);
    } else {
      EXPECT_EQ(item->text, nullptr);
    }
    EXPECT_EQ(item->keyCode, want.keyCode);
    EXPECT_EQ(item->command, want.command);
  }
  EXPECT_EQ(item->next, nullptr) << "more than eight items";
}

// Six labelled items from column 0, each as " text ", then item 7 as two blank cells; item 8
// shows nothing. With no window the close and zoom items show in the disabled colour; once a
// window is selected they show in the plain colour with their keys highlighted.
TEST_F(StatusLineTest, ItemsStandInOrderAndGreyOutWithoutAWindow) {
  RecordingApp& a = build();
  const int closeAt = [] {
    int x = 0;
    const TStatusItem* t = TProgram::statusLine->defs->items;
    for (int i = 0; i < 3; ++i, t = t->next) x += int(shown(t->text).size()) + 2;
    return x;
  }();
  step([&](ScriptedConsole&) {
    std::string expected;
    for (const TStatusItem* t = TProgram::statusLine->defs->items; t; t = t->next)
      if (t->text) expected += " " + shown(t->text) + " ";
    EXPECT_EQ(expected.size(), 68u);
    EXPECT_EQ(screenRow(24).substr(0, 68), expected);
    EXPECT_EQ(screenRow(24).substr(68, 2), "  ");
    // " Alt-F3 关闭 " and " F5 放大 ", every cell disabled.
    EXPECT_EQ(closeAt, 34);
    for (int x = closeAt; x < closeAt + 13 + 9; ++x) EXPECT_EQ(screenAttr(x, 24), 0x78) << "column " << x;
    // Compile stays enabled: its key in the shortcut colour, its label plain.
    EXPECT_EQ(screenAttr(10, 24), 0x74);
    EXPECT_EQ(screenAttr(13, 24), 0x70);
    a.deskTop->insert(new TWindow(TRect(5, 3, 40, 15), "w", wnNoNumber));
  });
  step([&](ScriptedConsole&) {
    EXPECT_EQ(screenAttr(closeAt, 24), 0x70);
    EXPECT_EQ(screenAttr(closeAt + 1, 24), 0x74);  // "Alt-F3"
    EXPECT_EQ(screenAttr(closeAt + 8, 24), 0x70);
    EXPECT_EQ(screenAttr(closeAt + 14, 24), 0x74);  // "F5"
  });
  run();
}

// The two blank cells of item 7 send the next-window command while a window is selected, and
// nothing otherwise.
TEST_F(StatusLineTest, TheBlankCellsOfItemSevenSelectTheNextWindow) {
  for (int x : {66, 67}) {
    SCOPED_TRACE("column " + std::to_string(x));
    fresh();
    RecordingApp& a = build();
    step([&](ScriptedConsole& c) { click(c, x, 24); });
    step([&](ScriptedConsole&) {
      EXPECT_TRUE(a.commands.empty()) << "a command with no window: " << a.commands.front();
      a.deskTop->insert(new TWindow(TRect(2, 2, 30, 12), "first", wnNoNumber));
      a.deskTop->insert(new TWindow(TRect(40, 2, 70, 12), "second", wnNoNumber));
    });
    TView* second = nullptr;
    step([&](ScriptedConsole& c) {
      second = a.deskTop->current;
      ASSERT_NE(second, nullptr);
      click(c, x, 24);
    });
    step([&](ScriptedConsole&) {
      EXPECT_EQ(a.commands, std::vector<ushort>{7});
      EXPECT_NE(a.deskTop->current, second) << "the selection did not move";
    });
    run();
  }
}

}  // namespace
