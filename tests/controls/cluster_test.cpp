// Check boxes and radio buttons: the data word, the keys and the mouse, items in columns.
#include <gtest/gtest.h>

#include <cstring>

#include "controls_fixture.h"

namespace {

using ctltest::key;
using ctltest::Root;
using ctltest::screenText;

TSItem* items(std::initializer_list<const char*> texts) {
  TSItem* head = nullptr;
  for (auto it = std::rbegin(texts); it != std::rend(texts); ++it) head = new TSItem(*it, head);
  return head;
}

struct ClusterDialog {
  explicit ClusterDialog(Root& root) {
    d = new TDialog(TRect(0, 0, 60, 12), "C");
    // Five items in two rows: three columns, each as wide as its widest text.
    boxes = new TCheckBoxes(TRect(2, 2, 58, 4), items({"~A~b", "~C~def", "~G~h", "~I~", "~J~k"}));
    d->insert(boxes);
    radios = new TRadioButtons(TRect(2, 5, 30, 8), items({"~O~ne", "~T~wo", "~S~ix", "~F~our"}));
    d->insert(radios);
    d->insert(new TButton(TRect(40, 9, 50, 11), "O~K~", cmOK, bfDefault));
    root.insert(d);
    boxes->focus();
  }
  TDialog* d;
  TCheckBoxes* boxes;
  TRadioButtons* radios;
};

TEST(Cluster, CheckBoxesLayOutColumnsAndToggleOnlyTheirBits) {
  Root root;
  ClusterDialog c(root);
  ushort v = 0xF010;  // item 4 ticked, bits 12-15 beyond the items
  c.boxes->setData(&v);
  EXPECT_EQ(screenText(2, 2, 30), " [ ] Ab    [ ] Gh  [X] Jk     ");
  EXPECT_EQ(screenText(2, 3, 30), " [ ] Cdef  [ ] I              ");

  struct {
    ushort key;
    ushort want;
    int sel;
  } steps[] = {
      {' ', 0xF011, 0},     // Space ticks the current item
      {kbDown, 0xF011, 1},  // moving changes nothing
      {kbRight, 0xF011, 3},
      {'i', 0xF019, 3},     // its letter alone while focused
      {kbAltG, 0xF01D, 2},  // Alt+letter focuses and toggles
      {kbRight, 0xF01D, 4},
      {kbRight, 0xF01D, 1},  // past the last column: the next row of the first
      {kbUp, 0xF01D, 0},
      {kbUp, 0xF01D, 4},     // wraps to the last item
      {' ', 0xF00D, 4},
  };
  for (const auto& s : steps) {
    key(c.d, s.key);
    ushort out = 0;
    c.boxes->getData(&out);
    EXPECT_EQ(out, s.want) << std::hex << s.key;
    EXPECT_EQ(c.boxes->sel, s.sel) << std::hex << s.key;
  }
  EXPECT_EQ(c.boxes->dataSize(), 2);
}

TEST(Cluster, ClickPressesTheItemUnderTheMouse) {
  Root root;
  ClusterDialog c(root);
  root.click(c.d, 15, 3);  // "[ ] I" in the second column
  EXPECT_EQ(c.boxes->value, 0x0008);
  EXPECT_EQ(c.boxes->sel, 3);
  root.click(c.d, 56, 3);  // right of every item: nothing
  EXPECT_EQ(c.boxes->value, 0x0008);
}

TEST(Cluster, RadioButtonsHoldTheIndexOfTheChosenItem) {
  Root root;
  ClusterDialog c(root);
  ushort v = 2;
  c.radios->setData(&v);
  EXPECT_EQ(c.radios->sel, 2);
  EXPECT_EQ(screenText(2, 7, 10), " (#) Six  ");  // the bullet is a graphic character
  EXPECT_EQ(screenText(2, 6, 10), " ( ) Two  ");
  c.radios->focus();
  key(c.d, kbDown);  // moving chooses
  EXPECT_EQ(c.radios->value, 3);
  key(c.d, kbAltT);
  EXPECT_EQ(c.radios->value, 1);
  ushort out = 0;
  c.radios->getData(&out);
  EXPECT_EQ(out, 1);
}

}  // namespace
