// Frames and windows.
#pragma once
#include "views.h"

class TScrollBar;

// The border of a window: title, number, close and zoom icons; moves and resizes its window
// by mouse drag.
class TFrame : public TView {
 public:
  explicit TFrame(const TRect& bounds);
  void draw() override;
  TPalette& getPalette() const override;
  void handleEvent(TEvent& event) override;
  void setState(ushort aState, Boolean enable) override;
};

// Supplies the frame factory to TWindow (the framework's virtual-base idiom).
class TWindowInit {
 public:
  TWindowInit();  // the standard frame, TWindow::initFrame
  explicit TWindowInit(TFrame* (*cFrame)(TRect)) : createFrame(cFrame) {}
  TFrame* (*createFrame)(TRect);
};

class TWindow : public TGroup, public virtual TWindowInit {
 public:
  TWindow(const TRect& bounds, const char* aTitle, short aNumber);
  ~TWindow() override;
  void shutDown() override;

  virtual void close();
  TPalette& getPalette() const override;
  virtual const char* getTitle(short maxSize);
  void handleEvent(TEvent& event) override;
  static TFrame* initFrame(TRect r);
  void setState(ushort aState, Boolean enable) override;
  void sizeLimits(TPoint& min, TPoint& max) override;
  TScrollBar* standardScrollBar(ushort aOptions);
  virtual void zoom();

  uchar flags = wfMove | wfGrow | wfClose | wfZoom;
  TRect zoomRect;
  short number;
  short palette = wpBlueWindow;
  TFrame* frame = nullptr;
  char* title = nullptr;  // heap copy (newStr), freed by the window

  static const TPoint minWinSize;
};
