// Scroll bars and the scroller view that follows them.
#pragma once
#include "views.h"

// Links scroll bars to a view whose content is larger than its area. A bar keeps its value in
// range and broadcasts each change through its owner; the scroller picks up broadcasts from its
// own two bars and copies their values into delta. Limits flow the other way, from setLimit to the
// bars' ranges.
class TScrollBar : public TView {
 public:
  explicit TScrollBar(const TRect& bounds);
  void draw() override;
  TPalette& getPalette() const override;
  void handleEvent(TEvent& event) override;
  virtual void scrollDraw();
  virtual int scrollStep(int part);
  void setParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep);
  void setRange(int aMin, int aMax);
  void setStep(int aPgStep, int aArStep);
  void setValue(int aValue);

  int value = 0;
  ushort chars[5];  // arrow, arrow, page area, indicator, page area (graphic characters)
  int minVal = 0, maxVal = 0, pgStep = 1, arStep = 1;
};

class TScroller : public TView {
 public:
  TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);
  void changeBounds(const TRect& bounds) override;
  TPalette& getPalette() const override;
  void handleEvent(TEvent& event) override;
  virtual void scrollDraw();
  void scrollTo(int x, int y);
  void setLimit(int x, int y);
  void setState(ushort aState, Boolean enable) override;
  void checkDraw();
  void shutDown() override;

  TPoint delta;  // the scroll offset
  TPoint limit;
  TScrollBar* hScrollBar;
  TScrollBar* vScrollBar;
  // Nonzero holds back redraws, which drawFlag then remembers for checkDraw.
  uchar drawLock = 0;
  Boolean drawFlag = False;
};
