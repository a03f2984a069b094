// How keys and clicks become commands: status line, window numbers, menu bar, hot keys.
#include "fixture.h"

namespace {

// Fetches one event the way a nested loop of the application does.
TEvent fetch(TestApp& app) {
  TEvent e;
  app.getEvent(e);
  return e;
}

}  // namespace

TEST_F(FrameworkTest, StatusLineTurnsItsKeysIntoCommandsWhileTheEventIsFetched) {
  console->key(kbF9);
  TEvent e = fetch(*app);
  EXPECT_EQ(e.what, evCommand);
  EXPECT_EQ(e.message.command, cmCompileT);

  // A status item whose command is disabled lets the key pass on as a key.
  console->key(kbF5);  // cmZoom: no window is selected
  e = fetch(*app);
  EXPECT_EQ(e.what, evKeyDown);
  EXPECT_EQ(e.keyDown.keyCode, kbF5);
  // ... and the window menu's item with the same key is disabled too: nothing happens.
  app->handleEvent(e);
  EXPECT_TRUE(app->commands.empty());
}

TEST_F(FrameworkTest, WindowCommandsFollowTheSelectedWindow) {
  EXPECT_FALSE(app->commandEnabled(cmClose));
  TWindow* w = addWindow(TRect(5, 5, 35, 15), "W", 1);
  EXPECT_TRUE(app->commandEnabled(cmClose));
  EXPECT_TRUE(app->commandEnabled(cmZoom));
  console->key(kbF5);
  pump();
  EXPECT_EQ(w->getBounds(), TRect(0, 0, 80, 23));
  TObject::destroy(w);
  EXPECT_FALSE(app->commandEnabled(cmZoom));
}

TEST_F(FrameworkTest, AltDigitSelectsANumberedWindowBeforeTheMenus) {
  TWindow* three = addWindow(TRect(0, 0, 30, 10), "Three", 3);
  TWindow* other = addWindow(TRect(5, 5, 35, 15), "Other", 4);
  EXPECT_EQ(TProgram::deskTop->current, other);
  console->key(kbAlt3);
  pump();
  EXPECT_EQ(TProgram::deskTop->current, three);
  EXPECT_EQ(TProgram::deskTop->first(), three);
  EXPECT_TRUE(app->commands.empty());

  // No window numbered 2: the menus' hot key for Alt-2 sends the chapter command.
  console->key(kbAlt2);
  pump();
  EXPECT_EQ(app->commands, (std::vector<ushort>{ushort(cmChapter1T + 1)}));
}

TEST_F(FrameworkTest, HotKeySearchIsDepthFirstAndTheFirstMatchWins) {
  // Alt-8 is chapter 8 (menu 2) and also Advanced item 1 (menu 3): menu 2 comes first.
  console->key(kbAlt8);
  pump();
  EXPECT_EQ(app->commands, (std::vector<ushort>{ushort(cmChapter1T + 7)}));
  // 0x0013 is carried by the sound item but Ctrl-S arrives as 0x1F13: nothing.
  app->commands.clear();
  console->key(kbCtrlS);
  pump();
  EXPECT_TRUE(app->commands.empty());
  // Alt-W: the window menu has no letter and its title's key code is never compared.
  console->key(kbAltW);
  pump();
  EXPECT_TRUE(app->commands.empty());
  EXPECT_EQ(row(2, 0, 10), std::string(10, '*'));  // no drop-down was drawn
}

TEST_F(FrameworkTest, AltLetterOfATitleOpensItsMenuBeforeTheHotKeySearch) {
  // Alt-A is the Advanced title's letter and also the About item's key code.
  std::string boxRow;
  console->key(kbAltA);
  console->onEmpty = [&] {
    boxRow = row(2, 0, 40);
    console->key(kbEsc);
    console->key(kbEsc);
  };
  pump();
  EXPECT_TRUE(app->commands.empty());
  // Titles: " File " 1-6, " Chapters " 7-16, " Advanced " 17-26: its box opens at column 17.
  EXPECT_EQ(boxRow.substr(17, 12), "* 1Types   *");
}

