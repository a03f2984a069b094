// A one-line text field. Its data is a buffer of aMaxLen bytes: up to maxLen = aMaxLen - 1 bytes
// of text and a NUL. Every byte is one cell and one editing step: a GB2312 character is two.
#pragma once
#include "views.h"

class TInputLine : public TView {
 public:
  TInputLine(const TRect& bounds, int aMaxLen);
  ~TInputLine() override;

  ushort dataSize() override;            // maxLen + 1
  void getData(void* rec) override;      // copies the whole buffer
  void setData(void* rec) override;      // takes maxLen bytes and a NUL, then selects all
  void draw() override;
  TPalette& getPalette() const override; // passive, active, selected text, arrows
  void handleEvent(TEvent& event) override;
  // Selects the whole text with the cursor at its end, or nothing with the cursor at 0.
  void selectAll(Boolean enable);
  void setState(ushort aState, Boolean enable) override;

  char* data;
  int maxLen;
  int curPos = 0;
  int firstPos = 0;  // the first byte shown (the text scrolls when longer than the view)
  int selStart = 0;
  int selEnd = 0;

 protected:
  Boolean canScroll(int delta);
  int mouseDelta(TEvent& event);
  int mousePos(TEvent& event);
  void deleteSelect();
  void adjustSelectBlock(int anchor);
};
