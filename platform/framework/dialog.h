// Dialogs and their simplest controls: buttons and static text.
#pragma once
#include "window.h"

class TDialog : public TWindow {
 public:
  TDialog(const TRect& bounds, const char* aTitle);
  TPalette& getPalette() const override;
  void handleEvent(TEvent& event) override;  // Esc -> cmCancel, Enter -> the default button
  Boolean valid(ushort command) override;
};

class TButton : public TView {
 public:
  TButton(const TRect& bounds, const char* aTitle, ushort aCommand, ushort aFlags);
  ~TButton() override;
  void draw() override;
  void drawState(Boolean down);
  TPalette& getPalette() const override;
  void handleEvent(TEvent& event) override;
  void makeDefault(Boolean enable);
  virtual void press();
  void setState(ushort aState, Boolean enable) override;

  char* title;
  ushort command;
  uchar flags;
  Boolean amDefault;
};

// Text that word-wraps inside the view; a line starting with 0x03 is centred.
class TStaticText : public TView {
 public:
  TStaticText(const TRect& bounds, const char* aText);
  ~TStaticText() override;
  void draw() override;
  TPalette& getPalette() const override;
  virtual void getText(char* s);  // s holds at least 256 bytes

  char* text;
};