TEST_F(FrameworkTest, DropDownShowsSeparatorsKeyTextsAndDisabledItems) {
  TCommandSet s;
  s += cmClear;
  app->disableCommands(s);
  TMenuItem* clear = TProgram::menuBar->hotKey(kbCtrlDel);
  ASSERT_NE(clear, nullptr);
  EXPECT_FALSE(clear->disabled);  // the marks follow the command set at the next idle step
  idle();
  EXPECT_TRUE(clear->disabled);
  EXPECT_EQ(TProgram::menuBar->hotKey(kbCtrlDel), nullptr);
  std::vector<std::string> rows;
  std::vector<uchar> clearAttrs;
  bool separator = false;
  console->key(kbAltE);
  console->onEmpty = [&] {
    for (int y = 1; y <= 5; ++y) rows.push_back(row(y, 26, 44));
    clearAttrs = {attr(28, 4), attr(30, 4), attr(28, 2)};
    // Separator row: left tee, line, right tee.
    separator = isGfx(27, 3, 195) && isGfx(30, 3, 196) && isGfx(48, 3, 180);
    console->key(kbEsc);
    console->key(kbEsc);
  };
  pump();
  // " Edit " is at 27-32; the box starts at 27: width = 5 + 6 + 9 + 2 = 22.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].substr(1, 17), "*****************");
  EXPECT_EQ(rows[1].substr(1, 17), "* TCut    Shift-D");
  EXPECT_TRUE(separator);
  EXPECT_EQ(rows[3].substr(1, 17), "* LClear   Ctrl-D");
  EXPECT_EQ(clearAttrs[0], 0x78);  // disabled item: the disabled colour
  EXPECT_EQ(clearAttrs[1], 0x78);
  EXPECT_EQ(clearAttrs[2], 0x20);  // the current item: selected colour
}

TEST_F(FrameworkTest, KeyTextsSitAtTheRightEdge) {
  std::string line;
  console->key(kbF10);
  console->key(kbLeft);  // from the first title the highlight wraps to the last
  console->key(kbEnter);
  console->onEmpty = [&] {
    line = row(2, 0, 80);
    console->key(kbEsc);
    console->key(kbEsc);
  };
  pump();
  // The window menu's title is the two blank cells after " System " (33-40): 41-42. Its box
  // starts there, as wide as its widest entry: "Close" + "Alt-F3" gives 5 + 6 + 6 + 2 = 19.
  EXPECT_EQ(line.substr(41, 19), "* Zoom        F5  *") << line;
}

TEST_F(FrameworkTest, MenuChoiceByLetterArrowsAndMouse) {
  // Arrows: F10, Right to Chapters, Down opens it, Down to the second item, Enter.
  console->key(kbF10);
  console->key(kbRight);
  console->key(kbDown);
  console->key(kbDown);
  console->key(kbEnter);
  pump();
  EXPECT_EQ(app->commands, (std::vector<ushort>{ushort(cmChapter1T + 1)}));
  app->commands.clear();

  // Inside an open menu the item letter chooses.
  console->key(kbAltS);
  console->key('n');
  pump();
  EXPECT_EQ(app->commands, (std::vector<ushort>{cmSoundT}));
  app->commands.clear();

  // Mouse: the two blank cells at 41-42 open the window menu; its second row is Next, which
  // is disabled without a window, so the click chooses nothing; one Esc closes the menu.
  console->click(41, 0);
  console->click(52, 3);
  console->key(kbEsc);
  pump();
  EXPECT_TRUE(app->commands.empty());
  // A click outside every menu closes them all.
  console->click(3, 0);
  console->click(60, 15);
  pump();
  EXPECT_TRUE(app->commands.empty());
  EXPECT_TRUE(isGfx(3, 3, 176));
}

TEST_F(FrameworkTest, StatusLineDrawsItemsAndChoosesByCells) {
  // " F1 Help " 0-8, " F9 Make " 9-17, " F5 Zoom " 18-26, " F10 Menu " 27-36, "  " 37-38.
  EXPECT_EQ(row(24, 0, 40), " F1 Help  F9 Make  F5 Zoom  F10 Menu    ");
  EXPECT_EQ(attr(1, 24), 0x74);   // highlighted key text
  EXPECT_EQ(attr(4, 24), 0x70);
  EXPECT_EQ(attr(19, 24), 0x78);  // cmZoom disabled: disabled colour
  TWindow* a = addWindow(TRect(0, 0, 30, 10), "A", 1);
  addWindow(TRect(5, 5, 35, 15), "B", 2);
  idle();
  EXPECT_EQ(attr(19, 24), 0x74);
  // The empty item's two cells send cmNext.
  console->click(38, 24);
  pump();
  EXPECT_EQ(TProgram::deskTop->current, a);
}
