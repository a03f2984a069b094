// The clock at the right end of the menu bar and the free-memory figure at the right end of
// the status line.
#pragma once
#include <ctime>

#include "framework/views.h"

class TTimeView : public TView {
 public:
  explicit TTimeView(const TRect& bounds);
  void draw() override;
  // Reads the time of day and redraws when the shown second changed.
  virtual void update();
  // The same for a given moment: hh:mm:ss as ctime gives it.
  void showTime(std::time_t now);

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

 protected:
  // sizeText for a sound heap: the total right-aligned in eight characters, more when it has
  // more digits.
  void writeTotal(long total);
};
