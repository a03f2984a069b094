// A desktop with a background of its own and a picture in front of it. The application keeps
// the framework's own desktop; TTutorApp::initDeskTop builds this one when asked.
#pragma once
#include "framework/tv.h"

// The background in the darker shade, in the desktop's colour 6.
class TLogoBackground : public TBackground {
 public:
  TLogoBackground(const TRect& bounds, char aPattern);
  void draw() override;
  TPalette& getPalette() const override;  // logoPalette
};

// A view that draws the logo picture at pixel column 100, row 100 on every draw.
class TLogoView : public TView {
 public:
  explicit TLogoView(const TRect& bounds);  // draws the picture once while it is made
  void draw() override;
};

class TLogoDeskTop : public TDeskTop {
 public:
  // A TLogoBackground over the extent, and a TLogoView on bounds in front of it.
  explicit TLogoDeskTop(const TRect& bounds);
  static TBackground* initBackground(TRect r);  // pattern 177
};

// The one-entry palette of the logo background (colour index 6), made on first use; null until
// then. logoPaletteMade records that it was made.
extern TPalette* logoPalette;
extern bool logoPaletteMade;
// Destroys logoPalette if it was made; runs at program end among the static destructors.
void logoPaletteExit();

// The 16-colour picture that TLogoView draws.
extern const char* logoPicturePath;
