// The clock at the right end of the menu bar and the free-memory figure at the right end of
// the status line.
#pragma once
#include "framework/views.h"

class TTimeView : public TView {
 public:
  explicit TTimeView(const TRect& bounds);
  void draw() override;
  // Reads the time of day and redraws when the shown second changed.
  virtual void update();

  char shownTime[9];
  char currentTime[9];
};

class TFreeMemoryView : public TView {
 public:
  explicit TFreeMemoryView(const TRect& bounds);
  void draw() override;
  // Redraws when the free total changed.
  virtual void update();
  // The free far-heap memory in bytes; -2 for a damaged heap, -1 for an empty one. Also
  // rewrites sizeText.
  virtual long heapSize();

  long shownSize;
  long latestSize;
  char sizeText[16];
};
