// A label: static text that names another control. Clicking it or pressing its hot key (with
// Alt at any time, alone when the focused control leaves the key unused) focuses that control;
// it shows highlighted while the control has the focus.
#pragma once
#include "dialog.h"

class TLabel : public TStaticText {
 public:
  TLabel(const TRect& bounds, const char* aText, TView* aLink);
  void draw() override;
  TPalette& getPalette() const override;  // normal text, selected text, normal and selected hot key
  void handleEvent(TEvent& event) override;
  void shutDown() override;

  TView* link;
  Boolean light = False;

 protected:
  void focusLink(TEvent& event);
};
