// The logo desktop, its background and the logo view; and the application's desktop factory
// that would build it.
#include "logo_desktop.h"

#include "course/vga_titles.h"
#include "tutor_app.h"

const char* logoPicturePath = "\\Quib\\Explore\\QubVarno.bmp";

TPalette* logoPalette = nullptr;
bool logoPaletteMade = false;

namespace {

// Runs logoPaletteExit with the other static destructors at program end.
struct LogoPaletteAtExit {
  ~LogoPaletteAtExit() { logoPaletteExit(); }
} logoPaletteAtExit;

}  // namespace

void logoPaletteExit() {
  if (!logoPaletteMade) return;
  delete logoPalette;
  logoPalette = nullptr;
  logoPaletteMade = false;
}

// ---- TLogoBackground ----

TLogoBackground::TLogoBackground(const TRect& bounds, char aPattern) : TBackground(bounds, aPattern) {}

void TLogoBackground::draw() { TBackground::draw(); }

TPalette& TLogoBackground::getPalette() const {
  if (!logoPaletteMade) {
    logoPalette = new TPalette("\x06", 1);
    logoPaletteMade = true;
  }
  return *logoPalette;
}

// ---- TLogoView ----

TLogoView::TLogoView(const TRect& bounds) : TView(bounds) { draw(); }

void TLogoView::draw() {
  TView::draw();
  drawBmp16(100, 100, logoPicturePath);
}

// ---- TLogoDeskTop ----

TLogoDeskTop::TLogoDeskTop(const TRect& bounds)
    : TDeskInit(&TLogoDeskTop::initBackground), TDeskTop(bounds) {
  insert(new TLogoView(bounds));
}

TBackground* TLogoDeskTop::initBackground(TRect r) { return new TLogoBackground(r, char(177)); }

// ---- the application's desktop factory ----

TDeskTop* TTutorApp::initDeskTop(TRect r) {
  r.a.y++;
  r.b.y--;
  return new TLogoDeskTop(r);
}
