// Clusters: a column-wise group of marked items with one 16-bit word of data. Check boxes show
// bit i of the word for item i and leave the other bits as they are; radio buttons show which
// item the word names.
#pragma once
#include <string>
#include <vector>

#include "views.h"

// A singly linked list of item texts handed to a cluster, which takes it over and frees it:
// new TSItem("~C~ase sensitive", new TSItem("~W~hole words only", nullptr)).
class TSItem {
 public:
  TSItem(const char* aValue, TSItem* aNext) : value(newStr(aValue)), next(aNext) {}
  ~TSItem() { delete[] value; }
  TSItem(const TSItem&) = delete;
  TSItem& operator=(const TSItem&) = delete;

  char* value;
  TSItem* next;
};

class TCluster : public TView {
 public:
  TCluster(const TRect& bounds, TSItem* aStrings);

  ushort dataSize() override;  // one 16-bit word
  void getData(void* rec) override;
  void setData(void* rec) override;
  TPalette& getPalette() const override;  // normal, selected, hot key, selected hot key, disabled
  // A click presses the item under the mouse; Up/Down/Left/Right move among the items, Space
  // presses the current one, a hot key (Alt+letter at any time, the letter alone when focused
  // or unused) focuses and presses its item.
  void handleEvent(TEvent& event) override;
  void setState(ushort aState, Boolean enable) override;

  virtual Boolean mark(int item);
  virtual void press(int item);
  virtual void movedTo(int item);

  int count() const { return int(strings.size()); }

  ushort value = 0;
  int sel = 0;
  std::vector<std::string> strings;

 protected:
  // Draws each item as icon (5 cells, e.g. " [ ] ") with marker in its third cell when marked.
  void drawBox(const char* icon, ushort marker);
  int column(int item);
  int row(int item) const;
  int findSel(TPoint p);
};

class TCheckBoxes : public TCluster {
 public:
  using TCluster::TCluster;
  void draw() override;
  Boolean mark(int item) override;
  void press(int item) override;
};

class TRadioButtons : public TCluster {
 public:
  using TCluster::TCluster;
  void draw() override;
  Boolean mark(int item) override;
  void movedTo(int item) override;
  void press(int item) override;
  void setData(void* rec) override;
};
