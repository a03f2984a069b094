// The lesson text pager in text mode: page layout, paging keys and results, the prompt bar, the
// colour and page codes, and what the pager leaves on the screen and in the console attribute.
#include "pager_fixture.h"

#include <cstring>

namespace {

// PageUp、PageDn翻页，按SPACE键继续....
const std::string kPrompt =
    "PageUp\xa1\xa2PageDn\xb7\xad\xd2\xb3\xa3\xac\xb0\xb4SPACE\xbc\xfc\xbc\xcc\xd0\xf8....";

bool rowsBlankBlue(int from, int to) {
  for (int row = from; row <= to; ++row)
    for (int col = 1; col <= 80; ++col) {
      const term::Cell c = cell(col, row);
      if (c.ch != ' ' || (c.attr & 0x70) != 0x10) return false;
    }
  return true;
}

bool hasPromptBar() {
  if (rowText(25, 1, 37) != kPrompt) return false;
  for (int col = 1; col <= 70; ++col)
    if (cell(col, 25).attr != 0x7E) return false;
  return rowText(25, 38, 33) == std::string(33, ' ');
}

TEST_F(PagerTest, EmptyTextIsOneEmptyPageAndTheFirstForwardKeyEndsIt) {
  for (std::uint16_t key : {kEnter, kPgDn}) {
    SCOPED_TRACE(key);
    app->redraw();
    const std::string statusRow = rowText(25, 1, 70);  // the free-memory figure may change
    const std::string menuRow = rowText(1, 1, 70);
    step([&](ScriptedConsole& c) {
      EXPECT_TRUE(rowsBlankBlue(2, 24));
      EXPECT_EQ(rowText(25, 1, 70), statusRow) << "a page that is not full draws no prompt bar";
      EXPECT_EQ(rowText(1, 1, 70), menuRow) << "row 1 is never touched";
      c.pushKey(key);
    });
    EXPECT_EQ(page(""), 0);
  }
}

TEST_F(PagerTest, LinesStartAtColumnTenFromRowFiveInTheCurrentAttribute) {
  textattr(0x0A);  // light green on black: the page keeps the foreground and makes the background blue
  step([](ScriptedConsole& c) {
    EXPECT_TRUE(rowsBlankBlue(2, 4));
    EXPECT_EQ(rowText(5, 1, 9), std::string(9, ' '));
    EXPECT_EQ(rowText(5, 10, 5), "first");
    EXPECT_EQ(cell(10, 5).attr, 0x1A);
    EXPECT_EQ(rowText(6, 10, 4), "\xd6\xd0\xce\xc4");  // 中文, byte by byte
    // A TAB writes eight blanks from wherever the cursor stands.
    EXPECT_EQ(rowText(7, 10, 11), "ab        x");
    // CR LF counts as two line ends.
    EXPECT_EQ(rowText(8, 10, 3), "   ");
    EXPECT_EQ(rowText(9, 10, 4), "last");
    c.pushKey(kEnter);
  });
  EXPECT_EQ(page("first\n\xd6\xd0\xce\xc4\nab\tx\r\nlast"), 0);
}

TEST_F(PagerTest, TwentyLinesMakeOnePageWithoutPromptBar) {
  const std::string statusRow = rowText(25, 1, 70);  // the free-memory figure may change
  step([&](ScriptedConsole& c) {
    EXPECT_EQ(rowText(5, 10, 6), "line 1");
    EXPECT_EQ(rowText(24, 10, 7), "line 20");
    EXPECT_EQ(rowText(25, 1, 70), statusRow);
    c.pushKey(kPgDn);
  });
  EXPECT_EQ(page(lines(1, 20)), 0);
}

TEST_F(PagerTest, TheTwentyFirstLineGivesPageOneAPromptBarAndStartsPageTwo) {
  step([](ScriptedConsole& c) {
    EXPECT_EQ(rowText(24, 10, 7), "line 20");
    EXPECT_TRUE(hasPromptBar());
    c.pushKey(kEnter);
  });
  step([](ScriptedConsole& c) {
    EXPECT_EQ(rowText(5, 10, 7), "line 21");
    EXPECT_TRUE(rowsBlankBlue(6, 24));
    // The prompt bar left yellow on grey; the page's background is blue again.
    EXPECT_EQ(cell(10, 5).attr, 0x1E);
    // The last page has no bar of its own: row 25 still shows page 1's.
    EXPECT_TRUE(hasPromptBar());
    c.pushKey(kEnter);
  });
  EXPECT_EQ(page(lines(1, 21)), 0);
}

TEST_F(PagerTest, PromptBarLeavesColumns79And80AndTheAttribute) {
  // Columns 79 and 80 belong to the free-memory figure, whose digits may change meanwhile; its
  // colour stays.
  const unsigned char a79 = cell(79, 25).attr, a80 = cell(80, 25).attr;
  ASSERT_NE(a79, 0x7E);
  step([&](ScriptedConsole& c) {
    EXPECT_EQ(cell(79, 25).attr, a79);
    EXPECT_EQ(cell(80, 25).attr, a80);
    c.pushKey(kEsc);
  });
  EXPECT_EQ(page(lines(1, 25)), 283);
  struct text_info info;
  gettextinfo(&info);
  EXPECT_EQ(info.attribute, 0x7E) << "the attribute stays as the prompt bar left it";
}

TEST_F(PagerTest, EscStopsOnAnyPage) {
  for (int forward = 0; forward <= 2; ++forward) {
    SCOPED_TRACE(forward);
    for (int i = 0; i < forward; ++i) keys({kPgDn});
    keys({kEsc});
    EXPECT_EQ(page(lines(1, 50)), 283);  // pages 1, 2 and the last one, 3
  }
}

TEST_F(PagerTest, PageUpGoesBackAndForwardShowsTheSamePagesAgain) {
  auto shows = [](int n) {
    return [n](ScriptedConsole&) {
      const std::string first = "line " + std::to_string(20 * (n - 1) + 1) + " ";
      EXPECT_EQ(rowText(5, 10, int(first.size())), first) << "page " << n;
    };
  };
  // PgUp on page 1 shows page 1 again.
  keys({kPgUp});
  step(shows(1));
  keys({kPgDn, kPgDn});
  step(shows(3));
  keys({kPgUp});
  step(shows(2));
  keys({kEnter});
  step(shows(3));
  keys({kEnter});  // past the last page
  EXPECT_EQ(page(lines(1, 50)), 0);
}

TEST_F(PagerTest, OtherKeysGoToTheApplicationAndLeaveThePage) {
  // Space (named by the prompt bar), Home, End and the arrows are not paging keys.
  keys({0x3920, 0x4700, 0x4F00, 0x4800, 0x5000, 0x4B00, 0x4D00});
  step([](ScriptedConsole& c) {
    EXPECT_EQ(rowText(5, 10, 7), "line 1 ");
    c.pushKey(kEnter);
  });
  step([](ScriptedConsole& c) {
    EXPECT_EQ(rowText(5, 10, 7), "line 21") << "the other keys moved the page";
    // The application takes its keys while a page shows: Alt+S opens the System menu.
    c.pushKey(0x1F00);
  });
  step([](ScriptedConsole& c) {
    EXPECT_FALSE(rowsBlankBlue(2, 4)) << "the menu did not open over the page";
    // One Esc closes the menu box and leaves the menu bar, inside the application.
    c.pushKey(kEsc);
  });
  keys({kEnter});
  EXPECT_EQ(page(lines(1, 40)), 0);
}

TEST_F(PagerTest, PageEndCodeEndsThePageWithoutPromptBar) {
  const std::string statusRow = rowText(25, 1, 70);  // the free-memory figure may change
  step([&](ScriptedConsole& c) {
    EXPECT_EQ(rowText(5, 10, 6), "first ");
    EXPECT_TRUE(rowsBlankBlue(6, 24)) << "the rest of the line after the code is not shown";
    EXPECT_EQ(rowText(25, 1, 70), statusRow);
    c.pushKey(kEnter);
  });
  step([](ScriptedConsole& c) {
    EXPECT_EQ(rowText(5, 10, 6), "second");
    c.pushKey(kEnter);
  });
  EXPECT_EQ(page("first 'N not shown\nsecond\n"), 0);
}

TEST_F(PagerTest, PageEndCodeOnTheLastLineIsFollowedByOneEmptyPage) {
  step([](ScriptedConsole& c) {
    EXPECT_EQ(rowText(6, 10, 4), "last");
    c.pushKey(kPgDn);
  });
  step([](ScriptedConsole& c) {
    EXPECT_TRUE(rowsBlankBlue(2, 24));
    c.pushKey(kPgDn);
  });
  EXPECT_EQ(page("text\nlast'N\n"), 0);
}

TEST_F(PagerTest, ColourAndBackgroundCodes) {
  struct Case {
    const char* text;
    const char* shown;  // from column 10 of row 5
    unsigned char attr; // of the first byte shown
  };
  const Case cases[] = {
      {"'C14'F01x", "x", 0x1E},         // yellow on blue
      {"'C14'F09x", "x", 0x1E},         // the background keeps three bits: 9 is blue
      {"'C12'F02x", "x", 0x2C},         // light red on green
      {"'C03F04x", "x", 0x43},          // a colour part and a background part in one code
      {"it's", "its", 0x17},            // a quote before any other byte vanishes
      {"''C14x", "x", 0x1E},            // the second quote starts a code of its own
      {"a'", "a", 0x17},                // a quote as the last byte
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.text);
    textattr(0x07);
    step([&](ScriptedConsole& c) {
      EXPECT_EQ(rowText(5, 10, int(std::strlen(t.shown)) + 1), std::string(t.shown) + " ");
      EXPECT_EQ(cell(10, 5).attr, t.attr);
      c.pushKey(kEnter);
    });
    EXPECT_EQ(page(t.text), 0);
  }
}

