// conio over the text screen: the attribute rules, cells and cursor after output, scrolling,
// the text window, and keys from the console and from the injection hook.
#include <gtest/gtest.h>

#include <memory>

#include "conio.h"
#include "rtl_console.h"
#include "terminal/console.h"
#include "terminal/text_screen.h"

namespace {

// Drives conio through its own calls and reads the result straight from the cells of
// term::screen(), with a headless console standing in for the terminal. SetUp attaches the runtime
// to a new console and then calls textmode(C80), so each test starts from a cleared screen, a
// whole-screen window and attribute 0x07. Output tests plant marker cells, write, and check which
// cells moved or changed. Key tests queue BIOS codes on the console or inject them, then read them
// back through kbhit and getch.
class ConioScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    auto c = std::make_unique<term::HeadlessConsole>();
    // The raw pointer must be taken before the move gives the console away; the key tests push
    // through it.
    headless = c.get();
    term::setConsole(std::move(c));
    rtl_console_attach_screen();
    textmode(C80);  // whole-screen window, normal attribute, cleared screen
  }
  // The hook is not part of the fixture, so without this it would still be set in the next test.
  void TearDown() override { rtl_set_poll_hook(nullptr); }

  // Counts from 0, while gotoxy and wherex count from 1: output at gotoxy(10, 5) is read with
  // cell(9, 4).
  static term::Cell cell(int x, int y) { return term::screen().get(x, y); }
  static unsigned char attribute() {
    text_info ti;
    gettextinfo(&ti);
    return ti.attribute;
  }
  // Attribute 0x5A is one that no test sets through conio, so a marker that was overwritten shows
  // by its colour too.
  static void mark(int x, int y, char ch) { term::screen().put(x, y, term::Cell{(std::uint8_t)ch, 0x5A, term::Glyph::Text}); }

  term::HeadlessConsole* headless = nullptr;
};

struct AttrCase {
  const char* name;
  int start;
  void (*op)(int);
  int value;
  int expected;
};

TEST_F(ConioScreen, AttributeRules) {
  // In textcolor, bits 4-6 come from the old attribute and the rest from the value: 0x1E with 0x8F
  // gives 0x10 | 0x8F = 0x9F. A background is cut to three bits, so 9 becomes 1.
  const AttrCase cases[] = {
      {"textcolor keeps the blink bit of its value", 0x1E, textcolor, BLINK | WHITE, 0x9F},
      {"textcolor without blink clears it", 0x9F, textcolor, RED, 0x14},
      {"textcolor drops bits 4-6 of its value", 0x07, textcolor, 0x1E, 0x0E},
      {"textbackground 9 gives blue", 0x0E, textbackground, 9, 0x1E},
      {"textbackground keeps foreground and blink", 0x8E, textbackground, 15, 0xFE},
      {"the prompt bar's attribute then a new page", 0x7E, textbackground, 9, 0x1E},
      {"textattr sets all eight bits", 0x07, textattr, 0x17E, 0x7E},
  };
  for (const auto& c : cases) {
    textattr(c.start);
    c.op(c.value);
    EXPECT_EQ(attribute(), c.expected) << c.name;
  }
  textattr(0x17);
  highvideo();
  EXPECT_EQ(attribute(), 0x1F);
  lowvideo();
  EXPECT_EQ(attribute(), 0x17);
  normvideo();
  EXPECT_EQ(attribute(), 0x07);
}

TEST_F(ConioScreen, OutputLandsInTextCellsWithTheAttribute) {
  textattr(0x1E);
  clrscr();
  EXPECT_EQ(cell(79, 24), (term::Cell{' ', 0x1E, term::Glyph::Text}));
  gotoxy(10, 5);
  cprintf("%c", 'A');
  textcolor(LIGHTRED);
  cputs("\xd6\xd0");  // a GB2312 pair goes into two cells as it is
  EXPECT_EQ(cell(9, 4), (term::Cell{'A', 0x1E, term::Glyph::Text}));
  EXPECT_EQ(cell(10, 4), (term::Cell{0xD6, 0x1C, term::Glyph::Text}));
  EXPECT_EQ(cell(11, 4), (term::Cell{0xD0, 0x1C, term::Glyph::Text}));
  EXPECT_EQ(term::screen().cursorX(), 12);
  EXPECT_EQ(term::screen().cursorY(), 4);
  EXPECT_EQ(wherex(), 13);
  EXPECT_EQ(wherey(), 5);
}

TEST_F(ConioScreen, LineFeedKeepsTheColumnAndCarriageReturnGoesLeft) {
  gotoxy(3, 1);
  cputs("ab\ncd\r\nef");
  EXPECT_EQ(cell(2, 0).ch, 'a');
  EXPECT_EQ(cell(4, 1).ch, 'c');
  EXPECT_EQ(cell(0, 2).ch, 'e');
}

