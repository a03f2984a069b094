// The status line: the key and command hints of the bottom row.
#pragma once
#include "views.h"

// One status item. A null text shows nothing (the key still works); an empty text shows two
// blank cells; any other text shows as " text " with the part between '~' highlighted.
class TStatusItem {
 public:
  TStatusItem(const char* aText, ushort key, ushort cmd, TStatusItem* aNext = nullptr);
  ~TStatusItem();  // frees the text and the rest of the chain
  TStatusItem(const TStatusItem&) = delete;
  TStatusItem& operator=(const TStatusItem&) = delete;

  TStatusItem* next;
  char* text;
  ushort keyCode;
  ushort command;
};

// The items shown while the focused view's help context lies in min..max.
class TStatusDef {
 public:
  TStatusDef(ushort aMin, ushort aMax, TStatusItem* someItems = nullptr,
             TStatusDef* aNext = nullptr)
      : next(aNext), min(aMin), max(aMax), items(someItems) {}
  ~TStatusDef();  // frees the items and the rest of the chain
  TStatusDef(const TStatusDef&) = delete;
  TStatusDef& operator=(const TStatusDef&) = delete;

  TStatusDef* next;
  ushort min, max;
  TStatusItem* items;
};

// def + item: item goes at the end of the items of the last definition in def's chain.
TStatusDef& operator+(TStatusDef& s1, TStatusItem& s2);
// def1 + def2: def2 goes at the end of def1's chain.
TStatusDef& operator+(TStatusDef& s1, TStatusDef& s2);

class TStatusLine : public TView {
 public:
  TStatusLine(const TRect& bounds, TStatusDef& aDefs);
  ~TStatusLine() override;  // frees the definitions
  void draw() override;
  TPalette& getPalette() const override;
  // Key events: the first item (in order) with this whole key code and an enabled command turns
  // the event into that command. Mouse: chooses the item under the pointer on release.
  void handleEvent(TEvent& event) override;
  virtual const char* hint(ushort aHelpCtx);  // no hint area: empty
  // Picks the definition for the focused view's help context; redraws when it changed or when
  // the command set changed.
  void update();

  TStatusItem* items = nullptr;
  TStatusDef* defs;

 private:
  void drawSelect(TStatusItem* selected);
  TStatusItem* itemMouseIsIn(TPoint mouse);
  void findItems();
};