TEST_F(PagerTest, ColourCodeFollowedByPageEndSetsTheColourAndEndsThePage) {
  textattr(0x07);
  step([](ScriptedConsole& c) {
    EXPECT_EQ(rowText(5, 10, 4), "one ");
    EXPECT_EQ(cell(10, 5).attr, 0x17);
    c.pushKey(kEnter);
  });
  step([](ScriptedConsole& c) {
    EXPECT_EQ(rowText(5, 10, 3), "two");
    EXPECT_EQ(cell(10, 5).attr, 0x1E) << "the colour carries over to the next page";
    c.pushKey(kEnter);
  });
  EXPECT_EQ(page("one'C14N hidden\ntwo"), 0);
}

TEST_F(PagerTest, CodesCutShortByTheEndOfTheTextEndIt) {
  for (const char* text : {"ab'C1", "ab'C", "ab'F0", "ab'C14'F", "ab'N no line end"}) {
    SCOPED_TRACE(text);
    textattr(0x07);
    step([](ScriptedConsole& c) {
      EXPECT_EQ(rowText(5, 10, 3), "ab ");
      EXPECT_EQ(cell(10, 5).attr, 0x17) << "a code cut short changes no colour";
      c.pushKey(kEnter);
    });
    EXPECT_EQ(page(text), 0) << "the text ends on the page";
  }
}

TEST_F(PagerTest, TextsLongerThanFourteenPagesEndWithTheFourteenthPage) {
  // 16 pages of 20 lines.
  for (int i = 0; i < 13; ++i) keys({kEnter});
  step([](ScriptedConsole& c) {
    EXPECT_EQ(rowText(5, 10, 9), "line 261 ");
    c.pushKey(kPgUp);
  });
  step([](ScriptedConsole& c) {
    EXPECT_EQ(rowText(5, 10, 9), "line 241 ");
    c.pushKey(kPgDn);
  });
  keys({kPgDn});  // on page 14: no room for page 15
  EXPECT_EQ(page(lines(1, 320)), 0);
}

}  // namespace
