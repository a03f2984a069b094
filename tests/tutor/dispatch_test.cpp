// The application's event filter, its command switch and the tile and cascade commands of its
// idle step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell_fixture.h"

namespace {

const char kReadme[] = "\\Quib\\Readme.exe";

class DispatchTest : public ShellTest {};

TEvent command(ushort cmd) {
  TEvent e;
  e.what = evCommand;
  e.message.command = cmd;
  e.message.infoPtr = nullptr;
  return e;
}

TEST_F(DispatchTest, HelpIsTakenWhileTheEventIsFetched) {
  RecordingApp& a = build();
  TEvent help = command(9);
  a.putEvent(help);
  TEvent e;
  a.getEvent(e);
  EXPECT_EQ(e.what, evNothing);
  EXPECT_EQ(launcher->lines, std::vector<std::string>{kReadme});
}

TEST_F(DispatchTest, HelpHandedStraightToTheHandlerRunsTheReadme) {
  RecordingApp& a = build();
  TEvent e = command(9);
  a.handleEvent(e);
  EXPECT_EQ(e.what, evNothing);
  EXPECT_EQ(launcher->lines, std::vector<std::string>{kReadme});
}

// Compile and run need a current program; with none the command is taken and nothing runs.
// A command that the switch does not list stays in the event.
TEST_F(DispatchTest, GuardedAndUnlistedCommands) {
  struct Case {
    ushort cmd;
    bool cleared;
  };
  RecordingApp& a = build();
  ASSERT_EQ(currentProgram[0], '\0');
  for (const Case& k : {Case{112, true}, Case{113, true}, Case{105, true}, Case{2000, false}}) {
    SCOPED_TRACE(k.cmd);
    TEvent e = command(k.cmd);
    a.handleEvent(e);
    EXPECT_EQ(e.what == evNothing, k.cleared);
    if (!k.cleared) EXPECT_EQ(e.message.command, k.cmd);
  }
  EXPECT_TRUE(launcher->lines.empty());
  EXPECT_EQ(launcher->shells, 0);
}

TEST_F(DispatchTest, CompileAndRunKeysDoNothingBeforeAnyFileWasOpened) {
  step([](ScriptedConsole& c) {
    c.pushKey(0x4300);
    c.pushKey(0x6600);
  });
  step([&](ScriptedConsole&) {
    EXPECT_TRUE(launcher->lines.empty());
    EXPECT_TRUE(app->commands == (std::vector<ushort>{112, 113}));
  });
  run();
}

// No press but a plain left one reaches a view, the status line included.
TEST_F(DispatchTest, RightAndTwoButtonPressesOnTheStatusLineDoNothing) {
  const int menuItem = 60;  // inside " F10 菜单 "
  RecordingApp& a = build();
  step([&](ScriptedConsole& c) { click(c, menuItem, 24, term::kRightButton); });
  step([&](ScriptedConsole& c) {
    EXPECT_TRUE(a.commands.empty()) << "a right click chose " << a.commands.front();
    click(c, menuItem, 24, term::kLeftButton | term::kRightButton);
  });
  step([&](ScriptedConsole& c) {
    EXPECT_TRUE(a.commands.empty()) << "a two-button click chose " << a.commands.front();
    click(c, menuItem, 24);
  });
  step([&](ScriptedConsole& c) {
    EXPECT_EQ(a.commands, std::vector<ushort>{3}) << "a left click did not choose the menu";
    c.pushKey(0x011B);
  });
  run();
}

// The hidden clipboard window is tileable, so tile and cascade stay enabled with no visible
// window; without any tileable view the idle step turns them off.
TEST_F(DispatchTest, TileAndCascadeFollowTheTileableViewsOfTheDesktop) {
  RecordingApp& a = build();
  if (!clipWindow) GTEST_SKIP() << "no clipboard window yet: the editor unit does not make it";
  a.idle();
  EXPECT_TRUE(a.commandEnabled(25));
  EXPECT_TRUE(a.commandEnabled(26));
  EXPECT_FALSE(clipWindow->state & sfVisible);
  a.deskTop->remove(clipWindow);
  a.idle();
  EXPECT_FALSE(a.commandEnabled(25));
  EXPECT_FALSE(a.commandEnabled(26));
  a.deskTop->insert(clipWindow);
  a.idle();
  EXPECT_TRUE(a.commandEnabled(25));
  // Tiling with only the hidden window shows nothing and leaves it hidden.
  TEvent e = command(25);
  a.handleEvent(e);
  EXPECT_EQ(e.what, evNothing);
  EXPECT_FALSE(clipWindow->state & sfVisible);
}

}  // namespace
