// The terminal view: its ring buffer drops the oldest lines when full, the view shows the
// newest lines, and otstream writes into it with std::endl flushing at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls_fixture.h"

namespace {

using ctltest::Root;
using ctltest::screenText;

// The buffer's text from the oldest byte to the newest.
std::string held(const TTerminal& t) {
  std::string s;
  for (ushort p = t.queBack; p != t.queFront; t.bufInc(p)) s += t.buffer[p];
  return s;
}

int lines(const std::string& s) {
  int n = 1;
  for (char c : s) n += c == '\n';
  return n;
}

TEST(TerminalBuffer, SizeIsCappedAt32000) {
  TTerminal big(TRect(0, 0, 10, 5), nullptr, nullptr, 40000);
  EXPECT_EQ(big.bufSize, 32000);
  TTerminal small(TRect(0, 0, 10, 5), nullptr, nullptr, 1024);
  EXPECT_EQ(small.bufSize, 1024);
}

TEST(TerminalBuffer, DropsWholeOldestLinesWhenFullAndWrapsAround) {
  TTerminal t(TRect(0, 0, 20, 4), nullptr, nullptr, 32);  // 31 bytes of text at most
  std::string all;
  for (int i = 0; i < 12; ++i) {
    std::string line = "line" + std::to_string(i) + "\n";  // 6 or 7 bytes
    t.do_sputn(line.data(), int(line.size()));
    all += line;
    std::string now = held(t);
    ASSERT_LE(now.size(), 31u);
    // What is left is the newest text, cut at a line start.
    ASSERT_EQ(all.substr(all.size() - now.size()), now) << i;
    ASSERT_TRUE(now.size() == all.size() || all[all.size() - now.size() - 1] == '\n') << i;
    // The vertical limit counts the lines held, the unfinished last one included.
    ASSERT_EQ(t.limit.y, lines(now)) << i;
  }
  EXPECT_EQ(held(t), "line8\nline9\nline10\nline11\n");
  EXPECT_LT(t.queFront, t.queBack);  // the text now wraps around the end of the buffer
}

TEST(TerminalBuffer, TextLongerThanTheBufferKeepsItsEnd) {
  TTerminal t(TRect(0, 0, 20, 4), nullptr, nullptr, 16);
  t.do_sputn("old\n", 4);
  std::string longText = "aaaaaaaaaa\nbbbbbbbbbb\ncc";
  EXPECT_EQ(t.do_sputn(longText.data(), int(longText.size())), int(longText.size()));
  EXPECT_EQ(held(t), "a\nbbbbbbbbbb\ncc");  // its last 15 bytes
  EXPECT_EQ(t.limit.y, 3);
}

TEST(TerminalBuffer, AnUnfinishedLineThatFillsTheBufferGoesWithoutLosingALine) {
  TTerminal t(TRect(0, 0, 20, 4), nullptr, nullptr, 8);
  t.do_sputn("abcdef", 6);
  EXPECT_EQ(t.limit.y, 1);
  t.do_sputn("gh\n", 3);  // does not fit beside "abcdef": that text goes
  EXPECT_EQ(held(t), "gh\n");
  EXPECT_EQ(t.limit.y, 2);
}

// A window like the hint window: a terminal with a vertical scroll bar inside a frame.
struct TerminalWindow {
  explicit TerminalWindow(Root& root, ushort bufSize) {
    win = new TWindow(TRect(0, 0, 30, 6), "T", wnNoNumber);
    TRect r = win->getExtent();
    r.grow(-1, -1);
    term = new TTerminal(r, nullptr, win->standardScrollBar(sbVertical | sbHandleKeyboard), bufSize);
    win->insert(term);
    root.insert(win);
  }
  TWindow* win;
  TTerminal* term;
};

TEST(TerminalView, ShowsTheNewestLinesAtTheBottom) {
  Root root;
  TerminalWindow w(root, 1024);
  {
    otstream os(w.term);
    for (int i = 1; i <= 6; ++i) os << "hint " << i << std::endl;
  }
  // Four rows inside the frame: lines 4 to 6 and the empty line being written.
  EXPECT_EQ(screenText(1, 1, 7), "hint 4 ");
  EXPECT_EQ(screenText(1, 3, 7), "hint 6 ");
  EXPECT_EQ(screenText(1, 4, 7), "       ");
  EXPECT_EQ(w.term->limit.y, 7);
  EXPECT_EQ(w.term->delta.y, 3);
  EXPECT_EQ(w.term->vScrollBar->value, 3);

  // Scrolling back shows the first lines again.
  w.term->scrollTo(0, 0);
  EXPECT_EQ(screenText(1, 1, 7), "hint 1 ");
}

TEST(TerminalView, EndlShowsTheLineAtOnceAndBytesPassUnchanged) {
  Root root;
  TerminalWindow w(root, 1024);
  otstream os(w.term);
  os << "\xcc\xe1\xca\xbe:";  // GB2312 bytes, as they stand
  EXPECT_EQ(screenText(1, 1, 5), "     ");  // still in the stream's buffer
  os << std::endl;
  EXPECT_EQ(screenText(1, 1, 5), "\xcc\xe1\xca\xbe:");
  os << "" << std::endl;  // an empty line is a line
  EXPECT_EQ(w.term->limit.y, 3);
}

}  // namespace
