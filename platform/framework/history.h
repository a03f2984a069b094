// The history button beside an input line, and the list window it opens. The button records
// the input line's text into its history list when the line loses the focus and on a
// cmRecordHistory broadcast (which a dialog sends before it closes with OK).
#pragma once
#include "histlist.h"
#include "inputline.h"
#include "listviewer.h"
#include "window.h"

// The entries of one history list, most recent first.
class THistoryViewer : public TListViewer {
 public:
  THistoryViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                 ushort aHistoryId);
  TPalette& getPalette() const override;
  void getText(char* dest, short item, short maxLen) override;
  // Enter or a double click ends the window with cmOK, Esc with cmCancel.
  void handleEvent(TEvent& event) override;
  int historyWidth();  // the longest entry

  ushort historyId;
};

class THistoryWindow : public TWindow {
 public:
  THistoryWindow(const TRect& bounds, ushort historyId);
  TPalette& getPalette() const override;
  // The focused entry into dest (maxHostPath bytes: an entry may be a host path).
  virtual void getSelection(char* dest);

  THistoryViewer* viewer = nullptr;
};

class THistory : public TView {
 public:
  THistory(const TRect& bounds, TInputLine* aLink, ushort aHistoryId);
  void draw() override;
  TPalette& getPalette() const override;  // arrow, sides
  // A click, or Down in the focused input line, opens the list below the input line; an entry
  // chosen there replaces the input line's text.
  void handleEvent(TEvent& event) override;
  virtual THistoryWindow* initHistoryWindow(const TRect& bounds);
  virtual void recordHistory(const char* s);
  void shutDown() override;

  TInputLine* link;
  ushort historyId;
};
