// A DOS-style child program in a real terminal (tmux, 80 x 25): printf and the console calls
// move one cursor, as they shared the BIOS cursor under DOS, so each lands where the other left
// off and wherex/wherey tell where the next character goes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tmux_session.h"

namespace {

struct Row {
  int y;  // 0-based
  std::string text;  // the row's text, trailing blanks left out
};

struct ScreenCase {
  const char* name;
  std::vector<std::string> argv;
  const char* typed;  // a line typed once the program asks ("" for none)
  std::vector<Row> rows;
};

// Splits at newlines and keeps blank lines, so the index in the result is the screen row. Leading
// blanks count; only the spaces at the end go.
std::vector<std::string> rowsOf(const std::string& screen) {
  std::vector<std::string> rows;
  std::istringstream in(screen);
  for (std::string l; std::getline(in, l);) {
    while (!l.empty() && l.back() == ' ') l.pop_back();
    rows.push_back(l);
  }
  return rows;
}

// Checks the listed rows and no others. A row past the end of the capture is a mismatch whatever
// text was wanted, and that test comes first because it guards the index.
bool rowsMatch(const std::string& screen, const std::vector<Row>& want) {
  std::vector<std::string> rows = rowsOf(screen);
  for (const Row& r : want)
    if (r.y >= static_cast<int>(rows.size()) || rows[r.y] != r.text) return false;
  return true;
}

// Has to stay above kCases: both are built in the order they stand here, and the table copies this
// string into its argv lists.
const std::string kChild = RTL_CHILD;

// Rows count from 0 but the child's x and y from 1: after "Input: " on row 3 the next character
// goes to x=8 y=4. In the wrap case 85 x's leave five on row 1, and after 79 y's a two-column
// character no longer fits, so it starts row 7.
const ScreenCase kCases[] = {
    {"printf lines, wherex after a prompt, clreol and cprintf below them",
     {kChild, "mixed", "wait"},
     "",
     {{0, "one"},
      {1, "two"},
      {2, "three"},
      {3, "Input: [x=8 y=4]"},
      {4, "cprintf here"},
      {5, "a"},
      {6, "b"},
      {7, "c"},
      {8, "y=9"},
      {11, "                             here! x=35"}}},
    {"gettext, puttext and movetext over printf's text; the cursor stays below it",
     {kChild, "blocks", "wait"},
     "",
     {{0, "ABC      ABC"}, {1, "DEF      DEF"}, {2, "x=1 y=3"}, {3, ""}, {4, "                   ABC"},
      {5, "                   DEF"}}},
    {"wrap at column 80, tab, backspace, return, GB2312 pairs and a pair that does not fit",
     {kChild, "moves", "wait"},
     "",
     {{0, std::string(80, 'x')},
      {1, "xxxxx"},
      {2, "a       b"},
      {3, "abX"},
      {4, "Z2345"},
      {5, "\xe4\xb8\xad\xe6\x96\x87"},
      {6, std::string(79, 'y')},
      {7, "\xe4\xb8\xad"},
      {8, "values 6 2 10 4 2 5 3 8"}}},
    {"printf past the bottom row scrolls the screen and its copy",
     {kChild, "scroll", "wait"},
     "",
     {{0, "line 7"}, {23, "line 30"}, {24, "y=25 top=line 7"}}},
    {"the echo of a typed line moves the cursor",
     {kChild, "typed", "wait"},
     "42",
     {{0, "Number: 42"}, {1, "got 42 at 1,2"}}},
    {"before clrscr or gotoxy the rows above the program stay; gotoxy(1, 1) is the top-left",
     {"/bin/sh", "-c", "printf 'shell1\\nshell2\\n'; exec \"$0\" unplaced wait", kChild},
     "",
     {{0, "Ghell1"}, {1, "shell2"}, {2, "Name: x"}, {3, "next"}, {4, ""}}},
};

TEST(TerminalCursor, PrintfAndConsoleCallsShareOneCursor) {
  for (const ScreenCase& c : kCases) {
    SCOPED_TRACE(c.name);
    e2e::TmuxSession t(c.argv, {"QUIB_SOUND=none"});
    ASSERT_TRUE(t.started());
    if (*c.typed) {
      // Typing waits for the prompt's colon, so that the echo lands behind it.
      ASSERT_TRUE(t.waitUntil([&] { return t.capture().find(':') != std::string::npos; })) << t.lastScreen();
      t.sendText(c.typed);
      t.sendKeys({"Enter"});
    }
    // Polled, as output may arrive in pieces, and compared before Enter is sent.
    EXPECT_TRUE(t.waitUntil([&] { return rowsMatch(t.capture(), c.rows); })) << t.lastScreen();
    t.sendKeys({"Enter"});
    int status = -1;
    EXPECT_TRUE(t.waitExit(5000, &status));
    EXPECT_EQ(status, 0);
  }
}

}  // namespace
