// What the real terminal console sends to a pseudo terminal for typing and for the clock: the
// shortest sequences that do the job (xterm-256color), read from the terminal's master side.
#include <gtest/gtest.h>

#include "support/pty_console.h"

namespace {

TEST(PainterOnAPty, TypingAndTheClockSendTheShortestSequences) {
  const ptyconsole::Scenario s = ptyconsole::typingScenario();
  const std::vector<std::string> bytes = ptyconsole::run(s.changes);
  ASSERT_EQ(bytes.size(), s.names.size());
  // Taking the terminal, then the whole screen: smaller than 16 KB.
  EXPECT_EQ(bytes[0].rfind("\x1b[?1049h", 0), 0u);
  EXPECT_LT(bytes[0].size(), 16384u);
  const std::vector<std::string> want = {
      // The character where the cursor stands, in the editor's colours (the status line's were
      // the last in force); the cursor is where the next one goes already.
      "\x1b[93m\x1b[44my",
      "\x1b[4;2H",
      // The 70-column line moves right: one character deleted behind its end, one inserted at
      // its start, the typed character written there. The colours stay as they were.
      "\x1b[72G\x1b[P\x1b[2G\x1b[1@x",
      // And back: deleted at the start, a blank inserted behind the end and written.
      "\b\x1b[P\x1b[72G\x1b[1@ \x1b[2G",
      "\x1b[?25l",
      // Into the menu bar and its colours, the new digit.
      "\x1b[1;79H\x1b[30m\x1b[47m7",
      // The cursor stands right of the digit, in the bar's colours still.
      "\b8",
      // Three digits change: a move left, the digit, the colon written over, two digits.
      "\x1b[4D5:00",
  };
  for (std::size_t i = 1; i < bytes.size(); ++i) EXPECT_EQ(bytes[i], want[i - 1]) << s.names[i];
}

}  // namespace
