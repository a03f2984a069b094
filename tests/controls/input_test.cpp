// Input lines, labels and histories in dialogs shaped like the editor's Find and Replace.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "controls_fixture.h"

namespace {

using ctltest::attrAt;
using ctltest::key;
using ctltest::Root;
using ctltest::screenText;
using ctltest::type;

struct FindRec {
  char find[80];
  ushort options;
};

struct ReplaceRec {
  char find[80];
  char replace[80];
  ushort options;
};

struct FindDialog {
  FindDialog() {
    d = new TDialog(TRect(0, 0, 38, 12), "Find");
    input = new TInputLine(TRect(3, 3, 32, 4), 80);
    d->insert(input);
    label = new TLabel(TRect(2, 2, 15, 3), "~T~ext to find", input);
    d->insert(label);
    d->insert(new THistory(TRect(32, 3, 35, 4), input, 10));
    boxes = new TCheckBoxes(TRect(3, 5, 35, 7),
                            new TSItem("~C~ase sensitive", new TSItem("~W~hole words only", nullptr)));
    d->insert(boxes);
    ok = new TButton(TRect(14, 9, 24, 11), "O~K~", cmOK, bfDefault);
    d->insert(ok);
    d->insert(new TButton(TRect(26, 9, 36, 11), "Cancel", cmCancel, bfNormal));
    d->selectNext(False);
  }
  TDialog* d;
  TInputLine* input;
  TLabel* label;
  TCheckBoxes* boxes;
  TButton* ok;
};

TDialog* makeReplaceDialog(TInputLine** findLine) {
  auto* d = new TDialog(TRect(0, 0, 40, 16), "Replace");
  auto* find = new TInputLine(TRect(3, 3, 34, 4), 80);
  d->insert(find);
  d->insert(new TLabel(TRect(2, 2, 15, 3), "~T~ext to find", find));
  d->insert(new THistory(TRect(34, 3, 37, 4), find, 10));
  auto* repl = new TInputLine(TRect(3, 6, 34, 7), 80);
  d->insert(repl);
  d->insert(new TLabel(TRect(2, 5, 12, 6), "~N~ew text", repl));
  d->insert(new THistory(TRect(34, 6, 37, 7), repl, 11));
  d->insert(new TCheckBoxes(TRect(3, 8, 37, 12),
                            new TSItem("~C~ase sensitive",
                                       new TSItem("~W~hole words only",
                                                  new TSItem("~P~rompt on replace",
                                                             new TSItem("~R~eplace all", nullptr))))));
  d->insert(new TButton(TRect(17, 13, 27, 15), "O~K~", cmOK, bfDefault));
  d->insert(new TButton(TRect(28, 13, 38, 15), "Cancel", cmCancel, bfNormal));
  d->selectNext(False);
  if (findLine) *findLine = find;
  return d;
}

class InputLineTest : public testing::Test {
 protected:
  void SetUp() override {
    clearHistory();
    root.insert(f.d);
  }
  std::string text() const { return f.input->data; }
  Root root;
  FindDialog f;
};

TEST_F(InputLineTest, OpensFocusedAndEditsWithTheEditingKeys) {
  ASSERT_TRUE(f.input->state & sfFocused);
  type(f.d, "hello");
  EXPECT_EQ(text(), "hello");
  EXPECT_EQ(f.input->curPos, 5);
  EXPECT_EQ(screenText(3, 3, 8), " hello  ");

  struct Step {
    ushort key;
    ushort shift;
    const char* typed;
    const char* after;
    int cursor;
  } steps[] = {
      {kbHome, 0, "", "hello", 0},
      {kbRight, 0, "", "hello", 1},
      {kbNoKey, 0, "A", "hAello", 2},        // insert mode
      {kbIns, 0, "", "hAello", 2},           // now overwrite
      {kbNoKey, 0, "BC", "hABClo", 4},       // over "e" and the first "l"
      {kbIns, 0, "", "hABClo", 4},           // insert again
      {kbDel, 0, "", "hABCo", 4},
      {kbBack, 0, "", "hABo", 3},
      {kbLeft, 0, "", "hABo", 2},
      {kbLeft, kbLeftShift, "", "hABo", 1},  // selects "A"
      {kbNoKey, 0, "z", "hzBo", 2},          // typing replaces the selection
      {kbEnd, kbLeftShift, "", "hzBo", 4},   // selects "Bo"
      {kbDel, 0, "", "hz", 2},               // Del takes the selection
      {kbCtrlY, 0, "", "", 0},
  };
  for (const Step& s : steps) {
    if (s.key != kbNoKey) key(f.d, s.key, s.shift);
    type(f.d, s.typed);
    EXPECT_EQ(text(), s.after) << "key " << std::hex << s.key << " typed " << s.typed;
    EXPECT_EQ(f.input->curPos, s.cursor) << "key " << std::hex << s.key;
  }
}

TEST_F(InputLineTest, ShiftSelectionShowsInTheSelectedColour) {
  type(f.d, "abcd");
  key(f.d, kbLeft, kbRightShift);
  key(f.d, kbLeft, kbRightShift);
  EXPECT_EQ(f.input->selStart, 2);
  EXPECT_EQ(f.input->selEnd, 4);
  const uchar normal = uchar(f.input->getColor(2)), selected = uchar(f.input->getColor(3));
  ASSERT_NE(normal, selected);
  EXPECT_EQ(attrAt(4, 3), normal);    // "b"
  EXPECT_EQ(attrAt(6, 3), selected);  // "c"
  EXPECT_EQ(attrAt(7, 3), selected);  // "d"
  EXPECT_EQ(attrAt(8, 3), normal);
}

TEST_F(InputLineTest, HoldsAtMostMaxLenMinusOneBytesAndGbBytesAreSingleSteps) {
  EXPECT_EQ(f.input->dataSize(), 80);
  std::string many(100, 'x');
  type(f.d, many.c_str());
  EXPECT_EQ(text().size(), 79u);

  key(f.d, kbCtrlY);
  type(f.d, "\xd6\xd0\xce\xc4");  // two GB2312 characters: four bytes
  EXPECT_EQ(text().size(), 4u);
  EXPECT_EQ(f.input->curPos, 4);
  key(f.d, kbBack);  // one byte, not one character
  EXPECT_EQ(text(), "\xd6\xd0\xce");
  EXPECT_EQ(screenText(4, 3, 3), "\xd6\xd0\xce");
}

TEST_F(InputLineTest, LongTextScrollsWithArrowsAtTheEdges) {
  // 29 cells: 27 bytes of text between the two edge cells.
  std::string s;
  for (int i = 0; i < 40; ++i) s += char('a' + i % 26);
  type(f.d, s.c_str());
  EXPECT_EQ(f.input->firstPos, 40 - 29 + 2);
  EXPECT_EQ(screenText(3, 3, 1), "#");  // more to the left
  EXPECT_EQ(screenText(4, 3, 27), s.substr(13, 27));
  EXPECT_EQ(screenText(31, 3, 1), " ");  // the cursor cell at the end

  key(f.d, kbHome);
  EXPECT_EQ(f.input->firstPos, 0);
  EXPECT_EQ(screenText(3, 3, 1), " ");
  EXPECT_EQ(screenText(4, 3, 27), s.substr(0, 27));
  EXPECT_EQ(screenText(31, 3, 1), "#");  // more to the right
  for (int i = 0; i < 28; ++i) key(f.d, kbRight);
  EXPECT_EQ(f.input->firstPos, 1);  // the cursor pushed the text one byte left
}

TEST_F(InputLineTest, DataRecordIsTheControlsInInsertionOrderAndKeepsOtherBits) {
  EXPECT_EQ(f.d->dataSize(), sizeof(FindRec));
  FindRec in{};
  std::strcpy(in.find, "needle");
  in.options = 0xA102;  // whole words, and bits the boxes do not show
  f.d->setData(&in);
  EXPECT_EQ(text(), "needle");
  EXPECT_EQ(f.input->selEnd, 6);  // all selected: typing replaces it
  EXPECT_EQ(screenText(3, 5, 23), " [ ] Case sensitive    ");
  EXPECT_EQ(screenText(3, 6, 23), " [X] Whole words only  ");

  type(f.d, "pin");
  key(f.d, kbAltC);  // ticks "Case sensitive" and moves there
  FindRec out;
  std::memset(&out, 0x55, sizeof out);
  f.d->getData(&out);
  EXPECT_STREQ(out.find, "pin");
  EXPECT_EQ(out.options, 0xA103);
  EXPECT_EQ(f.boxes->state & sfFocused, sfFocused);
  key(f.d, ' ');  // Space toggles the current box
  key(f.d, kbDown);
  key(f.d, ' ');
  f.d->getData(&out);
  EXPECT_EQ(out.options, 0xA100);
}

TEST_F(InputLineTest, LabelFocusesItsLinkAndLightsWithIt) {
  const uchar lit = uchar(f.label->getColor(0x0402)), dark = uchar(f.label->getColor(0x0301));
  ASSERT_NE(lit, dark);
  EXPECT_EQ(attrAt(4, 2), lit);  // "e" of "Text": the input line has the focus
  EXPECT_EQ(attrAt(3, 2), uchar(f.label->getColor(0x0402) >> 8));  // the hot key "T"

  f.ok->focus();
  EXPECT_FALSE(f.input->state & sfFocused);
  EXPECT_EQ(attrAt(4, 2), uchar(dark));

  char abc[80] = "abc";
  f.input->setData(abc);
  key(f.d, kbAltT);
  EXPECT_TRUE(f.input->state & sfFocused);
  EXPECT_EQ(attrAt(4, 2), lit);
  EXPECT_EQ(f.input->selStart, 0);  // focusing selects the whole text
  EXPECT_EQ(f.input->selEnd, 3);

  f.ok->focus();
  key(f.d, 'T');  // alone: the button leaves it unused, so the label takes it
  EXPECT_TRUE(f.input->state & sfFocused);
  type(f.d, "t");  // in the input line a letter is text, here in place of the selection
  EXPECT_EQ(text(), "t");

  f.boxes->focus();
  Root& r = root;
  r.click(f.d, 5, 2);
  EXPECT_TRUE(f.input->state & sfFocused);
}

TEST(HistoryList, MostRecentFirstWithoutDuplicatesPerId) {
  clearHistory();
  historyAdd(10, "alpha");
  historyAdd(10, "beta");
  historyAdd(11, "other");
  historyAdd(10, "alpha");
  historyAdd(10, "");  // empty texts are not kept
  ASSERT_EQ(historyCount(10), 2);
  EXPECT_STREQ(historyStr(10, 0), "alpha");
  EXPECT_STREQ(historyStr(10, 1), "beta");
  EXPECT_EQ(historyStr(10, 2), nullptr);
  EXPECT_EQ(historyCount(11), 1);

  // A full store lets the oldest entries go, whatever their id.
  const ushort saved = historySize;
  historySize = 20;
  historyAdd(12, "0123456789");  // 11 bytes with its end: "other" (6) and "beta" (5) give way
  EXPECT_EQ(historyCount(11), 0);
  EXPECT_EQ(historyCount(10), 1);
  EXPECT_STREQ(historyStr(10, 0), "alpha");
  historySize = saved;
  clearHistory();
}

TEST(History, FindTextIsOfferedInTheReplaceDialogThroughTheSharedId) {
  clearHistory();
  Root root;
  {
    FindDialog f;
    root.pushText("needle");
    root.pushKey(kbEnter);  // the default button: OK records the histories
    EXPECT_EQ(root.execView(f.d), cmOK);
    TObject::destroy(f.d);
  }
  ASSERT_EQ(historyCount(10), 1);
  EXPECT_STREQ(historyStr(10, 0), "needle");

  {
    // Leaving the input line records its text too.
    FindDialog f;
    root.insert(f.d);
    type(f.d, "thread");
    key(f.d, kbTab);
    EXPECT_STREQ(historyStr(10, 0), "thread");
    TObject::destroy(f.d);
  }

  TInputLine* find = nullptr;
  TDialog* d = makeReplaceDialog(&find);
  root.pushKey(kbDown);   // opens history 10 under the input line; its own empty text adds nothing
  root.pushKey(kbDown);   // from "thread" to "needle"
  root.pushKey(kbEnter);  // chosen: copied into the input line
  root.pushKey(kbEnter);  // OK
  ASSERT_EQ(root.execView(d), cmOK);
  ReplaceRec rec;
  d->getData(&rec);
  EXPECT_STREQ(rec.find, "needle");
  EXPECT_STREQ(historyStr(10, 0), "needle");
  EXPECT_EQ(historyCount(10), 2);
  EXPECT_EQ(historyCount(11), 0);  // the new text was empty
  TObject::destroy(d);
}

TEST(History, TheListShowsEveryEntryFromItsFirstByte) {
  clearHistory();
  historyAdd(10, "a needle too long for the list");
  historyAdd(10, "needle");
  historyAdd(10, "thread");
  historyAdd(10, "typed");  // entry 0: the input line's own text
  Root root;
  auto* w = new THistoryWindow(TRect(0, 0, 20, 7), 10);
  root.insert(w);
  w->drawView();
  ASSERT_EQ(w->viewer->focused, 1);  // the entry after the input line's own text
  EXPECT_EQ(screenText(2, 1, 6), "typed ");
  EXPECT_EQ(screenText(2, 2, 6), "thread");
  EXPECT_EQ(screenText(2, 3, 6), "needle");
  // Scrolling sideways hides leading bytes, and back at the left shows them again.
  TEvent e = Root::keyEvent(kbRight);
  w->viewer->hScrollBar->handleEvent(e);
  w->drawView();
  EXPECT_EQ(screenText(2, 2, 6), "hread ");
  e = Root::keyEvent(kbLeft);
  w->viewer->hScrollBar->handleEvent(e);
  w->drawView();
  EXPECT_EQ(screenText(2, 2, 6), "thread");
  TObject::destroy(w);
  clearHistory();
}

TEST(History, EscInTheListKeepsTheInputLine) {
  clearHistory();
  historyAdd(10, "old");
  Root root;
  FindDialog f;
  root.pushText("mine");
  root.pushKey(kbDown);
  root.pushKey(kbEsc);    // closes the list only
  root.pushKey(kbEnter);  // OK
  ASSERT_EQ(root.execView(f.d), cmOK);
  EXPECT_STREQ(f.input->data, "mine");
  EXPECT_STREQ(historyStr(10, 0), "mine");
  TObject::destroy(f.d);
}

}  // namespace
