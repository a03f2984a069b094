// Lists: TListViewer shows range items in numCols columns, item i in column i / size.y, with a
// focused item and optional scroll bars; getText supplies the texts. TListBox lists the strings
// of a collection that it shows but never owns; TSortedListBox adds search by typing.
#pragma once
#include "collections.h"
#include "scroll.h"

class TListViewer : public TView {
 public:
  TListViewer(const TRect& bounds, ushort aNumCols, TScrollBar* aHScrollBar,
              TScrollBar* aVScrollBar);

  void changeBounds(const TRect& bounds) override;
  void draw() override;
  // Focuses item, scrolling so that it shows (a page of size.y * numCols items).
  virtual void focusItem(short item);
  // The text of item, at most maxLen bytes, into dest (maxLen + 1 bytes).
  virtual void getText(char* dest, short item, short maxLen);
  TPalette& getPalette() const override;  // active, inactive, focused, selected, divider
  virtual Boolean isSelected(short item);
  // Up/Down, Left/Right across columns, PgUp/PgDn by a page, Home/End of the page,
  // Ctrl+PgUp/PgDn to the ends; a click focuses, a double click or Space selects.
  void handleEvent(TEvent& event) override;
  // Announces the choice: broadcasts cmListItemSelected with this list to the owner.
  virtual void selectItem(short item);
  void setRange(short aRange);
  void setState(ushort aState, Boolean enable) override;
  void shutDown() override;

  TScrollBar* hScrollBar;
  TScrollBar* vScrollBar;
  short numCols;
  short topItem = 0;
  short focused = 0;
  short range = 0;

  static const char* emptyText;  // shown in an empty list: "<empty>"

 protected:
  // focusItem for an item clamped to the list (nothing in an empty list).
  void focusItemNum(short item);

 private:
  short itemAt(TPoint mouse) const;
};

// The record that TListBox::getData and setData use.
struct TListBoxRec {
  TCollection* items;
  ushort selection;
};

class TListBox : public TListViewer {
 public:
  TListBox(const TRect& bounds, ushort aNumCols, TScrollBar* aScrollBar);

  ushort dataSize() override;  // sizeof(TListBoxRec)
  void getData(void* rec) override;
  // Shows the record's collection and focuses its selection (also past the end of the list).
  void setData(void* rec) override;
  void getText(char* dest, short item, short maxLen) override;
  // Shows aList (may be null) from its first item. The list box never frees a collection:
  // the one shown before stays with its owner.
  virtual void newList(TCollection* aList);
  TCollection* list() { return items; }

  TCollection* items = nullptr;
};

// A list box over a sorted collection: typed characters search the list for the item that
// begins with them (case does not matter), Backspace takes the last one back.
class TSortedListBox : public TListBox {
 public:
  TSortedListBox(const TRect& bounds, ushort aNumCols, TScrollBar* aScrollBar);

  void handleEvent(TEvent& event) override;
  void newList(TCollection* aList) override;  // aList must be a TSortedCollection
  TSortedCollection* list() { return static_cast<TSortedCollection*>(items); }

 protected:
  // The key to search the collection for, from the text typed so far.
  virtual void* getKey(const char* s);

  uchar shiftState = 0;
  int searchPos = -1;  // index of the last typed character, -1 when none
};
