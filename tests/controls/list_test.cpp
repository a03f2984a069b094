// List viewers and list boxes: columns, focus keys, the list record, newList, the sorted
// list's search by typing, and choosing an item inside a dialog.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "controls_fixture.h"

namespace {

using ctltest::key;
using ctltest::kScriptEnded;
using ctltest::Root;
using ctltest::screenText;

// Counts the strings that a collection frees.
class CountingStrings : public TStringCollection {
 public:
  CountingStrings(int n, const char* stem, int* freedCounter) : TStringCollection(n, 5), freed(freedCounter) {
    for (int i = n; i >= 1; --i) {  // inserted backwards: the two-digit numbers sort them
      char s[40];
      std::snprintf(s, sizeof s, "%02d%s%d", i, stem, i);
      insert(newStr(s));
    }
  }
  int* freed;

 protected:
  void freeItem(void* item) override {
    ++*freed;
    TStringCollection::freeItem(item);
  }
};

// Counts the cmListItemSelected broadcasts that reach it.
class LessonLikeDialog : public TDialog {
 public:
  LessonLikeDialog() : TDialog(TRect(0, 0, 71, 20), "Lists") {
    auto* chapterBar = new TScrollBar(TRect(67, 2, 68, 7));
    chapters = new TListBox(TRect(3, 2, 67, 7), 2, chapterBar);
    insert(chapters);
    insert(chapterBar);
    auto* topicBar = new TScrollBar(TRect(67, 8, 68, 16));
    topics = new TListBox(TRect(3, 8, 67, 16), 2, topicBar);
    insert(topics);
    insert(topicBar);
    insert(new TButton(TRect(48, 17, 56, 19), "~O~K", cmOK, bfDefault));
    insert(new TButton(TRect(57, 17, 68, 19), "~N~o", cmCancel, bfNormal));
  }
  void handleEvent(TEvent& event) override {
    if (event.what == evBroadcast && event.message.command == cmListItemSelected) ++selected;
    TDialog::handleEvent(event);
  }
  TListBox* chapters;
  TListBox* topics;
  int selected = 0;
};

class ListBoxTest : public testing::Test {
 protected:
  void SetUp() override {
    d = new LessonLikeDialog;
    TListBoxRec c{&chapterTexts, 0};
    d->chapters->setData(&c);
    TListBoxRec t{&topicTexts, 1};
    d->topics->setData(&t);
    root.insert(d);
    d->chapters->focus();
  }
  void TearDown() override {
    if (d) TObject::destroy(d);
    EXPECT_EQ(freed, 0) << "a list box freed a collection it only shows";
  }
  int freed = 0;
  CountingStrings chapterTexts{16, "Chapter", &freed};
  CountingStrings topicTexts{16, "Topic", &freed};
  Root root;
  LessonLikeDialog* d = nullptr;
};

TEST_F(ListBoxTest, TwoColumnsShowTenChaptersInFiveRowsAndSixteenTopicsInEight) {
  // Column 0 from x = 3 (text at 4), its divider at 35, column 1 text from 37.
  EXPECT_EQ(screenText(4, 2, 9), "01Chapter");
  EXPECT_EQ(screenText(4, 6, 9), "05Chapter");
  EXPECT_EQ(screenText(37, 2, 9), "06Chapter");
  EXPECT_EQ(screenText(37, 6, 10), "10Chapter1");
  EXPECT_EQ(screenText(35, 2, 1), "#");
  EXPECT_EQ(screenText(4, 8, 7), "01Topic");
  EXPECT_EQ(screenText(4, 15, 7), "08Topic");
  EXPECT_EQ(screenText(37, 15, 9), "16Topic16");
  EXPECT_EQ(d->topics->focused, 1);
  const uchar focusedColor = uchar(d->chapters->getColor(3));
  EXPECT_EQ(ctltest::attrAt(4, 2), focusedColor);
  EXPECT_NE(ctltest::attrAt(4, 9), focusedColor);  // the topic list is not focused
}

TEST_F(ListBoxTest, KeysMoveWithinAndAcrossColumnsAndScrollByColumns) {
  struct {
    ushort key;
    short focused;
    short top;
  } steps[] = {
      {kbRight, 5, 0},    {kbDown, 6, 0},      {kbLeft, 1, 0},      {kbUp, 0, 0},
      {kbUp, 0, 0},       {kbEnd, 9, 0},       {kbDown, 10, 5},     {kbPgDn, 15, 10},
      {kbHome, 10, 10},   {kbCtrlPgUp, 0, 0},  {kbCtrlPgDn, 15, 10}, {kbPgUp, 5, 5},
      {kbLeft, 0, 0},     {kbLeft, 0, 0},
  };
  for (const auto& s : steps) {
    key(d, s.key);
    EXPECT_EQ(d->chapters->focused, s.focused) << std::hex << s.key;
    EXPECT_EQ(d->chapters->topItem, s.top) << std::hex << s.key;
  }
  key(d, kbCtrlPgDn);
  EXPECT_EQ(screenText(4, 2, 9), "11Chapter");
  EXPECT_EQ(screenText(37, 2, 11), "16Chapter16");
  EXPECT_EQ(screenText(37, 3, 9), "         ");  // past the last item
}

TEST_F(ListBoxTest, ClickFocusesTheItemUnderTheMouse) {
  root.click(d, 40, 4);  // column 1, row 2
  EXPECT_EQ(d->chapters->focused, 7);
  root.click(d, 10, 12);  // the topic list: focus moves there
  EXPECT_TRUE(d->topics->state & sfFocused);
  EXPECT_EQ(d->topics->focused, 4);
  EXPECT_EQ(d->selected, 0);  // single clicks choose nothing
}

TEST_F(ListBoxTest, SetDataShowsAnotherCollectionAndGetDataReadsTheFocus) {
  EXPECT_EQ(d->topics->dataSize(), sizeof(TListBoxRec));
  int otherFreed = 0;
  CountingStrings other(3, "Other", &otherFreed);
  TListBoxRec rec{&other, 2};
  d->topics->setData(&rec);
  EXPECT_EQ(screenText(4, 8, 7), "01Other");
  EXPECT_EQ(screenText(4, 11, 7), "       ");
  EXPECT_EQ(d->topics->range, 3);

  TListBoxRec out{nullptr, 0};
  d->topics->getData(&out);
  EXPECT_EQ(out.items, &other);
  EXPECT_EQ(out.selection, 2);

  // Back to the first collection: it was left whole.
  TListBoxRec back{&topicTexts, 3};
  d->topics->setData(&back);
  EXPECT_EQ(screenText(37, 15, 9), "16Topic16");
  d->topics->getData(&out);
  EXPECT_EQ(out.items, &topicTexts);
  EXPECT_EQ(out.selection, 3);

  d->topics->newList(nullptr);
  EXPECT_EQ(d->topics->range, 0);
  EXPECT_EQ(screenText(4, 8, 7), "<empty>");
  EXPECT_EQ(otherFreed, 0);
}

TEST_F(ListBoxTest, SelectionPastTheEndOfAShortListIsKept) {
  int shortFreed = 0;
  CountingStrings one(1, "Only", &shortFreed);
  TListBoxRec rec{&one, 1};
  d->topics->setData(&rec);
  TListBoxRec out{nullptr, 0};
  d->topics->getData(&out);
  EXPECT_EQ(out.selection, 1);
  d->topics->focus();
  key(d, kbDown);  // a key brings the focus back into the list
  d->topics->getData(&out);
  EXPECT_EQ(out.selection, 0);
}

TEST_F(ListBoxTest, DoubleClickAndSpaceChooseWithoutEndingTheDialog) {
  root.remove(d);
  root.pushMouse(evMouseDown, 10, 3, true);  // double click on chapter 2
  root.pushMouse(evMouseUp, 10, 3);
  root.pushKey(' ');
  EXPECT_EQ(root.execView(d), kScriptEnded);  // still running when the script ran out
  EXPECT_EQ(d->selected, 2);
  EXPECT_EQ(d->chapters->focused, 1);
}

TEST(SortedListBox, TypingSearchesThePrefix) {
  Root root;
  auto* d = new TDialog(TRect(0, 0, 40, 10), "S");
  auto* list = new TSortedListBox(TRect(2, 2, 30, 8), 1, nullptr);
  d->insert(list);
  root.insert(d);
  TStringCollection names(8, 4);
  for (const char* s : {"cherry", "apple", "berry", "banana", "BLUE"}) names.insert(newStr(s));
  list->newList(&names);  // BLUE, apple, banana, berry, cherry
  list->focus();
  struct {
    ushort key;
    short focused;
  } steps[] = {
      {'b', 2},     // "banana": the first from "b" in byte order
      {'e', 3},     // "be": berry
      {'x', 3},     // "bex": nothing, the search stays at "be"
      {kbBack, 2},  // back to "b": the first item that begins with it
      {kbBack, 0},  // nothing typed: the top of the list
      {'c', 4},
  };
  for (const auto& s : steps) {
    key(d, s.key);
    EXPECT_EQ(list->focused, s.focused) << char(s.key);
  }
  TObject::destroy(d);
  names.freeAll();
}

}  // namespace