TEST_F(ConioScreen, PromptBarOnRow25DoesNotScroll) {
  // A scroll would lift this marker from row 1 to row 0. The 78 blanks end at cell 77, short of
  // the corner that triggers one.
  mark(0, 1, 'X');
  mark(78, 24, 'P');
  mark(79, 24, 'Q');
  gotoxy(1, 25);
  textattr(0x7E);
  for (int i = 0; i < 78; ++i) cputs(" ");
  gotoxy(1, 25);
  cputs("PageUp");
  EXPECT_EQ(cell(0, 1).ch, 'X') << "the screen scrolled";
  EXPECT_EQ(cell(0, 24), (term::Cell{'P', 0x7E, term::Glyph::Text}));
  EXPECT_EQ(cell(77, 24), (term::Cell{' ', 0x7E, term::Glyph::Text}));
  EXPECT_EQ(cell(78, 24).ch, 'P');
  EXPECT_EQ(cell(78, 24).attr, 0x5A);
  EXPECT_EQ(cell(79, 24).ch, 'Q');
}

TEST_F(ConioScreen, BottomRightCellScrollsTheWindow) {
  mark(0, 1, 'X');
  textattr(0x4F);
  gotoxy(80, 25);
  putch('Z');
  EXPECT_EQ(cell(0, 0).ch, 'X');
  EXPECT_EQ(cell(79, 23).ch, 'Z');
  EXPECT_EQ(cell(79, 24), (term::Cell{' ', 0x4F, term::Glyph::Text}));
  EXPECT_EQ(wherex(), 1);
  EXPECT_EQ(wherey(), 25);
}

TEST_F(ConioScreen, ClreolAndWrapStayInsideTheWindow) {
  mark(30, 3, 'R');
  // The window covers cells 10 to 29 across and 2 to 9 down, so gotoxy(5, 2) is cell (14, 3) and
  // the marker at column 30 lies just outside.
  window(11, 3, 30, 10);
  textattr(0x4F);
  gotoxy(5, 2);
  clreol();
  EXPECT_EQ(cell(13, 3).attr, 0x07);
  EXPECT_EQ(cell(14, 3), (term::Cell{' ', 0x4F, term::Glyph::Text}));
  EXPECT_EQ(cell(29, 3).attr, 0x4F);
  EXPECT_EQ(cell(30, 3).ch, 'R');
  EXPECT_EQ(wherex(), 5);
  EXPECT_EQ(wherey(), 2);

  gotoxy(19, 1);
  cputs("abc");  // 'c' wraps to the window's left edge
  EXPECT_EQ(cell(28, 2).ch, 'a');
  EXPECT_EQ(cell(29, 2).ch, 'b');
  EXPECT_EQ(cell(10, 3).ch, 'c');

  gotoxy(21, 1);  // outside the window: ignored
  EXPECT_EQ(wherex(), 2);
  EXPECT_EQ(wherey(), 2);

  textmode(C80);  // back to the whole screen and the normal attribute
  text_info ti;
  gettextinfo(&ti);
  EXPECT_EQ(ti.winleft, 1);
  EXPECT_EQ(ti.winright, 80);
  EXPECT_EQ(ti.winbottom, 25);
  EXPECT_EQ(ti.attribute, 0x07);
  EXPECT_EQ(cell(30, 3).ch, ' ');
}

TEST_F(ConioScreen, GetchGivesExtendedKeysAsZeroThenScan) {
  headless->pushKey(0x4200);  // F8
  headless->pushKey(0x1E61);  // a
  headless->pushKey(0x011B);  // Esc
  headless->pushKey(0x48E0);  // the grey Up key
  EXPECT_TRUE(kbhit());
  EXPECT_TRUE(kbhit()) << "kbhit must leave the key waiting";
  EXPECT_EQ(getch(), 0);
  EXPECT_EQ(getch(), 0x42);
  EXPECT_EQ(getch(), 'a');
  EXPECT_EQ(getch(), 27);
  EXPECT_EQ(getch(), 0);
  EXPECT_EQ(getch(), 0x48);
  EXPECT_FALSE(kbhit());
}

TEST_F(ConioScreen, InjectedKeysAndThePollHook) {
  rtl_key_inject(0x6700);  // Ctrl+F10
  EXPECT_EQ(getch(), 0);
  EXPECT_EQ(getch(), 0x67);

  // Static, so the lambda can count without a capture; the separate reset matters when the test is
  // repeated in one process.
  static int calls;
  calls = 0;
  rtl_set_poll_hook([] {
    if (++calls == 2) rtl_key_inject(0x1C0D);
  });
  EXPECT_FALSE(kbhit());
  EXPECT_EQ(getch(), 13);
  // The second poll injects Enter, and getch returns its low byte, 13, without polling again.
  EXPECT_EQ(calls, 2);
}

}  // namespace
