// The text screen, the program's console and the headless console, and the key code tables.
#include <gtest/gtest.h>

#include "terminal/bios_keys.h"
#include "terminal/console.h"
#include "terminal/text_screen.h"

using namespace term;

// The generation counter is how a reader learns that something must be redrawn, so a write outside
// the 80 by 25 cells may neither move it nor store anything. Reading outside gives a default Cell
// instead of failing.
TEST(TextScreen, OutOfRangeIsIgnoredAndReadsBlank) {
  TextScreen s;
  auto g = s.generation();
  s.put(80, 0, Cell{'x', 0x1F, Glyph::Text});
  s.put(-1, 3, Cell{'x', 0x1F, Glyph::Text});
  s.put(0, 25, Cell{'x', 0x1F, Glyph::Text});
  EXPECT_EQ(s.generation(), g);
  EXPECT_EQ(s.get(80, 0), Cell{});
  EXPECT_EQ(s.get(5, -1), Cell{});
  s.put(79, 24, Cell{0xC9, 0x1F, Glyph::Graphic});
  EXPECT_GT(s.generation(), g);
  EXPECT_EQ(s.get(79, 24).kind, Glyph::Graphic);
  g = s.generation();
  s.put(79, 24, Cell{0xC9, 0x1F, Glyph::Graphic});  // the same again: nothing to send
  // Setting the cursor to where it already stands must not count as a change either.
  s.setCursor(s.cursorX(), s.cursorY());
  EXPECT_EQ(s.generation(), g);
  s.showCursor(true);
  EXPECT_GT(s.generation(), g);
}

// setConsole takes ownership through the unique_ptr, so the raw pointer is taken before the move
// and serves only to compare addresses.
TEST(Console, HeadlessUntilOneIsInstalled) {
  auto* h = dynamic_cast<HeadlessConsole*>(&console());
  ASSERT_NE(h, nullptr);
  auto mine = std::make_unique<HeadlessConsole>();
  auto* raw = mine.get();
  setConsole(std::move(mine));
  EXPECT_EQ(&console(), raw);
  // Passing null puts a headless console back, which also keeps this test's console from staying
  // installed for later tests.
  setConsole(nullptr);
  EXPECT_NE(dynamic_cast<HeadlessConsole*>(&console()), nullptr);
}

// A code holds the scan code in the high byte and the character in the low one: 'a' is 0x1E and
// 0x61, giving 0x1E61. GB2312 bytes come one event each with a zero scan code, and "\n" arrives as
// Enter.
TEST(Console, PushTextGivesTypedKeyCodes) {
  HeadlessConsole c;
  // "a1 A\n" then "中" (D6 D0) then Esc and Ctrl+Q
  c.pushText("a1 A\n\xd6\xd0\x1b\x11\t");
  std::vector<std::uint16_t> codes;
  InputEvent ev;
  while (c.poll(ev, 0)) {
    EXPECT_EQ(ev.kind, InputKind::Key);
    codes.push_back(ev.keyCode);
  }
  EXPECT_EQ(codes, (std::vector<std::uint16_t>{0x1E61, 0x0231, 0x3920, 0x1E41, 0x1C0D, 0x00D6, 0x00D0,
                                               0x011B, 0x1011, 0x0F09}));
  EXPECT_EQ(c.pending(), 0u);
  EXPECT_FALSE(c.poll(ev, 50));
}

// Both keys are queued before the first poll, so the flags must change when an event is taken out,
// not when it is pushed.
TEST(Console, ShiftFlagsFollowTheLatestKey) {
  HeadlessConsole c;
  c.pushKey(0x4B00, kLeftShift);
  c.pushKey(0x1E61);
  InputEvent ev;
  ASSERT_TRUE(c.poll(ev, 0));
  EXPECT_EQ(shiftFlags(), kLeftShift);
  ASSERT_TRUE(c.poll(ev, 0));
  EXPECT_EQ(shiftFlags(), 0);
}

TEST(Console, HeadlessQueueRefillsAfterDraining) {
  HeadlessConsole c;
  InputEvent ev;
  c.pushKey(1);
  ASSERT_TRUE(c.poll(ev, 0));
  c.pushKey(2);
  c.pushKey(3);
  EXPECT_EQ(c.pending(), 2u);
  ASSERT_TRUE(c.poll(ev, 0));
  EXPECT_EQ(ev.keyCode, 2);
  c.suspend();
  EXPECT_TRUE(c.suspended());
  c.resume();
  EXPECT_FALSE(c.suspended());
}

// The second argument picks the group: 0 plain, 1 Shift, 2 Ctrl, 3 Alt. Within a group F1 to F10
// are consecutive, so Shift+F6 is 0x54 + 5 = 0x59; F12 lies in a separate range, and F13 gives 0.
TEST(BiosKeys, FunctionKeyGroups) {
  EXPECT_EQ(functionKeyCode(1, 0), 0x3B00);
  EXPECT_EQ(functionKeyCode(10, 0), 0x4400);
  EXPECT_EQ(functionKeyCode(6, 1), 0x5900);
  EXPECT_EQ(functionKeyCode(10, 2), 0x6700);
  EXPECT_EQ(functionKeyCode(3, 3), 0x6A00);
  EXPECT_EQ(functionKeyCode(12, 3), 0x8C00);
  EXPECT_EQ(functionKeyCode(13, 0), 0);
}

// Scan codes run on along a keyboard row, so a letter's index plus the row's first code is its
// scan code: 'e' is 0x10 + 2 = 0x12.
TEST(BiosKeys, EveryLetterHasItsScanCode) {
  const char* row = "qwertyuiop";  // scan codes 0x10..0x19
  for (int i = 0; row[i]; ++i) {
    EXPECT_EQ(asciiKeyCode(static_cast<std::uint8_t>(row[i])) >> 8, 0x10 + i) << row[i];
    EXPECT_EQ(altKeyCode(static_cast<std::uint8_t>(row[i])), (0x10 + i) << 8) << row[i];
    if (row[i] != 'i')  // Ctrl+I is Tab
      EXPECT_EQ(asciiKeyCode(static_cast<std::uint8_t>(row[i] & 0x1F)), (0x10 + i) << 8 | (row[i] & 0x1F));
  }
  row = "asdfghjkl";  // 0x1E..0x26
  for (int i = 0; row[i]; ++i) EXPECT_EQ(asciiKeyCode(static_cast<std::uint8_t>(row[i])) >> 8, 0x1E + i);
  row = "zxcvbnm";  // 0x2C..0x32
  for (int i = 0; row[i]; ++i) EXPECT_EQ(asciiKeyCode(static_cast<std::uint8_t>(row[i])) >> 8, 0x2C + i);
}
